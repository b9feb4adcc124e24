#pragma once

#include <QString>
#include <QUrl>

// The application's settings: built-in defaults, overridden by the config file, overridden by
// STAFFRIDE_* environment variables (see README "Settings"). The server-side addresses
// (pages, QR image, push server) follow the API base URL's scheme, host and port unless they
// are set themselves.
class AppConfig
{
public:
    QUrl apiBaseUrl;
    QUrl agreementUrl;
    QUrl faqUrl;
    QUrl versionListUrl;
    QUrl qrImageUrl;
    QString mapAccessKey;
    // Where the location service takes the position from: "off" switches location services
    // off; a "lat,lng" position, or an NMEA log to replay.
    QString locationServices;
    QString location;
    QString locationNmeaLog;
    QUrl pushServerUrl;
    QString keychainService;

    // Read once per process, on first use.
    static const AppConfig &shared();
    // Reads the file and the environment now.
    static AppConfig load();
    // The config file: STAFFRIDE_CONFIG, else "staffride.conf" in the app config location.
    static QString configFilePath();
};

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

    // The first address setting whose value is not an http or https address (a malformed one,
    // with a space say), as one line naming the setting and its value; empty when every
    // address can be used. The program does not start with such a setting.
    QString invalidSetting;

    // Read once per process, on first use.
    static const AppConfig &shared();
    // Reads the file and the environment now. A config file that is there but cannot be read
    // or parsed is ignored, and one warning names it.
    static AppConfig load();
    // The config file: STAFFRIDE_CONFIG, else "staffride.conf" in the app config location.
    static QString configFilePath();
};

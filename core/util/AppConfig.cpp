#include "core/util/AppConfig.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <optional>

namespace {

const QString defaultApiBaseUrl = QStringLiteral("http://127.0.0.1:9388/zep/api");

// One setting: its key in the config file, its environment variable, and the path it keeps
// on the API server when only the base URL is given.
struct Setting
{
    const char *fileKey;
    const char *environmentVariable;
    const char *serverPath;
};

std::optional<QString> overridden(const QSettings &file, const Setting &setting)
{
    if (qEnvironmentVariableIsSet(setting.environmentVariable))
        return qEnvironmentVariable(setting.environmentVariable);
    if (file.contains(QLatin1String(setting.fileKey)))
        return file.value(QLatin1String(setting.fileKey)).toString();
    return std::nullopt;
}

QUrl onServer(const QUrl &apiBaseUrl, const char *path)
{
    QUrl url;
    url.setScheme(apiBaseUrl.scheme());
    url.setHost(apiBaseUrl.host());
    url.setPort(apiBaseUrl.port());
    url.setPath(QLatin1String(path));
    return url;
}

} // namespace

const AppConfig &AppConfig::shared()
{
    static const AppConfig config = load();
    return config;
}

QString AppConfig::configFilePath()
{
    if (qEnvironmentVariableIsSet("STAFFRIDE_CONFIG"))
        return qEnvironmentVariable("STAFFRIDE_CONFIG");
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath("staffride.conf");
}

AppConfig AppConfig::load()
{
    const QSettings file(configFilePath(), QSettings::IniFormat);
    AppConfig config;
    config.apiBaseUrl = QUrl(overridden(file, {"apiBaseUrl", "STAFFRIDE_API_BASE_URL", nullptr}).value_or(defaultApiBaseUrl));
    const auto serverUrl = [&](const Setting &setting) {
        const std::optional<QString> value = overridden(file, setting);
        return value ? QUrl(*value) : onServer(config.apiBaseUrl, setting.serverPath);
    };
    config.agreementUrl = serverUrl({"agreementUrl", "STAFFRIDE_AGREEMENT_URL", "/resource/QUNDE.htm"});
    config.faqUrl = serverUrl({"faqUrl", "STAFFRIDE_FAQ_URL", "/resource/FAQ_STAFF.htm"});
    config.versionListUrl = serverUrl({"versionListUrl", "STAFFRIDE_VERSION_LIST_URL", "/zep/zepVer/list/staff"});
    config.qrImageUrl = serverUrl({"qrImageUrl", "STAFFRIDE_QR_IMAGE_URL", "/resource/app/downStaff.png"});
    config.pushServerUrl = serverUrl({"pushServerUrl", "STAFFRIDE_PUSH_SERVER_URL", ""});
    config.mapAccessKey = overridden(file, {"mapAccessKey", "STAFFRIDE_MAP_ACCESS_KEY", nullptr})
                              .value_or(QStringLiteral("Zk7Qm2Rt9Lx4Vb8Nc3Hs6Pw1"));
    config.locationServices = overridden(file, {"locationServices", "STAFFRIDE_LOCATION_SERVICES", nullptr})
                                  .value_or(QStringLiteral("on"));
    config.location = overridden(file, {"location", "STAFFRIDE_LOCATION", nullptr}).value_or(QString());
    config.locationNmeaLog = overridden(file, {"locationNmeaLog", "STAFFRIDE_LOCATION_NMEA_LOG", nullptr})
                                 .value_or(QString());
    config.keychainService = overridden(file, {"keychainService", "STAFFRIDE_KEYCHAIN_SERVICE", nullptr})
                                 .value_or(QStringLiteral("staffride"));
    return config;
}

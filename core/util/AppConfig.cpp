#include "core/util/AppConfig.h"

#include <QDebug>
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

// The settings file as far as it can be used: nothing when it cannot be read or parsed, which
// one warning says.
class ConfigFile
{
public:
    explicit ConfigFile(const QString &path) : m_path(path), m_settings(path, QSettings::IniFormat)
    {
        // QSettings parses the file's sections when they are first read: read them all before
        // asking whether they parsed.
        m_settings.allKeys();
        switch (m_settings.status()) {
        case QSettings::NoError:
            m_usable = true;
            break;
        case QSettings::AccessError:
            qWarning().noquote() << "config file" << path << "cannot be read; its settings are ignored";
            break;
        case QSettings::FormatError:
            qWarning().noquote() << "config file" << path << "is not an INI file; its settings are ignored";
            break;
        }
    }

    std::optional<QString> value(const Setting &setting) const
    {
        if (!m_usable || !m_settings.contains(QLatin1String(setting.fileKey)))
            return std::nullopt;
        return m_settings.value(QLatin1String(setting.fileKey)).toString();
    }
    const QString &path() const { return m_path; }

private:
    QString m_path;
    QSettings m_settings;
    bool m_usable = false;
};

std::optional<QString> overridden(const ConfigFile &file, const Setting &setting)
{
    if (qEnvironmentVariableIsSet(setting.environmentVariable))
        return qEnvironmentVariable(setting.environmentVariable);
    return file.value(setting);
}

// A value in double quotes as one line, as QDebug writes it: a line break, a quote or another
// control character is escaped, so the line that names it stays one line.
QString quoted(const QString &text)
{
    QString out;
    QDebug(&out).nospace() << text;
    return out;
}

// Where a setting's value came from, as a person would look for it.
QString source(const ConfigFile &file, const Setting &setting)
{
    if (qEnvironmentVariableIsSet(setting.environmentVariable))
        return QLatin1String(setting.environmentVariable);
    return QLatin1String(setting.fileKey) + QLatin1String(" in ") + file.path();
}

// An address the application can send requests to: absolute, http or https, with a host, and
// nothing in it that a URL cannot hold (a space, for one).
bool isUsableAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
           && !url.host().isEmpty();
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
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("staffride.conf"));
}

AppConfig AppConfig::load()
{
    const ConfigFile file(configFilePath());
    AppConfig config;
    // Each address is checked as it is read; the first that cannot be used is the one named.
    const auto address = [&](const Setting &setting, const QUrl &fallback) {
        const std::optional<QString> value = overridden(file, setting);
        if (!value)
            return fallback;
        const QUrl url(*value, QUrl::StrictMode);
        if (!isUsableAddress(url) && config.invalidSetting.isEmpty())
            config.invalidSetting = QStringLiteral("%1 is not a well-formed http or https address: %2")
                                        .arg(source(file, setting), quoted(*value));
        return url;
    };
    config.apiBaseUrl = address({"apiBaseUrl", "STAFFRIDE_API_BASE_URL", nullptr}, QUrl(defaultApiBaseUrl));
    const auto serverUrl = [&](const Setting &setting) {
        return address(setting, onServer(config.apiBaseUrl, setting.serverPath));
    };
    config.agreementUrl = serverUrl({"agreementUrl", "STAFFRIDE_AGREEMENT_URL", "/resource/QUNDE.htm"});
    config.faqUrl = serverUrl({"faqUrl", "STAFFRIDE_FAQ_URL", "/resource/FAQ_STAFF.htm"});
    config.versionListUrl = serverUrl({"versionListUrl", "STAFFRIDE_VERSION_LIST_URL", "/zep/zepVer/list/staff"});
    config.qrImageUrl = serverUrl({"qrImageUrl", "STAFFRIDE_QR_IMAGE_URL", "/resource/app/downStaff.png"});
    config.pushServerUrl = serverUrl({"pushServerUrl", "STAFFRIDE_PUSH_SERVER_URL", ""});
    config.mapAccessKey = overridden(file, {"mapAccessKey", "STAFFRIDE_MAP_ACCESS_KEY", nullptr})
                              .value_or(QStringLiteral("Zk7Qm2Rt9Lx4Vb8Nc3Hs6Pw1"));
    config.locationServices =
        overridden(file, {"locationServices", "STAFFRIDE_LOCATION_SERVICES", nullptr}).value_or(QStringLiteral("on"));
    config.location = overridden(file, {"location", "STAFFRIDE_LOCATION", nullptr}).value_or(QString());
    config.locationNmeaLog =
        overridden(file, {"locationNmeaLog", "STAFFRIDE_LOCATION_NMEA_LOG", nullptr}).value_or(QString());
    config.keychainService = overridden(file, {"keychainService", "STAFFRIDE_KEYCHAIN_SERVICE", nullptr})
                                 .value_or(QStringLiteral("staffride"));
    return config;
}

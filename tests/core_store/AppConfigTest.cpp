#include "core/util/AppConfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const char *const variables[] = {"STAFFRIDE_CONFIG", "STAFFRIDE_API_BASE_URL", "STAFFRIDE_FAQ_URL",
                                 "STAFFRIDE_MAP_ACCESS_KEY"};

// Sets the given variables (and the config file) for one load, then puts everything back.
AppConfig loadWith(const QList<QPair<const char *, QByteArray>> &environment, const QByteArray &file = {})
{
    QTemporaryDir dir;
    QHash<const char *, std::optional<QByteArray>> saved;
    for (const char *name : variables) {
        saved[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
        qunsetenv(name);
    }
    const QString path = QDir(dir.path()).filePath("staffride.conf");
    QFile config(path);
    config.open(QIODevice::WriteOnly);
    config.write(file);
    config.close();
    qputenv("STAFFRIDE_CONFIG", path.toUtf8());
    for (const auto &[name, value] : environment)
        qputenv(name, value);
    const AppConfig loaded = AppConfig::load();
    for (const char *name : variables) {
        if (saved[name])
            qputenv(name, *saved[name]);
        else
            qunsetenv(name);
    }
    return loaded;
}

} // namespace

TEST(AppConfig, DefaultsFileAndEnvironmentInThatOrder)
{
    const AppConfig defaults = loadWith({});
    EXPECT_EQ(defaults.apiBaseUrl, QUrl("http://127.0.0.1:9388/zep/api"));
    EXPECT_EQ(defaults.agreementUrl, QUrl("http://127.0.0.1:9388/resource/QUNDE.htm"));
    EXPECT_EQ(defaults.faqUrl, QUrl("http://127.0.0.1:9388/resource/FAQ_STAFF.htm"));
    EXPECT_EQ(defaults.versionListUrl, QUrl("http://127.0.0.1:9388/zep/zepVer/list/staff"));
    EXPECT_EQ(defaults.qrImageUrl, QUrl("http://127.0.0.1:9388/resource/app/downStaff.png"));
    EXPECT_EQ(defaults.pushServerUrl, QUrl("http://127.0.0.1:9388"));
    EXPECT_EQ(defaults.mapAccessKey.size(), 24);

    // Only the base URL given: the server's other addresses follow it.
    const AppConfig moved = loadWith({{"STAFFRIDE_API_BASE_URL", "http://10.0.0.5:8080/zep/api"}});
    EXPECT_EQ(moved.agreementUrl, QUrl("http://10.0.0.5:8080/resource/QUNDE.htm"));
    EXPECT_EQ(moved.pushServerUrl, QUrl("http://10.0.0.5:8080"));

    // The environment wins over the file, the file over the defaults.
    const AppConfig layered = loadWith({{"STAFFRIDE_API_BASE_URL", "http://env:1/zep/api"}},
                                       "apiBaseUrl=http://file:2/zep/api\nfaqUrl=http://file:2/faq.htm\nmapAccessKey=KEY\n");
    EXPECT_EQ(layered.apiBaseUrl, QUrl("http://env:1/zep/api"));
    EXPECT_EQ(layered.faqUrl, QUrl("http://file:2/faq.htm"));
    EXPECT_EQ(layered.agreementUrl, QUrl("http://env:1/resource/QUNDE.htm"));
    EXPECT_EQ(layered.mapAccessKey, "KEY");
}

#include "core/util/AppConfig.h"

#include "support/LogCapture.h"
#include "support/NamedCases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const char *const variables[] = {"STAFFRIDE_CONFIG", "STAFFRIDE_API_BASE_URL", "STAFFRIDE_FAQ_URL",
                                 "STAFFRIDE_MAP_ACCESS_KEY"};

// Sets the given variables and the config file for one load, then puts everything back. The
// file is made with the given bytes, or as a folder when `file` is nothing, or not at all when
// `present` is false.
AppConfig loadWith(const QList<QPair<const char *, QByteArray>> &environment,
                   const std::optional<QByteArray> &file = QByteArray(), bool present = true)
{
    QTemporaryDir dir;
    QHash<const char *, std::optional<QByteArray>> saved;
    for (const char *name : variables) {
        saved[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
        qunsetenv(name);
    }
    const QString path = QDir(dir.path()).filePath("staffride.conf");
    if (present && file) {
        QFile config(path);
        config.open(QIODevice::WriteOnly);
        config.write(*file);
        config.close();
    } else if (present) {
        QDir().mkpath(path);
    }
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
    const AppConfig layered =
        loadWith({{"STAFFRIDE_API_BASE_URL", "http://env:1/zep/api"}},
                 "apiBaseUrl=http://file:2/zep/api\nfaqUrl=http://file:2/faq.htm\nmapAccessKey=KEY\n");
    EXPECT_EQ(layered.apiBaseUrl, QUrl("http://env:1/zep/api"));
    EXPECT_EQ(layered.faqUrl, QUrl("http://file:2/faq.htm"));
    EXPECT_EQ(layered.agreementUrl, QUrl("http://env:1/resource/QUNDE.htm"));
    EXPECT_EQ(layered.mapAccessKey, "KEY");
}

namespace {

struct ConfigFileCase
{
    std::string name;
    std::optional<QByteArray> file; // nothing: a folder where the file belongs
    bool present;
    const char *warning; // how the one warning ends; nullptr for none
    QUrl apiBaseUrl;
};

void PrintTo(const ConfigFileCase &c, std::ostream *out)
{
    *out << c.name;
}

class ConfigFiles : public ::testing::TestWithParam<ConfigFileCase>
{};

// A config file that is there but cannot be used is named in one warning, and nothing of it is
// taken; an absent one is no matter for a warning.
TEST_P(ConfigFiles, ThatCannotBeUsedAreNamedInOneWarning)
{
    const ConfigFileCase &c = GetParam();
    QStringList warnings;
    const AppConfig loaded = [&] {
        LogCapture logs;
        const AppConfig config = loadWith({}, c.file, c.present);
        warnings = logs.lines(QtWarningMsg);
        return config;
    }();

    EXPECT_EQ(loaded.apiBaseUrl, c.apiBaseUrl);
    if (!c.warning) {
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
        return;
    }
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.first().startsWith("config file ")) << warnings.first().toStdString();
    EXPECT_TRUE(warnings.first().contains("staffride.conf")) << warnings.first().toStdString();
    EXPECT_TRUE(warnings.first().endsWith(QLatin1String(c.warning))) << warnings.first().toStdString();
}

const QUrl defaultBase("http://127.0.0.1:9388/zep/api");
const QUrl fileBase("http://file:2/zep/api");

INSTANTIATE_TEST_SUITE_P(
    AppConfig, ConfigFiles,
    ::testing::Values(
        ConfigFileCase{"Sound", QByteArray("apiBaseUrl=http://file:2/zep/api\n"), true, nullptr, fileBase},
        ConfigFileCase{"Absent", QByteArray(), false, nullptr, defaultBase},
        ConfigFileCase{"AFolder", std::nullopt, true, "cannot be read; its settings are ignored", defaultBase},
        ConfigFileCase{"Garbage", QByteArrayLiteral("PK\x03\x04\x14\x00 binary\napiBaseUrl=http://file:2/zep/api\n"),
                       true, "is not an INI file; its settings are ignored", defaultBase}),
    NamedCases::ByName());

} // namespace

#include "support/NamedCases.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct BadAddressCase
{
    std::string name;
    const char *variable; // set to value; nullptr: the value goes in the config file under fileKey
    const char *fileKey;
    QString value;
    // Where the line says the value came from; "%1" stands for the config file's path.
    QString source;
    // The value as the line shows it, when that is not the value in double quotes.
    QString shown = {};
};

void PrintTo(const BadAddressCase &c, std::ostream *out)
{
    *out << c.name;
}

class BadAddress : public ::testing::TestWithParam<BadAddressCase>
{};

// The program stops before its first request with one line that names the setting and its
// value, rather than being aborted by the request that cannot be made.
TEST_P(BadAddress, StopsTheStartWithOneLineNamingIt)
{
    const BadAddressCase &c = GetParam();
    QTemporaryDir home;
    const QString config = QDir(home.path()).filePath("staffride.conf");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    if (!c.variable)
        file.write(QByteArray(c.fileKey) + "=" + c.value.toUtf8() + "\n");
    file.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : environment.keys()) {
        if (name.startsWith(QLatin1String("STAFFRIDE_")))
            environment.remove(name);
    }
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", home.path());
    for (const char *location : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.insert(location, QDir(home.path()).filePath(location));
    environment.insert("STAFFRIDE_CONFIG", config);
    if (c.variable)
        environment.insert(c.variable, c.value);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(STAFFRIDE_APP_BIN), {});
    ASSERT_TRUE(program.waitForFinished(60000)) << "still running";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 2);
    QStringList ours;
    for (const QString &line : QString::fromLocal8Bit(program.readAllStandardError()).split('\n')) {
        if (line.startsWith(QLatin1String("staffride:")))
            ours.append(line);
    }
    const QString expected = QStringLiteral("staffride: %1 is not a well-formed http or https address: %2")
                                 .arg(c.source.arg(config), c.shown.isEmpty() ? u'"' + c.value + u'"' : c.shown);
    EXPECT_EQ(ours, QStringList{expected});
}

INSTANTIATE_TEST_SUITE_P(ProgramStart, BadAddress,
                         ::testing::Values(BadAddressCase{"SpaceInTheApiHost", "STAFFRIDE_API_BASE_URL", nullptr,
                                                          "http://127.0.0.1 :9388/zep/api", "STAFFRIDE_API_BASE_URL"},
                                           BadAddressCase{"SpaceInTheApiPath", "STAFFRIDE_API_BASE_URL", nullptr,
                                                          "http://127.0.0.1:9388/zep api", "STAFFRIDE_API_BASE_URL"},
                                           BadAddressCase{"PushServerWithoutScheme", "STAFFRIDE_PUSH_SERVER_URL",
                                                          nullptr, "127.0.0.1:9388", "STAFFRIDE_PUSH_SERVER_URL"},
                                           BadAddressCase{"FaqPageInTheConfigFile", nullptr, "faqUrl",
                                                          "http://intranet host/faq.htm", "faqUrl in %1"},
                                           // The line stays one line: the break shows as "\n".
                                           BadAddressCase{"LineBreakInTheApiAddress", "STAFFRIDE_API_BASE_URL", nullptr,
                                                          "http://127.0.0.1:9388/zep\napi", "STAFFRIDE_API_BASE_URL",
                                                          R"("http://127.0.0.1:9388/zep\napi")"}),
                         NamedCases::ByName());

} // namespace

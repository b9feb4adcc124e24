// The application started on a real X server: what its start loads before it is needed.
#include "support/FakeHttpServer.h"
#include "support/FreshHome.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int startMs = 20000;

// A private X server on a display number it picks itself, stopped with the test.
class PrivateXServer
{
public:
    PrivateXServer()
    {
        m_server.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "320x568x24", "-nolisten", "tcp"});
        if (m_server.waitForStarted(startMs)) {
            while (!m_server.canReadLine() && m_server.state() == QProcess::Running
                   && m_server.waitForReadyRead(startMs)) {}
            const QByteArray number = m_server.readLine().trimmed();
            if (!number.isEmpty())
                m_display = QLatin1Char(':') + QString::fromLatin1(number);
        }
    }
    ~PrivateXServer()
    {
        m_server.terminate();
        m_server.waitForFinished();
    }
    QString display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

// Mapped files of a running process whose path holds any of the given parts.
QStringList mappedFiles(qint64 pid, const QStringList &parts)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(cannot read the process's maps)")};
    QStringList found;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        for (const QString &part : parts) {
            if (line.contains('/') && path.contains(part) && !found.contains(path))
                found.append(path);
        }
    }
    return found;
}

// Starts the application on a private X server, past the welcome pages, against a stand-in that
// answers the version check, and gives the mapped files holding any of `parts` once the check has
// gone out (the first window is up by then), or a failure.
::testing::AssertionResult mappedAtTheVersionCheck(const QStringList &parts, QStringList *found)
{
    PrivateXServer x;
    if (x.display().isEmpty())
        return ::testing::AssertionFailure() << "Xvfb did not start";

    FakeHttpServer server;
    server.respondWith(R"({"code":"0000","desc":"成功","commParam":{"apiName":"mc.comm.upgrade"},
"retData":{"upgrade":{"pdtKey":"VAV_IVARI_DUR","pdtName":"staffride","minVersion":"100","newVersion":"100",
"pdtVersion":"1.0.0","downLink":"","updateDesc":"","remark":""}}})");

    const FreshHome home;
    if (!home.isReady())
        return ::testing::AssertionFailure() << "cannot write the settings";

    QProcessEnvironment environment = home.environment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", x.display());
    environment.insert("STAFFRIDE_API_BASE_URL", server.url("/zep/api"));
    QProcess app;
    app.setProcessEnvironment(environment);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(QStringLiteral(STAFFRIDE_APP_BIN), {});
    if (!app.waitForStarted(startMs))
        return ::testing::AssertionFailure() << "the application did not start";

    // The version check goes out once the first window is up.
    const bool asked = QTest::qWaitFor(
        [&] {
            for (const FakeHttpServer::Request &request : server.requests()) {
                if (request.target.contains("mc.comm.upgrade"))
                    return true;
            }
            return false;
        },
        startMs);
    *found = mappedFiles(app.processId(), parts);
    app.kill();
    app.waitForFinished();
    if (!asked)
        return ::testing::AssertionFailure() << "the application sent no version check";
    return ::testing::AssertionSuccess();
}

TEST(StartOnX, LoadsNoOpenGLDriverBeforeTheFirstWebPage)
{
    QStringList drivers;
    ASSERT_TRUE(mappedAtTheVersionCheck({"_dri.so", "libGLX_mesa", "libEGL_mesa", "libLLVM"}, &drivers));
    EXPECT_TRUE(drivers.isEmpty()) << drivers.join(", ").toStdString();
}

// Qt's own dialogs and menus speak Chinese from the start: its translation is loaded (mapped).
TEST(StartOnX, LoadsQtsOwnChineseTexts)
{
    QStringList translations;
    ASSERT_TRUE(mappedAtTheVersionCheck({"qtbase_zh_CN.qm"}, &translations));
    EXPECT_EQ(translations.size(), 1) << translations.join(", ").toStdString();
}

} // namespace

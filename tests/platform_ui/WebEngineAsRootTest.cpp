// Run as root, the program switches the web engine's sandbox off by itself: a first web page
// then loads instead of ending the whole program.

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <unistd.h>

TEST(WebEngineAsRoot, FirstPageLoadsAndTheLogSaysTheSandboxIsOffOnce)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "only a process run as root has its sandbox switched off";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Nothing set by hand: the program has to see for itself.
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(WEB_PAGE_PROBE), QStringList());
    ASSERT_TRUE(probe.waitForFinished(120000));
    const QString log = QString::fromLocal8Bit(probe.readAll());
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << log.toStdString();
    EXPECT_EQ(probe.exitCode(), 0) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Running as root without --no-sandbox"))) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("running as root: the web engine's sandbox is off for this run")), 1)
        << log.toStdString();
}

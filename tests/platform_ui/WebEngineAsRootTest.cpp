// The web engine's start, seen on the console of a program that shows its first web page: no
// warning that it started out of order, and, run as root, the sandbox switched off by the program
// itself, which says so once.

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

struct ProbeRun
{
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QString log;
};

// The test's environment for the probe, offscreen, the engine without a GPU.
QProcessEnvironment probeEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
    return environment;
}

// web_page_probe shows one page and ends.
ProbeRun showFirstPage(const QProcessEnvironment &environment)
{
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(WEB_PAGE_PROBE), QStringList());
    ProbeRun run;
    run.finished = probe.waitForFinished(120000);
    run.status = probe.exitStatus();
    run.exitCode = probe.exitCode();
    run.log = QString::fromLocal8Bit(probe.readAll());
    return run;
}

// Lines of the log that hold part, leaving out the list of switches the engine logs as it
// starts ("  *  no-sandbox"), which names what was asked, not what the program says.
int linesWith(const QString &log, const QString &part)
{
    int count = 0;
    for (const QString &line : log.split(QLatin1Char('\n')))
        count += line.contains(part, Qt::CaseInsensitive) && !line.startsWith(QLatin1String("  *  "));
    return count;
}

} // namespace

TEST(WebEngineStart, FirstPageLoadsWithoutAWarningThatTheEngineStartedLate)
{
    const ProbeRun run = showFirstPage(probeEnvironment());
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    EXPECT_EQ(run.status, QProcess::NormalExit) << run.log.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
    EXPECT_EQ(linesWith(run.log, "must be set before QCoreApplication is created"), 0) << run.log.toStdString();
    EXPECT_EQ(linesWith(run.log, "initialized from a plugin"), 0) << run.log.toStdString();
}

TEST(WebEngineAsRoot, FirstPageLoadsAndTheLogSaysTheSandboxIsOffOnce)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "only a process run as root has its sandbox switched off";
    // Nothing set by hand: the program has to see for itself.
    QProcessEnvironment environment = probeEnvironment();
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    const ProbeRun run = showFirstPage(environment);
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    EXPECT_EQ(run.status, QProcess::NormalExit) << run.log.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
    EXPECT_EQ(linesWith(run.log, "running as root: the web engine's sandbox is off for this run"), 1)
        << run.log.toStdString();
    // Neither the engine's own notice nor its refusal to run as root with the sandbox.
    EXPECT_EQ(linesWith(run.log, "sandbox"), 1) << run.log.toStdString();
}

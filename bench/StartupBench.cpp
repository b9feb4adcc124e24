// Start-up: the application and a bare 320x568 window sending the same version check, each
// launched several times, alternately, on the offscreen platform with a fresh home and a
// loopback stand-in answering. Time to the first shown window is taken as the moment the
// version check, sent when the first window has been shown, has reached the stand-in; memory is
// the resident size 3 s after the start (the application is at the login screen by then).
#include "BenchReport.h"
#include "LoopbackStandIn.h"
#include "PairedRun.h"
#include "StandInReplies.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <iostream>

namespace {

constexpr int launches = 12;
constexpr int settleMs = 3000;
constexpr int timeoutMs = 20000;

struct Launch
{
    double shownMs = -1;
    // CPU time of the main thread by then: the part of the start that load on the machine
    // cannot stretch.
    double shownCpuMs = -1;
    double residentMb = -1;
};

void waitUntil(const std::function<bool()> &done, int limitMs)
{
    QElapsedTimer timer;
    timer.start();
    QTimer tick;
    tick.start(5);
    while (!done() && timer.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

double mainThreadCpuMs(qint64 pid)
{
    QFile schedstat(QStringLiteral("/proc/%1/schedstat").arg(pid));
    if (!schedstat.open(QIODevice::ReadOnly))
        return -1;
    return schedstat.readAll().split(' ').value(0).toDouble() / 1e6;
}

double residentMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

Launch launch(const QString &program, LoopbackStandIn &standIn)
{
    // A home of its own: past the welcome pages, nothing else known.
    QTemporaryDir home;
    const QDir root(home.path());
    root.mkpath("config/staffride");
    QFile settings(root.filePath("config/staffride/staffride.conf"));
    if (settings.open(QIODevice::WriteOnly))
        settings.write("[General]\nINFO_IS_NOT_FIRST_USER=true\n");
    settings.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", root.filePath("config"));
    environment.insert("XDG_DATA_HOME", root.filePath("data"));
    environment.insert("XDG_CACHE_HOME", root.filePath("cache"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("STAFFRIDE_API_BASE_URL", standIn.rootUrl() + "/zep/api");
    environment.insert("STAFFRIDE_KEYCHAIN_SERVICE", "staffride-bench");

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());

    Launch result;
    QElapsedTimer clock;
    const auto connection = QObject::connect(&standIn, &LoopbackStandIn::requestArrived, [&](const QByteArray &target) {
        if (result.shownMs < 0 && target.contains("mc.comm.upgrade")) {
            result.shownMs = clock.nsecsElapsed() / 1e6;
            result.shownCpuMs = mainThreadCpuMs(process.processId());
        }
    });
    clock.start();
    process.start(program, {});
    waitUntil([&] { return result.shownMs >= 0; }, timeoutMs);
    waitUntil([&] { return false; }, static_cast<int>(settleMs - clock.elapsed()));
    if (process.state() == QProcess::Running)
        result.residentMb = residentMb(process.processId());
    QObject::disconnect(connection);
    process.kill();
    process.waitForFinished();
    return result;
}

void runStartupPair()
{
    LoopbackStandIn standIn(StandInReplies::upToDate());
    std::vector<double> appShown, bareShown, appCpu, bareCpu, appMemory, bareMemory;
    launch(STAFFRIDE_APP_BIN, standIn); // warms the file cache for both
    launch(STAFFRIDE_BARE_WINDOW_BIN, standIn);
    for (int i = 0; i < launches; ++i) {
        const Launch app = launch(STAFFRIDE_APP_BIN, standIn);
        const Launch bare = launch(STAFFRIDE_BARE_WINDOW_BIN, standIn);
        if (app.shownMs < 0 || bare.shownMs < 0 || app.residentMb < 0 || bare.residentMb < 0) {
            std::cout << "start-up: a launch did not reach its version check or ended early\n";
            continue;
        }
        appShown.push_back(app.shownMs);
        bareShown.push_back(bare.shownMs);
        appCpu.push_back(app.shownCpuMs);
        bareCpu.push_back(bare.shownCpuMs);
        appMemory.push_back(app.residentMb);
        bareMemory.push_back(bare.residentMb);
    }
    if (appShown.empty())
        return;
    const double shownRatio = PairedRun::median(appShown) / PairedRun::median(bareShown);
    const double memoryRatio = PairedRun::median(appMemory) / PairedRun::median(bareMemory);
    const double cpuRatio = PairedRun::median(appCpu) / PairedRun::median(bareCpu);
    std::cout << "\nstart-up (" << appShown.size() << " alternate launches each, median): first shown window "
              << PairedRun::median(appShown) << " ms vs " << PairedRun::median(bareShown) << " ms, ratio "
              << BenchReport::ratio(shownRatio) << "; resident 3 s after start " << PairedRun::median(appMemory)
              << " MB vs " << PairedRun::median(bareMemory) << " MB, ratio " << BenchReport::ratio(memoryRatio)
              << "; main-thread CPU time to the first shown window " << PairedRun::median(appCpu) << " ms vs "
              << PairedRun::median(bareCpu) << " ms, ratio " << BenchReport::ratio(cpuRatio) << "\n";
    BenchReport::add({"cold start to the first shown window", BenchReport::ratio(shownRatio),
                      "a bare 320x568 Qt Widgets window sending the same version check", "<= 1.3x"});
    BenchReport::add({"main-thread CPU time to the first shown window (load-independent view of the line above)",
                      BenchReport::ratio(cpuRatio), "the same bare window", "-"});
    BenchReport::add({"memory 3 s after start, at the login screen", BenchReport::ratio(memoryRatio),
                      "the same bare window", "<= 1.6x"});
}

const bool registered = PairedRun::add("Startup_AppVsBareWindowPaired", runStartupPair);

} // namespace

// Start-up: the application and a bare 320x568 window sending the same version check, each
// launched many times with a fresh home and a loopback stand-in answering, the two
// alternately (which goes first changes every round), on the offscreen platform and on a
// private X server. Every figure is the ratio of the two launches of one round; the rows give
// the median and the range of those ratios. The rounds that measure memory also launch, in
// turn with the two, a window showing the login screen's texts in plain Qt labels and fields
// (bench/barewindow/LoginTextsView), so that the cost of drawing the same Chinese text falls
// on both sides.
// - First painted frame (X server): the moment the server reports the program's first drawing
//   of its window (bench/FirstFrameWatch).
// - First shown window: the moment the version check, sent once the first window is shown,
//   reaches the stand-in; with the main thread's CPU time up to then, the part of the start that
//   load on the machine cannot stretch.
// - Memory: 3 s after the start (the application is at the login screen), the resident size
//   and the private memory, what the program alone holds (bench/ProcessMemory.h).
#include "BenchReport.h"
#include "FirstFrameWatch.h"
#include "LoopbackStandIn.h"
#include "PairedRun.h"
#include "ProcessMemory.h"
#include "StandInReplies.h"
#include "XvfbScreen.h"
#include "support/FreshHome.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <iostream>
#include <memory>

namespace {

// Times vary from launch to launch far more than memory does: every round times the
// application and the bare window, the first few also wait the 3 s for the memory of the two
// and of the window with the login screen's texts (each of the three first in two of them).
constexpr int rounds = 15;
constexpr int memoryRounds = 6;
constexpr int settleMs = 3000;
constexpr int timeoutMs = 20000;
constexpr QSize screenSize(320, 568);
// The pointer's image is far smaller; a window's first frame is far larger.
constexpr QSize smallestFrame(100, 100);

struct Launch
{
    double shownMs = -1;
    double shownCpuMs = -1;
    double paintedMs = -1;
    double residentMb = -1;
    double privateMb = -1;
    bool complete(bool onX, bool settled) const
    {
        return shownMs >= 0 && (!settled || (residentMb >= 0 && privateMb >= 0)) && (!onX || paintedMs >= 0);
    }
};

// Where a launch shows its window: the offscreen platform, or a private X server watched for
// the first frame.
struct Screen
{
    QString display;
    FirstFrameWatch *watch = nullptr;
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

Launch launch(const QString &program, LoopbackStandIn &standIn, const Screen &screen, bool settle)
{
    const FreshHome home;
    QProcessEnvironment environment = home.environment();
    if (screen.watch) {
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", screen.display);
    } else {
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    }
    environment.insert("STAFFRIDE_API_BASE_URL", standIn.rootUrl() + "/zep/api");
    environment.insert("STAFFRIDE_KEYCHAIN_SERVICE", "staffride-bench");

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());

    Launch result;
    QElapsedTimer clock;
    const auto shown = QObject::connect(&standIn, &LoopbackStandIn::requestArrived, [&](const QByteArray &target) {
        if (result.shownMs < 0 && target.contains("mc.comm.upgrade")) {
            result.shownMs = clock.nsecsElapsed() / 1e6;
            result.shownCpuMs = mainThreadCpuMs(process.processId());
        }
    });
    QMetaObject::Connection painted;
    if (screen.watch) {
        screen.watch->arm();
        painted = QObject::connect(screen.watch, &FirstFrameWatch::painted,
                                   [&] { result.paintedMs = clock.nsecsElapsed() / 1e6; });
    }
    clock.start();
    process.start(program, {});
    waitUntil([&] { return result.shownMs >= 0 && (!screen.watch || result.paintedMs >= 0); }, timeoutMs);
    if (settle) {
        waitUntil([&] { return false; }, static_cast<int>(settleMs - clock.elapsed()));
        if (process.state() == QProcess::Running) {
            const ProcessMemory memory = ProcessMemory::of(process.processId());
            result.residentMb = memory.residentMb;
            result.privateMb = memory.privateMb;
        }
    }
    QObject::disconnect(shown);
    QObject::disconnect(painted);
    process.kill();
    process.waitForFinished();
    return result;
}

void runStartupPair()
{
    LoopbackStandIn standIn(StandInReplies::upToDate());
    const XvfbScreen xvfb(screenSize);
    std::unique_ptr<FirstFrameWatch> watch;
    if (!xvfb.display().isEmpty())
        watch = std::make_unique<FirstFrameWatch>(xvfb.display(), smallestFrame);
    const Screen offscreen;
    const Screen x{xvfb.display(), watch && watch->isValid() ? watch.get() : nullptr};
    if (!x.watch)
        std::cout << "start-up: no first painted frame: "
                  << (watch ? watch->errorString() : xvfb.errorString()).toStdString() << "\n";

    // Warms the file cache for all three.
    for (const char *program : {STAFFRIDE_APP_BIN, STAFFRIDE_BARE_WINDOW_BIN, STAFFRIDE_LOGIN_TEXTS_WINDOW_BIN})
        launch(program, standIn, x.watch ? x : offscreen, false);

    PairedRun::Times shown, cpu, painted, memory, memoryOnX;
    // The application against the window with the same texts: resident and private memory.
    PairedRun::Times textsMemory, textsPrivate, textsMemoryOnX, textsPrivateOnX;
    const auto addMemory = [](const Launch &app, const Launch &texts, PairedRun::Times &resident,
                              PairedRun::Times &privately) {
        resident.measured.push_back(app.residentMb), resident.baseline.push_back(texts.residentMb);
        privately.measured.push_back(app.privateMb), privately.baseline.push_back(texts.privateMb);
    };
    for (int round = 0; round < rounds; ++round) {
        const bool settle = round < memoryRounds;
        std::vector<const char *> programs{STAFFRIDE_APP_BIN, STAFFRIDE_BARE_WINDOW_BIN};
        if (settle)
            programs.push_back(STAFFRIDE_LOGIN_TEXTS_WINDOW_BIN);
        // Each program's launch, in the order above; which goes first changes every round.
        const auto inTurn = [&](const Screen &screen) {
            std::vector<Launch> launches(programs.size());
            for (size_t i = 0; i < programs.size(); ++i) {
                const size_t which = (i + round) % programs.size();
                launches[which] = launch(programs[which], standIn, screen, settle);
            }
            return launches;
        };
        const std::vector<Launch> off = inTurn(offscreen);
        const Launch &appOff = off[0], &bareOff = off[1];
        if (settle && appOff.complete(false, true) && off[2].complete(false, true))
            addMemory(appOff, off[2], textsMemory, textsPrivate);
        if (appOff.complete(false, settle) && bareOff.complete(false, settle)) {
            shown.measured.push_back(appOff.shownMs), shown.baseline.push_back(bareOff.shownMs);
            cpu.measured.push_back(appOff.shownCpuMs), cpu.baseline.push_back(bareOff.shownCpuMs);
            if (settle)
                memory.measured.push_back(appOff.residentMb), memory.baseline.push_back(bareOff.residentMb);
        } else {
            std::cout << "start-up: an offscreen launch did not reach its version check or ended early\n";
        }
        if (!x.watch)
            continue;
        const std::vector<Launch> onX = inTurn(x);
        const Launch &appX = onX[0], &bareX = onX[1];
        if (settle && appX.complete(true, true) && onX[2].complete(true, true))
            addMemory(appX, onX[2], textsMemoryOnX, textsPrivateOnX);
        if (appX.complete(true, settle) && bareX.complete(true, settle)) {
            painted.measured.push_back(appX.paintedMs), painted.baseline.push_back(bareX.paintedMs);
            if (settle)
                memoryOnX.measured.push_back(appX.residentMb), memoryOnX.baseline.push_back(bareX.residentMb);
        } else {
            std::cout << "start-up: a launch on the X server did not paint, reach its version check or ended early\n";
        }
    }

    const auto line = [](const char *what, const PairedRun::Times &times, const char *unit) {
        if (times.measured.empty())
            return;
        std::cout << "  " << what << ": " << PairedRun::median(times.measured) << " " << unit << " vs "
                  << PairedRun::median(times.baseline) << " " << unit << ", ratio " << BenchReport::ratio(times.ratio())
                  << "\n";
    };
    std::cout << "\nstart-up (" << rounds << " rounds of alternate launches, " << memoryRounds
              << " of them for memory; medians):\n";
    line("first painted frame on the X server", painted, "ms");
    line("first shown window (offscreen)", shown, "ms");
    line("main-thread CPU time to the first shown window", cpu, "ms");
    line("resident 3 s after start (offscreen)", memory, "MB");
    line("resident 3 s after start on the X server", memoryOnX, "MB");
    line("resident 3 s after start (offscreen), against the window with the same texts", textsMemory, "MB");
    line("private 3 s after start (offscreen), against the window with the same texts", textsPrivate, "MB");
    line("resident 3 s after start on the X server, against the window with the same texts", textsMemoryOnX, "MB");
    line("private 3 s after start on the X server, against the window with the same texts", textsPrivateOnX, "MB");

    const std::string bareWindow = "a bare 320x568 Qt Widgets window sending the same version check";
    BenchReport::addRatios("cold start to the first painted frame (Xvfb)", painted.ratios(), bareWindow, "<= 1.25x");
    BenchReport::addRatios("cold start to the first shown window (offscreen, version check sent)", shown.ratios(),
                           "the same bare window", "-");
    BenchReport::addRatios("main-thread CPU time to the first shown window", cpu.ratios(), "the same bare window", "-");
    BenchReport::addRatios("memory 3 s after start, at the login screen (offscreen)", memory.ratios(),
                           "the same bare window", "<= 1.45x");
    BenchReport::addRatios("memory 3 s after start, at the login screen (Xvfb)", memoryOnX.ratios(),
                           "the same bare window", "<= 1.45x");
    const std::string textsWindow = "a 320x568 window showing the login screen's texts in plain Qt labels and fields, "
                                    "sending the same version check";
    BenchReport::addRatios("resident memory 3 s after start, at the login screen (offscreen)", textsMemory.ratios(),
                           textsWindow, "<= 1.2x");
    BenchReport::addRatios("private memory 3 s after start, at the login screen (offscreen)", textsPrivate.ratios(),
                           "the same window with the texts", "<= 1.4x");
    BenchReport::addRatios("resident memory 3 s after start, at the login screen (Xvfb)", textsMemoryOnX.ratios(),
                           "the same window with the texts", "<= 1.2x");
    BenchReport::addRatios("private memory 3 s after start, at the login screen (Xvfb)", textsPrivateOnX.ratios(),
                           "the same window with the texts", "<= 1.4x");
}

const bool registered = PairedRun::add("Startup_AppVsBareWindowPaired", runStartupPair);

} // namespace

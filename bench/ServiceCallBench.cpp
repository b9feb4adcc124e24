// A service call over the loopback (the version check through the service object, the HTTP
// client and the reply mapping, to the observer's finish notice) against a raw
// QNetworkAccessManager POST of the same form to the same stand-in, its reply read and parsed.
//
// One call takes a few hundred microseconds, and where the scheduler puts the threads that
// serve it (the HTTP thread waking on a busy or an idle core) changes it by more than the
// difference being measured. So the whole process is held on one core for the bench, alike for
// both sides, the two kinds of call are made one after the other many times, and what counts is
// the median of the ratios of the calls made back to back: one per block of pairs, and the
// blocks give the range.
#include "BenchReport.h"
#include "LoopbackStandIn.h"
#include "PairedRun.h"
#include "StandInReplies.h"

#include "core/api/LoadingDto.h"
#include "core/model/TTModelDelegate.h"
#include "core/net/AFNetworkingApi.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <iostream>
#include <sched.h>

namespace {

constexpr int pairsPerBlock = 100;
constexpr int blocks = 25;

class Finished : public QObject, public TTModelDelegate
{
public:
    int count = 0;
    void modelDidFinishLoad(TTModel *) override { ++count; }
    void model_didFailLoadWithError(TTModel *, const TTError &) override { ++count; }
};

void waitFor(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Every thread of the process, and those it starts later, on the core the bench runs on now;
// the former placement again when it goes.
class OneCore
{
public:
    OneCore()
    {
        sched_getaffinity(0, sizeof(m_before), &m_before);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        forEachThread(one);
    }
    ~OneCore() { forEachThread(m_before); }
    OneCore(const OneCore &) = delete;
    OneCore &operator=(const OneCore &) = delete;

private:
    static void forEachThread(const cpu_set_t &set)
    {
        for (const QString &task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            sched_setaffinity(task.toInt(), sizeof(set), &set);
    }
    cpu_set_t m_before;
};

void runServiceCallPair()
{
    const OneCore oneCore;
    LoopbackStandIn standIn(StandInReplies::upToDate());
    const QString base = standIn.rootUrl() + "/zep/api";
    AFNetworkingApi::shareApi()->setBaseUrl(base);

    LoadingDto dto;
    Finished finished;
    dto.addDelegate(&finished);
    bool mapped = true;
    const auto serviceCall = [&] {
        const int before = finished.count;
        dto.checkVersion();
        waitFor([&] { return finished.count > before; });
        mapped = mapped && dto.upgradeResponseModel.code == QLatin1String("0000");
    };

    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(base + "/?apiName=mc.comm.upgrade"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    bool parsed = true;
    const auto rawCall = [&] {
        QNetworkReply *reply = network.post(request, QByteArrayLiteral("pdtKey=VAV_IVARI_DUR"));
        waitFor([&] { return reply->isFinished(); });
        parsed = parsed && QJsonDocument::fromJson(reply->readAll()).isObject();
        delete reply;
    };

    // Connections made and code paged in before anything counts.
    for (int i = 0; i < pairsPerBlock; ++i) {
        serviceCall();
        rawCall();
    }
    std::vector<double> blockRatios;
    PairedRun::Times calls;
    for (int block = 0; block < blocks; ++block) {
        const PairedRun::Times pairs = PairedRun::alternate(pairsPerBlock, serviceCall, rawCall);
        blockRatios.push_back(pairs.ratio());
        calls.measured.insert(calls.measured.end(), pairs.measured.begin(), pairs.measured.end());
        calls.baseline.insert(calls.baseline.end(), pairs.baseline.begin(), pairs.baseline.end());
    }
    std::cout << "\nservice call over the loopback, one core (" << blocks << " blocks of " << pairsPerBlock
              << " back-to-back pairs): " << PairedRun::median(calls.measured) << " ms vs raw "
              << PairedRun::median(calls.baseline) << " ms a call, median ratio of all pairs "
              << BenchReport::ratio(calls.ratio()) << "\n";
    if (!mapped || !parsed)
        std::cout << "  a reply was not understood\n";
    BenchReport::addRatios("a service call over the loopback (median of back-to-back pairs, per block)", blockRatios,
                           "a raw QNetworkAccessManager POST (reply read and parsed)", "keep <= 1.2x");
}

const bool registered = PairedRun::add("ServiceCall_LoopbackPaired", runServiceCallPair);

} // namespace

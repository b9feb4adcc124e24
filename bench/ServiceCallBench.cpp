// A service call over the loopback (the version check through the service object, the HTTP
// client and the reply mapping, to the observer's finish notice) against a raw
// QNetworkAccessManager POST of the same form to the same stand-in, its reply read and parsed.
#include "BenchReport.h"
#include "LoopbackStandIn.h"
#include "PairedRun.h"
#include "StandInReplies.h"

#include "core/api/LoadingDto.h"
#include "core/model/TTModelDelegate.h"
#include "core/net/AFNetworkingApi.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <iostream>

namespace {

constexpr int callsPerRun = 50;
constexpr int repetitions = 9;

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

void runServiceCallPair()
{
    LoopbackStandIn standIn(StandInReplies::upToDate());
    const QString base = standIn.rootUrl() + "/zep/api";
    AFNetworkingApi::shareApi()->setBaseUrl(base);

    LoadingDto dto;
    Finished finished;
    dto.addDelegate(&finished);
    bool mapped = true;
    const auto serviceCalls = [&] {
        for (int i = 0; i < callsPerRun; ++i) {
            const int before = finished.count;
            dto.checkVersion();
            waitFor([&] { return finished.count > before; });
            mapped = mapped && dto.upgradeResponseModel.code == QLatin1String("0000");
        }
    };

    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(base + "/?apiName=mc.comm.upgrade"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    bool parsed = true;
    const auto rawCalls = [&] {
        for (int i = 0; i < callsPerRun; ++i) {
            QNetworkReply *reply = network.post(request, QByteArrayLiteral("pdtKey=VAV_IVARI_DUR"));
            waitFor([&] { return reply->isFinished(); });
            parsed = parsed && QJsonDocument::fromJson(reply->readAll()).isObject();
            delete reply;
        }
    };

    const PairedRun::Times times = PairedRun::alternate(repetitions, serviceCalls, rawCalls);
    std::cout << "\nservice call over the loopback (" << callsPerRun << " calls a run, " << repetitions
              << " alternate runs, median): " << PairedRun::median(times.measured) / callsPerRun << " ms vs raw "
              << PairedRun::median(times.baseline) / callsPerRun << " ms a call, ratio "
              << BenchReport::ratio(times.ratio()) << "\n";
    if (!mapped || !parsed)
        std::cout << "  a reply was not understood\n";
    BenchReport::add({"a service call over the loopback", BenchReport::ratio(times.ratio()),
                      "a raw QNetworkAccessManager POST (reply read and parsed)", "keep (about 1x)"});
}

const bool registered = PairedRun::add("ServiceCall_LoopbackPaired", runServiceCallPair);

} // namespace

// Many clients at once, on loopback, while many devices listen to their push streams: the
// server stays up, answers every call and keeps every stream. The answer times are printed, not
// judged here (devserver/README.md has the figures of a full run).
// STAFFRIDE_LOAD_SECONDS sets how long the clients keep calling (3 s by default; 60 for the
// full run, at most 300).

#include "RawHttp.h"
#include "ServerSuite.h"

#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int clients = 200;
constexpr int streamsPerUser = 40; // 200 streams over the five demo users
// All of them come from one address, as the phones of a whole company never do: the server is
// told to take them, the clients and the streams (while they open) with room to spare.
constexpr int connectionsFromTheTestsAddress = 512;

int loadSeconds()
{
    const int asked = qEnvironmentVariableIntValue("STAFFRIDE_LOAD_SECONDS");
    return asked > 0 ? qMin(asked, 300) : 3;
}

QByteArray apiRequest(const QByteArray &apiName, const DevServerProcess::Fields &fields)
{
    return RawHttp::request("POST", "/zep/api/?apiName=" + apiName, DevServerProcess::formBody(fields),
                            {"Content-Type: application/x-www-form-urlencoded"});
}

double percentile(const std::vector<qint64> &sortedMicros, double p)
{
    return sortedMicros[std::min(sortedMicros.size() - 1, size_t(double(sortedMicros.size()) * p))] / 1000.0;
}

} // namespace

TEST(DevServerLoad, TwoHundredClientsAreAllAnsweredWhileTwoHundredDevicesListen)
{
    DevServerProcess server({}, true,
                            {"--max-user-streams", QString::number(streamsPerUser), "--max-address-connections",
                             QString::number(connectionsFromTheTestsAddress)});
    ASSERT_TRUE(server.isRunning());
    const QStringList &phones = demoPhones;
    const QStringList signs = signInEach(server, phones);
    ASSERT_FALSE(signs.contains(QString()));

    // Every device's token is bound to its user's alias, so each push reaches forty streams.
    std::vector<std::unique_ptr<RawHttp::Connection>> streams;
    for (int user = 0; user < phones.size(); ++user) {
        for (int device = 0; device < streamsPerUser; ++device) {
            const QString token = QStringLiteral("load-%1-%2").arg(user).arg(device);
            ASSERT_EQ(server
                          .postRaw("/push/register",
                                   DevServerProcess::formBody(
                                       {{"token", token}, {"alias", phones[user] + "DEVTEST1"}, {"sign", signs[user]}}))
                          .status,
                      200);
            streams.push_back(std::make_unique<RawHttp::Connection>(server.port()));
            const QByteArray open = "/push/stream?token=" + token.toLatin1() + "&sign=" + signs[user].toLatin1();
            ASSERT_EQ(RawHttp::status(streams.back()->exchange(RawHttp::request("GET", open, {}))), 200);
        }
    }

    // A cheap call and two signed ones that read the store.
    const QByteArray calls[] = {
        apiRequest("mc.comm.upgrade", {{"pdtKey", "VAV_IVARI_DUR"}}),
        apiRequest("mc.callcar.myOrders", {{"sign", signs[0]}, {"orderIds", "1,2,3,4,5,6,7,8"}}),
        apiRequest("mc.carpool.list", {{"sign", signs[0]}, {"max", "10"}}),
    };
    std::atomic<int> failed{0};
    std::vector<qint64> micros;
    std::mutex microsMutex;
    const qint64 runMs = loadSeconds() * 1000;
    QElapsedTimer clock;
    clock.start();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            std::vector<qint64> own;
            auto connection = std::make_unique<RawHttp::Connection>(server.port());
            for (int i = c; clock.elapsed() < runMs; ++i) {
                const QByteArray &call = calls[i % 3];
                QElapsedTimer timer;
                timer.start();
                QByteArray reply = connection->exchange(call, RawHttp::Ending::KeepOpen, 20000);
                if (reply.isEmpty()) {
                    // The server ended a kept-alive connection as the call went out: a client
                    // sends it again on a new one.
                    connection = std::make_unique<RawHttp::Connection>(server.port());
                    reply = connection->exchange(call, RawHttp::Ending::KeepOpen, 20000);
                }
                own.push_back(timer.nsecsElapsed() / 1000);
                if (RawHttp::status(reply) != 200 || code(RawHttp::json(reply)) != "0000")
                    ++failed;
                if (!connection->isOpen() || reply.contains("Connection: close"))
                    connection = std::make_unique<RawHttp::Connection>(server.port());
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            std::lock_guard lock(microsMutex);
            micros.insert(micros.end(), own.begin(), own.end());
        });
    }
    // Meanwhile every user is pushed to, now and then.
    int pushes = 0;
    while (clock.elapsed() < runMs) {
        ASSERT_TRUE(server.pushToUser(phones[pushes % phones.size()],
                                      {{"type", "3"}, {"title", "load"}, {"msg", "m"}, {"url", ""}}));
        ++pushes;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (auto &thread : threads)
        thread.join();
    const double seconds = double(clock.elapsed()) / 1000.0;

    EXPECT_EQ(failed.load(), 0);
    ASSERT_GE(micros.size(), size_t(clients));
    std::sort(micros.begin(), micros.end());
    std::printf(
        "%d clients, %zu streams, %.0f s: %zu calls (%.0f/s), answer median %.1f ms, p99 %.1f ms, max %.1f ms\n",
        clients, streams.size(), seconds, micros.size(), double(micros.size()) / seconds, percentile(micros, 0.5),
        percentile(micros, 0.99), double(micros.back()) / 1000.0);
    // Every stream is still open and carried its user's pushes.
    for (size_t i = 0; i < streams.size(); ++i) {
        EXPECT_TRUE(streams[i]->readUntil("\"load\"", 5000).contains("\"load\"")) << i;
        EXPECT_TRUE(streams[i]->isOpen()) << i;
    }
    EXPECT_TRUE(server.isRunning());
    EXPECT_EQ(server.post("mc.comm.upgrade", {{"pdtKey", "VAV_IVARI_DUR"}})["code"].toString(), "0000");
}

// Many clients at once, on loopback: the server stays up and answers every call.
// STAFFRIDE_LOAD_SECONDS sets how long the clients keep calling (3 s by default; 30 for the
// full run, at most 300).

#include "RawHttp.h"
#include "ServerSuite.h"

#include <QElapsedTimer>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int clients = 200;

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

} // namespace

TEST(DevServerLoad, TwoHundredClientsAreAllAnswered)
{
    DevServerProcess server;
    ASSERT_TRUE(server.isRunning());
    const QString sign = server.signIn(staffPhone);
    ASSERT_FALSE(sign.isEmpty());
    // A cheap call and two signed ones that read the store.
    const QByteArray calls[] = {
        apiRequest("mc.comm.upgrade", {{"pdtKey", "VAV_IVARI_DUR"}}),
        apiRequest("mc.callcar.myOrders", {{"sign", sign}, {"orderIds", "1,2,3,4,5,6,7,8"}}),
        apiRequest("mc.carpool.list", {{"sign", sign}, {"max", "10"}}),
    };

    std::atomic<int> answered{0};
    std::atomic<int> failed{0};
    const qint64 runMs = loadSeconds() * 1000;
    QElapsedTimer clock;
    clock.start();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            auto connection = std::make_unique<RawHttp::Connection>(server.port());
            for (int i = c; clock.elapsed() < runMs; ++i) {
                const QByteArray &call = calls[i % 3];
                QByteArray reply = connection->exchange(call, RawHttp::Ending::KeepOpen, 20000);
                if (reply.isEmpty()) {
                    // The server ended a kept-alive connection as the call went out: a client
                    // sends it again on a new one.
                    connection = std::make_unique<RawHttp::Connection>(server.port());
                    reply = connection->exchange(call, RawHttp::Ending::KeepOpen, 20000);
                }
                if (RawHttp::status(reply) == 200 && code(RawHttp::json(reply)) == "0000")
                    ++answered;
                else
                    ++failed;
                if (!connection->isOpen() || reply.contains("Connection: close"))
                    connection = std::make_unique<RawHttp::Connection>(server.port());
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    for (auto &thread : threads)
        thread.join();

    EXPECT_EQ(failed.load(), 0);
    EXPECT_GE(answered.load(), clients);
    EXPECT_TRUE(server.isRunning());
    EXPECT_EQ(server.post("mc.comm.upgrade", {{"pdtKey", "VAV_IVARI_DUR"}})["code"].toString(), "0000");
}

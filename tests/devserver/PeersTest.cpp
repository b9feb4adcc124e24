// Clients that do not play fair: slow or silent ones, crowds from one address, heads and bodies
// that never end. The server keeps answering everyone else at once and stays small. Each test
// has a server of its own: what it does to one would reach the other tests.

#include "RawHttp.h"
#include "ServerSuite.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Crowd = std::vector<std::unique_ptr<RawHttp::Connection>>;

const QByteArray upgradeCall = RawHttp::request("POST", "/zep/api/?apiName=mc.comm.upgrade", "pdtKey=VAV_IVARI_DUR",
                                                {"Content-Type: application/x-www-form-urlencoded"});

// A client on an address of its own: 127.0.0.n.
std::string loopback(int n)
{
    return "127.0.0." + std::to_string(n);
}

// The most memory the process has held (its peak resident set), in MB.
qint64 peakMegabytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression peak(QStringLiteral("VmHWM:\\s*(\\d+) kB"));
    const auto match = peak.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() / 1024 : -1;
}

// A chunk of a chunked body.
QByteArray chunk(const QByteArray &data)
{
    return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
}

} // namespace

TEST(DevServerPeers, SlowAndSilentClientsLeaveEveryCallAnsweredWithinTwoSeconds)
{
    DevServerProcess server;
    ASSERT_TRUE(server.isRunning());
    // 64 clients send their head a byte every 2 s and 300 send nothing, each from one of twelve
    // addresses, so that no address is over its cap of connections.
    Crowd slow;
    Crowd silent;
    for (int i = 0; i < 64; ++i)
        slow.push_back(std::make_unique<RawHttp::Connection>(server.port(), loopback(2 + i / 32).c_str()));
    for (int i = 0; i < 300; ++i)
        silent.push_back(std::make_unique<RawHttp::Connection>(server.port(), loopback(4 + i / 30).c_str()));
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        for (qsizetype k = 0; !done; ++k) {
            for (auto &connection : slow)
                connection->send(upgradeCall.mid(k % upgradeCall.size(), 1));
            for (int wait = 0; wait < 20 && !done; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });

    // Meanwhile, and past the time the others are cut off, an honest client calls on fresh
    // connections: each call is answered at once, not once a worker is free of the others.
    QElapsedTimer clock;
    clock.start();
    int calls = 0;
    while (clock.elapsed() < 8000) {
        QElapsedTimer call;
        call.start();
        const QByteArray reply = RawHttp::exchange(server.port(), upgradeCall, RawHttp::Ending::KeepOpen, 16000);
        EXPECT_EQ(RawHttp::status(reply), 200) << "call " << calls;
        EXPECT_LT(call.elapsed(), 2000) << "call " << calls;
        ++calls;
    }
    done = true;
    trickle.join();
    EXPECT_GT(calls, 8);
}

TEST(DevServerPeers, AHeadNotWholeFiveSecondsAfterTheConnectionOpenedIsCutOff)
{
    DevServerProcess server;
    ASSERT_TRUE(server.isRunning());
    RawHttp::Connection silent(server.port());
    RawHttp::Connection trickling(server.port());
    QElapsedTimer clock;
    clock.start();
    // A byte every 200 ms: each arrives well within any wait for the next one.
    for (qsizetype k = 0; trickling.isOpen() && clock.elapsed() < 12000; ++k) {
        trickling.send(upgradeCall.mid(k % upgradeCall.size(), 1));
        trickling.readUntil("never sent", 200);
    }
    EXPECT_FALSE(trickling.isOpen());
    EXPECT_GE(clock.elapsed(), 4500);
    EXPECT_LT(clock.elapsed(), 8000);
    silent.readUntil("never sent", 1000);
    EXPECT_FALSE(silent.isOpen());
    // A client that sends its head in time is served as ever.
    EXPECT_EQ(RawHttp::status(RawHttp::exchange(server.port(), upgradeCall)), 200);
}

TEST(DevServerPeers, OneAddressHoldsAtMostThirtyTwoConnections)
{
    DevServerProcess server;
    ASSERT_TRUE(server.isRunning());
    Crowd crowd;
    for (int i = 0; i < 40; ++i)
        crowd.push_back(std::make_unique<RawHttp::Connection>(server.port(), "127.0.0.2"));
    // The eight over the cap are closed at once...
    for (int i = 32; i < 40; ++i) {
        crowd[size_t(i)]->readUntil("never sent", 3000);
        EXPECT_FALSE(crowd[size_t(i)]->isOpen()) << i;
    }
    // ...the first 32 are served, and so is a client at another address.
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(RawHttp::status(crowd[size_t(i)]->exchange(upgradeCall)), 200) << i;
    EXPECT_EQ(RawHttp::status(RawHttp::exchange(server.port(), upgradeCall)), 200);
    // A connection given up makes room for another from the same address.
    crowd.resize(31);
    const auto servedFromTheCrowd = [&] {
        return RawHttp::status(RawHttp::Connection(server.port(), "127.0.0.2").exchange(upgradeCall)) == 200;
    };
    EXPECT_TRUE(QTest::qWaitFor(servedFromTheCrowd, 5000));
}

TEST(DevServerPeers, EndlessHeadsAndBodiesAreRefusedAndTheServerStaysSmall)
{
    DevServerProcess server;
    ASSERT_TRUE(server.isRunning());
    const QByteArray apiHead = "POST /zep/api/?apiName=mc.comm.upgrade HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const QByteArray uploadHead = "POST /verazarErerEdidiz/upload HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                  "Content-Type: multipart/form-data; boundary=x\r\nTransfer-Encoding: chunked\r\n\r\n";
    const QByteArray emptyPart = "Content-Disposition: form-data; name=\"a\"\r\n\r\n\r\n--x\r\n";
    struct Case
    {
        const char *name;
        QByteArray head;
        QByteArray filler; // sent over and over after the head
        int status;
        const char *code; // nullptr: no JSON envelope
    };
    const Case cases[] = {
        {"endless request line", "GET /", QByteArray(65536, 'a'), 414, nullptr},
        {"endless header line", apiHead + "X-Long: ", QByteArray(65536, 'a'), 431, "9006"},
        {"endless list of headers", apiHead, QByteArray("X-A: b\r\n").repeated(8192), 431, "9006"},
        {"head of long lines", apiHead, "X-Pad: " + QByteArray(1000, 'a') + "\r\n", 431, "9006"},
        {"endless multipart parts", uploadHead + chunk("--x\r\n"), chunk(emptyPart.repeated(1000)), 413, "9006"},
        {"endless part header", uploadHead + chunk("--x\r\nContent-Disposition: form-data; name=\"a\"\r\nX-Long: "),
         chunk(QByteArray(65536, 'a')), 413, "9006"},
        {"endless chunk size",
         apiHead
             + "Content-Type: application/x-www-form-urlencoded\r\n"
               "Transfer-Encoding: chunked\r\n\r\n",
         QByteArray(65536, '0'), 413, "9006"},
    };
    for (const auto &c : cases) {
        RawHttp::Connection connection(server.port());
        qint64 sent = 0;
        const QByteArray reply = connection.flood(c.head, c.filler, qint64(320) << 20, sent);
        EXPECT_EQ(RawHttp::status(reply), c.status) << c.name << ", " << sent << " bytes sent";
        if (c.code) {
            EXPECT_EQ(code(RawHttp::json(reply)), c.code) << c.name;
        }
        ASSERT_TRUE(server.isRunning()) << c.name;
    }
    const qint64 peak = peakMegabytes(server.processId());
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 300);
    EXPECT_EQ(RawHttp::status(RawHttp::exchange(server.port(), upgradeCall)), 200);
}

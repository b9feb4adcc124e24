#include "FloodingPushServer.h"
#include "LoopbackPushServer.h"

#include "platform/push/PushEventStream.h"
#include "support/NamedCases.h"
#include "support/ResidentSize.h"

#include <QNetworkAccessManager>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;

namespace {
class PushEventStreamTest : public testing::Test
{
protected:
    PushEventStreamTest()
    {
        stream.setRetryDelays(20ms, 80ms);
        QObject::connect(&stream, &PushEventStream::eventReceived,
                         [this](const SseEvent &e) { events.append(e.data); });
        QObject::connect(&stream, &PushEventStream::reconnectScheduled,
                         [this](std::chrono::milliseconds d) { retryDelays.append(d.count()); });
    }

    QUrl streamUrl() const
    {
        QUrl url = server.url();
        url.setPath(QStringLiteral("/push/stream"));
        url.setQuery(QStringLiteral("token=abc"));
        return url;
    }

    LoopbackPushServer server;
    QNetworkAccessManager network;
    PushEventStream stream{&network};
    QList<QByteArray> events;
    QList<qint64> retryDelays;
};

TEST_F(PushEventStreamTest, PassesOnEventsBetweenKeepAlives)
{
    stream.open(streamUrl());
    ASSERT_TRUE(QTest::qWaitFor([&] { return stream.isConnected(); }, 5000));
    server.send(": keep-alive\n\ndata: one\n\n: keep-alive\n\n");
    server.send("data: two\n\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 2; }, 5000));
    EXPECT_EQ(events, (QList<QByteArray>{"one", "two"}));
    EXPECT_EQ(server.streamTokens, QList<QString>{QStringLiteral("abc")});
}

TEST_F(PushEventStreamTest, RetriesARefusalWithGrowingDelaysAndStartsOverAfterAConnection)
{
    server.streamStatus = 503;
    stream.open(streamUrl());
    ASSERT_TRUE(QTest::qWaitFor([&] { return retryDelays.size() == 4; }, 5000));
    EXPECT_FALSE(stream.isConnected());
    EXPECT_TRUE(events.isEmpty());

    server.streamStatus = 200;
    ASSERT_TRUE(QTest::qWaitFor([&] { return stream.isConnected(); }, 5000));
    server.dropStreams();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stream.isConnected(); }, 5000));
    const QList<qint64> expectedStart{20, 40, 80, 80};
    EXPECT_EQ(retryDelays.mid(0, 4), expectedStart);
    EXPECT_EQ(retryDelays.last(), 20);

    ASSERT_TRUE(QTest::qWaitFor([&] { return stream.isConnected(); }, 5000));
    server.send("data: after\n\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events.isEmpty(); }, 5000));
    EXPECT_EQ(events.first(), "after");
}

TEST_F(PushEventStreamTest, HalfAnEventFromADroppedConnectionIsNotJoinedToTheNext)
{
    stream.open(streamUrl());
    ASSERT_TRUE(QTest::qWaitFor([&] { return stream.isConnected(); }, 5000));
    // The whole event ahead of the half one in the same write tells when both have arrived.
    server.send("data: marker\n\ndata: cut off");
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 1; }, 5000));
    server.dropStreams();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.streamTokens.size() == 2 && stream.isConnected(); }, 5000));
    server.send("data: whole\n\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 2; }, 5000));
    EXPECT_EQ(events, (QList<QByteArray>{"marker", "whole"}));
}

// A server that sends one endless line is dropped each time it does, the delays growing as for
// a refusal; one that then behaves is heard again.
TEST_F(PushEventStreamTest, AnEventOverTheBoundDropsTheConnectionWhichRetriesWithGrowingDelays)
{
    stream.open(streamUrl());
    for (int drop = 1; drop <= 2; ++drop) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.streamTokens.size() == drop && stream.isConnected(); }, 5000));
        server.send("data: " + QByteArray(SseEventParser::kMaxEventBytes, 'x'));
        ASSERT_TRUE(QTest::qWaitFor([&] { return retryDelays.size() == drop; }, 5000));
    }
    EXPECT_EQ(retryDelays, (QList<qint64>{20, 40}));
    EXPECT_TRUE(events.isEmpty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return server.streamTokens.size() == 3 && stream.isConnected(); }, 5000));
    server.send("data: well-formed\n\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events.isEmpty(); }, 5000));
    EXPECT_EQ(events, QList<QByteArray>{"well-formed"});
}

TEST_F(PushEventStreamTest, CloseStopsReconnecting)
{
    stream.open(streamUrl());
    ASSERT_TRUE(QTest::qWaitFor([&] { return stream.isConnected(); }, 5000));
    stream.close();
    server.dropStreams();
    // A second stream's connection and drop is the marker: a reconnect of the closed one would
    // have been scheduled long before.
    PushEventStream marker(&network);
    marker.setRetryDelays(20ms, 80ms);
    bool markerRetrying = false;
    QObject::connect(&marker, &PushEventStream::reconnectScheduled, [&] { markerRetrying = true; });
    marker.open(streamUrl());
    ASSERT_TRUE(QTest::qWaitFor([&] { return marker.isConnected(); }, 5000));
    server.dropStreams();
    ASSERT_TRUE(QTest::qWaitFor([&] { return markerRetrying; }, 5000));
    marker.close();
    EXPECT_EQ(server.streamTokens.size(), 2);
    EXPECT_TRUE(retryDelays.isEmpty());
}
TEST_F(PushEventStreamTest, AHandlerThatClosesTheStreamHearsNothingMoreOfIt)
{
    QObject::connect(&stream, &PushEventStream::eventReceived, [this] { stream.close(); });
    stream.open(streamUrl());
    ASSERT_TRUE(QTest::qWaitFor([&] { return stream.isConnected(); }, 5000));
    server.send("data: first\n\ndata: second\n\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events.isEmpty(); }, 5000));
    // The marker: the server sees the closed stream go only after the client has read both events.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.openStreams() == 0; }, 5000));
    EXPECT_EQ(events, QList<QByteArray>{"first"});
}

struct FloodCase
{
    std::string name;
    QByteArray pattern; // written over and over
    // Whether the stream must fall behind. Keep-alives cost next to nothing to read: whether a
    // flood of them outruns the reading depends on the machine, and either way is right.
    bool outrunsTheReading;
};

void PrintTo(const FloodCase &c, std::ostream *os)
{
    *os << c.name;
}

class PushFlood : public testing::TestWithParam<FloodCase>
{};

// However fast a server writes, the stream holds a bounded part of what it sent; a server that
// sends faster than its events are taken in is dropped, and tried again after a delay.
TEST_P(PushFlood, HoldsABoundedPartAndDropsTheServer)
{
    constexpr qint64 kMaxGrowth = 100 * 1024 * 1024;
    FloodingPushServer server(GetParam().pattern);
    QNetworkAccessManager network;
    PushEventStream stream(&network);
    stream.setRetryDelays(20ms, 80ms);

    const qint64 residentBefore = ResidentSize::ofThisProcess();
    qint64 mostHeld = 0;
    qint64 mostResident = residentBefore;
    const auto measure = [&] {
        mostHeld = std::max(mostHeld, stream.heldBytes());
        mostResident = std::max(mostResident, ResidentSize::ofThisProcess());
    };
    QObject::connect(&stream, &PushEventStream::eventReceived,
                     [&] { mostHeld = std::max(mostHeld, stream.heldBytes()); });
    QList<qint64> delays;
    QObject::connect(&stream, &PushEventStream::reconnectScheduled, [&](std::chrono::milliseconds delay) {
        measure();
        delays.append(delay.count());
    });
    QTimer sampler;
    sampler.callOnTimeout(measure);
    sampler.start(10);

    // Flooded until dropped three times, or, when the stream keeps up, for as many bytes as
    // would have taken it far past the bound.
    constexpr qint64 kEnoughBytes = 256 * 1024 * 1024;
    stream.open(server.url());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return delays.size() >= 3 || server.gaveUp()
                   || (!GetParam().outrunsTheReading && server.bytesSent() > kEnoughBytes);
        },
        60000))
        << "still connected after " << server.bytesSent() << " bytes";
    measure();
    EXPECT_FALSE(server.gaveUp());
    if (GetParam().outrunsTheReading) {
        EXPECT_GE(server.connections(), 3);
        EXPECT_EQ(delays.mid(0, 3), (QList<qint64>{20, 40, 80}));
    }
    EXPECT_LE(mostHeld, PushEventStream::kMaxHeldBytes);
    EXPECT_LT(mostResident - residentBefore, kMaxGrowth);
}

INSTANTIATE_TEST_SUITE_P(Stream, PushFlood,
                         testing::Values(FloodCase{"SmallEvents", "data: {}\n\n", true},
                                         FloodCase{"KeepAliveComments", ":\n", false},
                                         // Dropped by the bound on one event.
                                         FloodCase{"DataLinesWithoutAnEnd", "data: x\n", true}),
                         NamedCases::ByName());
} // namespace

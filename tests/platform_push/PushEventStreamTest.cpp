#include "LoopbackPushServer.h"

#include "platform/push/PushEventStream.h"

#include <QNetworkAccessManager>
#include <QTest>
#include <gtest/gtest.h>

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
} // namespace

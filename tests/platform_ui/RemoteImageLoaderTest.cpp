/*
 * Checks the shared RemoteImageLoader against a local fake HTTP server: a placeholder shown at
 * once, the fetched picture after it, one fetch per address for the run, and a callback with a
 * null pixmap on failure. The fixture empties the loader's memory first because the shared
 * instance lives across tests, and counts requests per exact path through the server's log. Later
 * tests use a second load as a point in time: once its callback has run, the earlier load has had
 * time to answer.
 */
#include "support/FakeHttpServer.h"
#include "support/UiTest.h"

#include "platform/ui/RemoteImageLoader.h"

#include <QBuffer>
#include <QLabel>

namespace {

// Encodes a solid RGB32 image of the given size, 40 x 20 by default, as PNG bytes in memory.
QByteArray png(const QColor &colour, QSize size = {40, 20})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class RemoteImageLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RemoteImageLoader::shared()->clearMemory();
        // Paths starting /red get a red PNG, /slow paths stall without answering, anything else
        // gets a 404.
        server.setHandler([this](const FakeHttpServer::Request &request) {
            FakeHttpServer::Response response;
            response.contentType = "image/png";
            if (request.target.startsWith("/red"))
                response.body = png(Qt::red);
            else if (request.target.startsWith("/slow"))
                response.stall = true;
            else
                response = {404, "text/plain", "none"};
            return response;
        });
    }
    int requestsFor(const QByteArray &path) const
    {
        int count = 0;
        // Exact target match, so a path with a query string counts apart.
        for (const FakeHttpServer::Request &request : server.requests())
            count += request.target == path;
        return count;
    }

    FakeHttpServer server;
};

TEST_F(RemoteImageLoaderTest, PlaceholderFirstThenThePictureKeptForTheRun)
{
    QLabel view;
    const QPixmap placeholder(10, 10);
    bool done = false;
    RemoteImageLoader::shared()->setImage(&view, QUrl(server.url("/red.png")), placeholder,
                                          [&](const QPixmap &image) { done = !image.isNull(); });
    // The 10 x 10 placeholder is set before setImage returns.
    EXPECT_EQ(view.pixmap().size(), QSize(10, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_EQ(view.pixmap().size(), QSize(40, 20));
    EXPECT_EQ(view.pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));

    QLabel again;
    done = false;
    // An empty placeholder this time; the 40 x 20 picture comes from memory, as the single request
    // for the path shows.
    RemoteImageLoader::shared()->setImage(&again, QUrl(server.url("/red.png")), {}, [&](const QPixmap &) { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_EQ(again.pixmap().size(), QSize(40, 20));
    EXPECT_EQ(requestsFor("/red.png"), 1);
}

TEST_F(RemoteImageLoaderTest, FailuresAndOtherSchemesLeaveThePlaceholder)
{
    // A 404, a file address, an ftp address and an empty address each answer with a null pixmap
    // and leave the placeholder.
    for (const QString &url : {server.url("/missing.png"), QStringLiteral("file:///etc/hostname"),
                               QStringLiteral("ftp://127.0.0.1/a.png"), QString()}) {
        SCOPED_TRACE(url.toStdString());
        QLabel view;
        bool answered = false;
        RemoteImageLoader::shared()->setImage(&view, QUrl(url), QPixmap(10, 10), [&](const QPixmap &image) {
            answered = true;
            EXPECT_TRUE(image.isNull());
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
        EXPECT_EQ(view.pixmap().size(), QSize(10, 10));
    }
}

TEST_F(RemoteImageLoaderTest, AViewReusedForAnotherAddressKeepsTheLaterOne)
{
    QLabel view;
    bool first = false;
    bool second = false;
    RemoteImageLoader::shared()->setImage(&view, QUrl(server.url("/red.png")), {}, [&](const QPixmap &) { first = true; });
    RemoteImageLoader::shared()->setImage(&view, QUrl(QStringLiteral("ftp://127.0.0.1/b.png")), QPixmap(10, 10),
                                          [&](const QPixmap &) { second = true; });
    // Waits until the ftp load has answered and the red request has reached the server.
    ASSERT_TRUE(QTest::qWaitFor([&] { return second && requestsFor("/red.png") == 1; }, 5000));
    // The earlier load still finishes; its picture must not land on the reused view.
    QLabel marker;
    bool markerDone = false;
    // A new load of the same address; once it is done, the first load's outcome has come through.
    RemoteImageLoader::shared()->setImage(&marker, QUrl(server.url("/red.png")), {}, [&](const QPixmap &) { markerDone = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return markerDone; }, 5000));
    // The first callback is dropped, not called, and the view keeps the second placeholder.
    EXPECT_FALSE(first);
    EXPECT_EQ(view.pixmap().size(), QSize(10, 10));
}

TEST_F(RemoteImageLoaderTest, AViewDestroyedDuringTheLoadIsLeftAlone)
{
    auto *view = new QLabel;
    bool called = false;
    // The stalled load keeps the request open while the view is deleted.
    RemoteImageLoader::shared()->setImage(view, QUrl(server.url("/slow.png")), {}, [&](const QPixmap &) { called = true; });
    delete view;
    RemoteImageLoader::shared()->clearMemory();
    QLabel other;
    bool done = false;
    RemoteImageLoader::shared()->setImage(&other, QUrl(server.url("/red.png")), {}, [&](const QPixmap &) { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    // The deleted view's callback is never run.
    EXPECT_FALSE(called);
}

} // namespace

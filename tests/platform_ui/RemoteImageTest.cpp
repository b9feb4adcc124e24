#include "support/FakeHttpServer.h"
#include "support/NamedCases.h"
#include "support/ResidentSize.h"
#include "support/UiTest.h"

#include "platform/ui/RemoteImage.h"

#include <QBuffer>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>

#include <optional>

namespace {

QByteArray pngOf(const QColor &colour, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QPixmap placeholder()
{
    QPixmap pixmap(10, 10);
    pixmap.fill(Qt::gray);
    return pixmap;
}

// Waits until the loader's own reply for `path` has been handled.
bool waitForFinished(const QString &path)
{
    bool finished = false;
    QMetaObject::Connection connection =
        QObject::connect(RemoteImage::network(), &QNetworkAccessManager::finished,
                         [&](QNetworkReply *reply) { finished = finished || reply->url().path() == path; });
    const bool ok = QTest::qWaitFor([&] { return finished; }, 5000);
    QObject::disconnect(connection);
    return ok;
}

TEST(RemoteImage, PlaceholderFirstThenThePictureAndOnlyWebAddressesAreFetched)
{
    FakeHttpServer server;
    server.setHandler([](const FakeHttpServer::Request &request) {
        FakeHttpServer::Response response;
        response.contentType = "image/png";
        response.body = pngOf(request.target.contains("red") ? Qt::red : Qt::blue, 30);
        return response;
    });

    QLabel label;
    RemoteImage::setImage(&label, QUrl(server.url("/red.png")), placeholder());
    EXPECT_EQ(label.pixmap().size(), QSize(10, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return label.pixmap().size() == QSize(30, 30); }, 10000));
    EXPECT_EQ(label.pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));

    // A view asked for another address meanwhile keeps the later one.
    QPushButton button;
    RemoteImage::setButtonImage(&button, QUrl(server.url("/blue-slow.png")), placeholder());
    RemoteImage::setButtonImage(&button, QUrl(server.url("/red.png")), placeholder());
    const qsizetype before = server.requests().size();
    EXPECT_EQ(button.icon().pixmap(30, 30).toImage().pixelColor(5, 5), QColor(Qt::red));
    QLabel local;
    RemoteImage::setImage(&local, QUrl("file:///etc/hostname"), placeholder());
    // The earlier address's picture has come back, after anything the file address could start.
    ASSERT_TRUE(waitForFinished("/blue-slow.png"));
    EXPECT_EQ(button.icon().pixmap(30, 30).toImage().pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(local.pixmap().size(), QSize(10, 10));
    EXPECT_LE(server.requests().size(), before + 1);
}

class RemoteImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.setHandler([](const FakeHttpServer::Request &request) {
            FakeHttpServer::Response response;
            response.contentType = "image/png";
            if (request.target.startsWith("/red"))
                response.body = pngOf(Qt::red, 30);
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
        for (const FakeHttpServer::Request &request : server.requests())
            count += request.target == path;
        return count;
    }

    FakeHttpServer server;
};

TEST_F(RemoteImageTest, APictureIsFetchedOnceForTheRunAndReportedAsArrived)
{
    QLabel first;
    std::optional<bool> arrived;
    RemoteImage::setImage(&first, QUrl(server.url("/red.png")), placeholder(), [&](bool ok) { arrived = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.has_value(); }, 5000));
    EXPECT_TRUE(*arrived);
    EXPECT_EQ(first.pixmap().size(), QSize(30, 30));

    QLabel again;
    arrived.reset();
    RemoteImage::setImage(&again, QUrl(server.url("/red.png")), placeholder(), [&](bool ok) { arrived = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.has_value(); }, 5000));
    EXPECT_TRUE(*arrived);
    EXPECT_EQ(again.pixmap().size(), QSize(30, 30));
    EXPECT_EQ(requestsFor("/red.png"), 1);
}

TEST_F(RemoteImageTest, FailuresAndOtherSchemesKeepThePlaceholderAndReportNoPicture)
{
    for (const QString &url : {server.url("/missing.png"), QStringLiteral("file:///etc/hostname"),
                               QStringLiteral("ftp://127.0.0.1/a.png"), QString()}) {
        SCOPED_TRACE(url.toStdString());
        QLabel view;
        std::optional<bool> arrived;
        RemoteImage::setImage(&view, QUrl(url), placeholder(), [&](bool ok) { arrived = ok; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.has_value(); }, 5000));
        EXPECT_FALSE(*arrived);
        EXPECT_EQ(view.pixmap().size(), QSize(10, 10));
    }
}

TEST_F(RemoteImageTest, AnEarlierAddressIsNotReportedForAReusedView)
{
    QLabel view;
    bool first = false;
    bool second = false;
    RemoteImage::setImage(&view, QUrl(server.url("/red.png")), {}, [&](bool) { first = true; });
    RemoteImage::setImage(&view, QUrl(QStringLiteral("ftp://127.0.0.1/b.png")), placeholder(),
                          [&](bool) { second = true; });
    EXPECT_TRUE(second);
    // The earlier load still finishes; its picture must not land on the reused view.
    ASSERT_TRUE(waitForFinished("/red.png"));
    EXPECT_FALSE(first);
    EXPECT_EQ(view.pixmap().size(), QSize(10, 10));
}

TEST_F(RemoteImageTest, AViewDestroyedDuringTheLoadIsLeftAlone)
{
    auto *view = new QLabel;
    bool called = false;
    RemoteImage::setImage(view, QUrl(server.url("/red.png")), {}, [&](bool) { called = true; });
    delete view;
    ASSERT_TRUE(waitForFinished("/red.png"));
    EXPECT_FALSE(called);
}

struct UnfitPictureCase
{
    std::string name;
    std::function<FakeHttpServer::Response()> response;
};

void PrintTo(const UnfitPictureCase &c, std::ostream *out)
{
    *out << c.name;
}

using Delivery = FakeHttpServer::Response::Delivery;

FakeHttpServer::Response pictureReply(const QByteArray &body, Delivery delivery)
{
    FakeHttpServer::Response response;
    response.contentType = "image/png";
    response.body = body;
    response.delivery = delivery;
    return response;
}

class UnfitPicture : public ::testing::TestWithParam<UnfitPictureCase>
{
protected:
    // A stall is given up after the client's transfer time-out: 30 s in a run, a short wait here.
    void SetUp() override
    {
        ASSERT_EQ(RemoteImage::network()->transferTimeout(), 30000);
        RemoteImage::network()->setTransferTimeout(300);
    }
    // The case's manager goes while the application runs: left to the application's destructor
    // after a given-up transfer, Qt's network thread stops before it frees its objects, and the
    // leak check of the sanitizer build fails. The next case starts from a fresh one.
    void TearDown() override { delete RemoteImage::network(); }
};

// A picture that is too large, never ends or stalls is given up: the placeholder stays, the view
// hears that no picture arrived, and the process does not grow by much meanwhile.
TEST_P(UnfitPicture, KeepsThePlaceholder)
{
    constexpr qint64 kMaxGrowth = 100 * 1024 * 1024;
    FakeHttpServer server;
    const FakeHttpServer::Response response = GetParam().response();
    server.setHandler([&](const FakeHttpServer::Request &) { return response; });
    const qint64 residentBefore = ResidentSize::ofThisProcess();

    QLabel view;
    std::optional<bool> arrived;
    RemoteImage::setImage(&view, QUrl(server.url("/picture.png")), placeholder(), [&](bool ok) { arrived = ok; });
    // A loader without bounds is stopped here before it takes the machine's memory.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return arrived.has_value() || ResidentSize::ofThisProcess() - residentBefore > kMaxGrowth; }, 20000));
    ASSERT_TRUE(arrived.has_value()) << "still loading, the process grown by "
                                     << (ResidentSize::ofThisProcess() - residentBefore) << " bytes";
    EXPECT_FALSE(*arrived);
    EXPECT_EQ(view.pixmap().size(), QSize(10, 10));
}

INSTANTIATE_TEST_SUITE_P(
    RemoteImage, UnfitPicture,
    ::testing::Values(
        // A picture the viewer would show, with enough after its end to take it past the cap.
        UnfitPictureCase{"OverTheCap",
                         [] {
                             const QByteArray picture = pngOf(Qt::red, 30);
                             return pictureReply(
                                 picture + QByteArray(RemoteImage::kMaxPictureBytes + 1 - picture.size(), '\0'),
                                 Delivery::whole);
                         }},
        UnfitPictureCase{"EndlessBody", [] { return pictureReply(QByteArray(64 * 1024, 'x'), Delivery::endless); }},
        UnfitPictureCase{"StalledBeforeAnswering",
                         [] {
                             FakeHttpServer::Response response;
                             response.stall = true;
                             return response;
                         }},
        UnfitPictureCase{"StalledMidBody", [] { return pictureReply(pngOf(Qt::red, 30), Delivery::stallMidBody); }}),
    NamedCases::ByName());

} // namespace

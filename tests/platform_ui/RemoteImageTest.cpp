#include "platform/ui/RemoteImage.h"
#include "support/FakeHttpServer.h"
#include "support/UiTest.h"

#include <QBuffer>
#include <QLabel>

namespace {

QByteArray pngOf(const QColor &colour)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QColor shown(const QLabel &label)
{
    return label.pixmap().toImage().pixelColor(0, 0);
}

QPixmap placeholder()
{
    QPixmap pixmap(2, 2);
    pixmap.fill(Qt::blue);
    return pixmap;
}

} // namespace

TEST(RemoteImageTest, PlaceholderFirstThenThePictureOfTheLatestAddress)
{
    FakeHttpServer server;
    server.setHandler([](const FakeHttpServer::Request &request) {
        FakeHttpServer::Response response;
        response.contentType = "image/png";
        response.body = pngOf(request.target.endsWith("red.png") ? Qt::red : Qt::green);
        if (request.target.endsWith("broken.png"))
            response.body = "not a picture";
        return response;
    });
    QLabel label;
    RemoteImage::setImageWithURL_placeholderImage(&label, QUrl(server.url("/red.png")), placeholder());
    EXPECT_EQ(shown(label), QColor(Qt::blue));
    // Asked for another address before the first answer: only the later picture lands.
    RemoteImage::setImageWithURL_placeholderImage(&label, QUrl(server.url("/green.png")), placeholder());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 2 && shown(label) == QColor(Qt::green); }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(shown(label), QColor(Qt::green));

    QLabel broken;
    RemoteImage::setImageWithURL_placeholderImage(&broken, QUrl(server.url("/broken.png")), placeholder());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 3; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(shown(broken), QColor(Qt::blue));

    QLabel empty;
    RemoteImage::setImageWithURL_placeholderImage(&empty, QUrl(), placeholder());
    EXPECT_EQ(shown(empty), QColor(Qt::blue));
}

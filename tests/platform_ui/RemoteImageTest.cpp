#include "support/FakeHttpServer.h"
#include "support/UiTest.h"

#include "platform/ui/RemoteImage.h"

#include <QBuffer>
#include <QLabel>
#include <QPushButton>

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
    QTest::qWait(300);
    EXPECT_EQ(button.icon().pixmap(30, 30).toImage().pixelColor(5, 5), QColor(Qt::red));

    QLabel local;
    RemoteImage::setImage(&local, QUrl("file:///etc/hostname"), placeholder());
    QTest::qWait(100);
    EXPECT_EQ(local.pixmap().size(), QSize(10, 10));
    EXPECT_LE(server.requests().size(), before + 1);
}

} // namespace

// The start-up bench's baseline: a bare 320x568 Qt Widgets window that, once shown, sends the
// application's version check (the same form POST to the same address) and then idles.
#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(320, 568);
    window.show();

    QNetworkAccessManager network;
    QUrl base(qEnvironmentVariable("STAFFRIDE_API_BASE_URL"));
    base.setPath(base.path() + QLatin1Char('/'));
    QNetworkRequest request(base.resolved(QUrl(QStringLiteral("?apiName=mc.comm.upgrade"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply *reply = network.post(request, QByteArrayLiteral("pdtKey=VAV_IVARI_DUR"));
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    return app.exec();
}

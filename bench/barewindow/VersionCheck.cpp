/*
 * Posts the version-check form to the base address taken from STAFFRIDE_API_BASE_URL. It deletes
 * the reply once it finishes, without reading its body.
 */
#include "VersionCheck.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

void VersionCheck::send(QNetworkAccessManager &network)
{
    QUrl base(qEnvironmentVariable("STAFFRIDE_API_BASE_URL"));
    // Adds a trailing slash to the base path, so a base path /api sends to /api/?apiName=….
    base.setPath(base.path() + QLatin1Char('/'));
    QNetworkRequest request(base.resolved(QUrl(QStringLiteral("?apiName=mc.comm.upgrade"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply *reply = network.post(request, QByteArrayLiteral("pdtKey=VAV_IVARI_DUR"));
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

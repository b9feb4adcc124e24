/*
 * Maps a finished QNetworkReply, an oversized body or a JSON parse failure to TTError values in
 * the url or json domain. fromReply checks in a fixed order: the caller's time-out flag, a missing
 * HTTP status, a status outside 200 to 299, a transport error on an accepted status, and then the
 * Content-Type. The first match wins, and a null TTError means the body may be parsed.
 */
#include "core/net/TransportError.h"

#include "core/net/Reachability.h"

#include <QNetworkReply>

namespace TransportError {

bool isJsonContentType(const QByteArray &contentType)
{
    // Only the media type before any ';' counts, trimmed and lower-cased: "Application/JSON;
    // charset=utf-8" gives "application/json".
    const QByteArray mediaType = contentType.split(';').first().trimmed().toLower();
    return mediaType == "application/json" || mediaType == "text/json" || mediaType == "text/javascript";
}

TTError replyTooLarge(qint64 maxBytes)
{
    return {TTErrorDomain::url, URLErrorCode::dataLengthExceedsMaximum,
            QStringLiteral("Request failed: the reply is larger than %1 bytes").arg(maxBytes)};
}

TTError jsonParseError(const QString &detail)
{
    return {TTErrorDomain::json, JSONErrorCode::propertyListReadCorrupt, detail};
}

namespace {

int connectionErrorCode(QNetworkReply::NetworkError error)
{
    // Being offline overrides the reply's own error, so a failed host lookup with no network still
    // reads as notConnectedToInternet.
    if (Reachability::isOffline())
        return URLErrorCode::notConnectedToInternet;
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        return URLErrorCode::cannotFindHost;
    case QNetworkReply::ConnectionRefusedError:
        return URLErrorCode::cannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
        return URLErrorCode::networkConnectionLost;
    case QNetworkReply::TimeoutError:
        return URLErrorCode::timedOut;
    case QNetworkReply::OperationCanceledError:
        return URLErrorCode::cancelled;
    case QNetworkReply::SslHandshakeFailedError:
        return URLErrorCode::secureConnectionFailed;
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        return URLErrorCode::notConnectedToInternet;
    case QNetworkReply::ProtocolUnknownError:
        return URLErrorCode::badURL;
    default:
        return URLErrorCode::unknown;
    }
}

} // namespace

TTError fromReply(QNetworkReply *reply, bool timedOut)
{
    if (timedOut)
        return {TTErrorDomain::url, URLErrorCode::timedOut, QStringLiteral("The request timed out.")};

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // With no status, no HTTP answer arrived, so the reply's transport error decides the code.
    if (!status.isValid())
        return {TTErrorDomain::url, connectionErrorCode(reply->error()), reply->errorString()};

    const int code = status.toInt();
    // A status of 404 gives badServerResponse with the text "Request failed: status 404".
    if (code < 200 || code > 299)
        return {TTErrorDomain::url, URLErrorCode::badServerResponse,
                QStringLiteral("Request failed: status %1").arg(code)};
    if (reply->error() != QNetworkReply::NoError)
        return {TTErrorDomain::url, connectionErrorCode(reply->error()), reply->errorString()};

    // An empty body of another type is left to the JSON reader, which rejects it.
    const QByteArray contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    if (!isJsonContentType(contentType) && reply->bytesAvailable() > 0)
        return {TTErrorDomain::url, URLErrorCode::cannotDecodeContentData,
                QStringLiteral("Request failed: unacceptable content-type: %1").arg(QString::fromLatin1(contentType))};
    return {};
}

} // namespace TransportError

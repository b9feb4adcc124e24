#include "core/net/TTUrlRequestModel.h"

#include "core/net/AFNetworkingApi.h"
#include "core/net/TransportError.h"
#include "core/wire/JSONModel.h"
#include "core/wire/ReplyCode.h"

#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace {

// The reply's own code, read before any mapping so that a refusal without its payload is still
// recognised.
QString rawCode(const QJsonValue &reply)
{
    const QJsonValue code = reply.toObject().value(QStringLiteral("code"));
    return code.isDouble() ? JSONModel::numberText(code.toDouble()) : code.toString();
}

// A redirect is never followed: a 307 would post the form (sign-in included) to another
// server, and a 302 would turn the post into a GET whose reply passed for the answer. The 3xx
// status then fails the request like any status outside 200 to 299.
QNetworkRequest serverRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

} // namespace

void TTUrlRequestModel::awaitReply(QNetworkReply *reply, std::function<void(const QJsonValue &)> onJson,
                                   ErrorHandler failure)
{
    // The model may go with its screen while the request is in flight; then nobody is told.
    QPointer<TTUrlRequestModel> self(this);
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    auto timedOut = std::make_shared<bool>(false);
    connect(timer, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    timer->start(AFNetworkingApi::shareApi()->timeoutMilliseconds());

    // Checked as the body arrives (and against its announced length), so an oversized reply
    // is dropped before it is ever held in memory.
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge](qint64 received, qint64 total) {
        if (!*tooLarge && (received > AFNetworkingApi::maxReplyBytes || total > AFNetworkingApi::maxReplyBytes)) {
            *tooLarge = true;
            reply->abort();
        }
    });

    connect(reply, &QNetworkReply::finished, reply, [=] {
        reply->deleteLater();
        TTError error = *tooLarge ? TransportError::replyTooLarge(AFNetworkingApi::maxReplyBytes)
                                  : TransportError::fromReply(reply, *timedOut);
        QJsonValue parsed;
        if (error.code == 0) {
            QJsonParseError parseError;
            const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &parseError);
            if (parseError.error != QJsonParseError::NoError)
                error = TransportError::jsonParseError(parseError.errorString());
            else
                parsed = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
        }
        if (error.code != 0) {
            if (!self)
                return;
            if (failure)
                failure(reply, error);
            self->requestDidFailLoadWithError(error);
            return;
        }
        onJson(parsed);
    });
}

void TTUrlRequestModel::POST_parameters_success_error_responseType(const QString &path, const FormFields &fields,
                                                                   SuccessHandler success, ErrorHandler failure,
                                                                   ResponseType responseType)
{
    requestDidStartLoad();
    AFNetworkingApi *api = AFNetworkingApi::shareApi();
    QNetworkAccessManager *client = api->defaultManager();

    QNetworkRequest request = serverRequest(AFNetworkingApi::resolve(api->defaultClientBaseUrl(), path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply *reply = client->post(request, FormEncoding::encode(fields));

    QPointer<TTUrlRequestModel> self(this);
    awaitReply(
        reply,
        [=](const QJsonValue &parsed) {
            QVariant record;
            if (responseType) {
                if (rawCode(parsed) == ReplyCode::signInLost) {
                    AFNetworkingApi::shareApi()->signInLost();
                    return;
                }
                record = responseType(parsed);
            }
            if (!self)
                return;
            if (success)
                success(reply, parsed, record);
            self->requestDidFinishLoad();
        },
        failure);
}

void TTUrlRequestModel::POST_baseUrl_parameters_filedatas_success_error_responseType(
    const QString &path, const QString &baseUrl, const FormFields &fields, const QList<FileInfo> &files,
    SuccessHandler success, ErrorHandler failure, ResponseType /*responseType: the raw reply is read*/)
{
    requestDidStartLoad();

    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(it.key()));
        part.setBody(it.value().toUtf8());
        multipart->append(part);
    }
    for (const FileInfo &file : files) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(file.fileName));
        part.setHeader(QNetworkRequest::ContentTypeHeader, file.mimeType);
        part.setBody(file.data);
        multipart->append(part);
    }

    // Uploads resolve against the base URL given here, over the same network access.
    QNetworkReply *reply = AFNetworkingApi::shareApi()->networkAccessManager()->post(
        serverRequest(AFNetworkingApi::resolve(QUrl(baseUrl), path)), multipart);
    multipart->setParent(reply);

    QPointer<TTUrlRequestModel> self(this);
    awaitReply(
        reply,
        [=](const QJsonValue &parsed) {
            if (!self)
                return;
            if (success)
                success(reply, parsed, QVariant());
            self->requestDidFinishLoad();
        },
        failure);
}

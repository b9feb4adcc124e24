#include "platform/push/SsePushClient.h"

#include "platform/push/DeviceTokenStore.h"
#include "platform/push/PushEventStream.h"

#include <QDebug>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {
ApplicationState guiApplicationState()
{
    switch (QGuiApplication::applicationState()) {
    case Qt::ApplicationActive:
        return ApplicationState::Active;
    // A desktop application whose window is not the active one is as far in the background
    // as it gets: the user is looking elsewhere.
    case Qt::ApplicationInactive:
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        break;
    }
    return ApplicationState::Background;
}

QByteArray formField(const char *name, const QString &value)
{
    // Percent-encoded by hand: a "+" left as it is would reach the server as a blank.
    return QByteArray(name) + '=' + QUrl::toPercentEncoding(value);
}
} // namespace

SsePushClient::SsePushClient(const QUrl &serverUrl, QObject *parent)
    : PushService(parent), m_serverUrl(serverUrl), m_stream(new PushEventStream(&m_network, this)),
      m_stateSource(guiApplicationState)
{
    connect(m_stream, &PushEventStream::connected, this, &SsePushClient::channelConnected);
    connect(m_stream, &PushEventStream::eventReceived, this, &SsePushClient::onChannelEvent);
}

SsePushClient::~SsePushClient()
{
    m_stream->close();
}

void SsePushClient::registerForRemoteNotificationTypes(PushNotificationTypes types)
{
    m_types = types;
    // The phone answers a registration later, never inside the call.
    QTimer::singleShot(0, this, [this] {
        const QByteArray token = DeviceTokenStore::loadOrCreate();
        if (m_tokenHandler)
            m_tokenHandler(token);
    });
}

void SsePushClient::setDeviceTokenHandler(DeviceTokenHandler handler)
{
    m_tokenHandler = std::move(handler);
}

void SsePushClient::setNotificationHandler(NotificationHandler handler)
{
    m_notificationHandler = std::move(handler);
}

void SsePushClient::setFetchNotificationHandler(FetchNotificationHandler handler)
{
    m_fetchHandler = std::move(handler);
}

int SsePushClient::applicationIconBadgeNumber() const
{
    return m_badge;
}

void SsePushClient::setApplicationIconBadgeNumber(int number)
{
    number = std::max(number, 0);
    if (number == m_badge)
        return;
    m_badge = number;
    emit applicationIconBadgeNumberChanged(number);
}

void SsePushClient::setupWithOptions(const QVariantMap &launchOptions)
{
    // On the desktop no notification can launch the application, so the options carry nothing
    // the stand-in needs; setting up only allows the channel to open.
    Q_UNUSED(launchOptions)
    m_setUp = true;
    openChannel();
}

void SsePushClient::registerDeviceToken(const QByteArray &deviceToken)
{
    m_deviceToken = deviceToken;
    openChannel();
}

void SsePushClient::handleRemoteNotification(const QVariantMap &userInfo)
{
    // A provider counts deliveries here; the stand-in server keeps no such statistics.
    Q_UNUSED(userInfo)
}

void SsePushClient::setAlias(const QString &alias, AliasCallback callback)
{
    const auto answer = [alias, callback = std::move(callback)](int code) {
        qInfo("push alias registration finished with result %d", code);
        if (callback)
            callback(code, alias);
    };
    if (m_deviceToken.isEmpty()) {
        QTimer::singleShot(0, this, [answer] { answer(AliasNotRegistered); });
        return;
    }
    QNetworkRequest request(endpoint(QStringLiteral("/push/register")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    const QByteArray body = formField("alias", alias) + '&' + formField("token", QString::fromLatin1(m_deviceToken))
                            + '&' + formField("sign", m_signSource ? m_signSource() : QString());
    QNetworkReply *reply = m_network.post(request, body);
    connect(reply, &QNetworkReply::finished, this, [this, reply, answer] {
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) {
            answer(AliasUnreachable);
        } else if (reply->error() != QNetworkReply::NoError || status.toInt() / 100 != 2) {
            answer(AliasRefused);
        } else {
            // The sign that bound the token is the one its channel needs.
            openChannel();
            answer(AliasSucceeded);
        }
    });
}

void SsePushClient::deliverRemoteNotification(const QVariantMap &userInfo)
{
    const ApplicationState state = applicationState();
    // As on the phone: the badge a notification carries shows on the icon while the
    // application is not in front, if badges were asked for.
    const QVariant badge = userInfo.value(QStringLiteral("aps")).toMap().value(QStringLiteral("badge"));
    if (m_types.testFlag(PushNotificationType::Badge) && state != ApplicationState::Active && badge.isValid()) {
        bool isNumber = false;
        const int number = badge.toInt(&isNumber);
        if (isNumber)
            setApplicationIconBadgeNumber(number);
    }
    if (m_fetchHandler)
        m_fetchHandler(userInfo, state, [](BackgroundFetchResult) {});
    else if (m_notificationHandler)
        m_notificationHandler(userInfo, state);
    else
        qWarning("push notification dropped: no handler is set");
}

void SsePushClient::setApplicationStateSource(std::function<ApplicationState()> source)
{
    m_stateSource = source ? std::move(source) : guiApplicationState;
}

void SsePushClient::setSignSource(std::function<QString()> source)
{
    m_signSource = std::move(source);
}

ApplicationState SsePushClient::applicationState() const
{
    return m_stateSource();
}

void SsePushClient::setReconnectDelays(ReconnectBackoff::Delay first, ReconnectBackoff::Delay longest)
{
    m_stream->setRetryDelays(first, longest);
}

bool SsePushClient::isChannelConnected() const
{
    return m_stream->isConnected();
}

QUrl SsePushClient::endpoint(const QString &path) const
{
    QUrl url = m_serverUrl;
    QString base = url.path();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + path);
    url.setQuery(QString());
    return url;
}

void SsePushClient::openChannel()
{
    // The sign may come from the secret store: it is asked for only when it is all that is missing.
    if (!m_setUp || m_deviceToken.isEmpty())
        return;
    const QString sign = m_signSource ? m_signSource() : QString();
    if (sign.isEmpty())
        return;
    QUrl url = endpoint(QStringLiteral("/push/stream"));
    url.setQuery(QStringLiteral("token=")
                 + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(m_deviceToken)))
                 + QStringLiteral("&sign=") + QString::fromLatin1(QUrl::toPercentEncoding(sign)));
    m_stream->open(url);
}

void SsePushClient::onChannelEvent(const SseEvent &event)
{
    if (event.type != "message")
        return;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(event.data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qWarning("push channel event ignored: not a JSON object");
        return;
    }
    deliverRemoteNotification(document.object().toVariantMap());
}

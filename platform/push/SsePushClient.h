#pragma once

#include "platform/push/PushService.h"
#include "platform/push/ReconnectBackoff.h"

#include <QNetworkAccessManager>
#include <QUrl>

class PushEventStream;
struct SseEvent;

// The stand-in push service. The phone's part: the device token comes from DeviceTokenStore,
// the badge is a number kept here, and the application's state is read from the GUI
// application unless a state source is set. The provider's part: once set up, given the token
// and signed in, it keeps a server-sent-events connection to the push server's channel
// (GET <server>/push/stream?token=T&sign=S, one JSON object per event) and binds aliases with
// POST <server>/push/register (form fields token, alias and sign). The push server lets only
// the signed-in user a token belongs to bind it and listen to it, so both carry the session
// sign that the sign source gives; the channel opens again with the new sign once an alias has
// been bound after a sign-in.
class SsePushClient final : public PushService
{
    Q_OBJECT
public:
    // serverUrl: the push server's base address, such as "http://127.0.0.1:9388".
    explicit SsePushClient(const QUrl &serverUrl, QObject *parent = nullptr);
    ~SsePushClient() override;

    void registerForRemoteNotificationTypes(PushNotificationTypes types) override;
    void setDeviceTokenHandler(DeviceTokenHandler handler) override;
    void setNotificationHandler(NotificationHandler handler) override;
    void setFetchNotificationHandler(FetchNotificationHandler handler) override;
    int applicationIconBadgeNumber() const override;
    void setApplicationIconBadgeNumber(int number) override;

    void setupWithOptions(const QVariantMap &launchOptions) override;
    void registerDeviceToken(const QByteArray &deviceToken) override;
    void handleRemoteNotification(const QVariantMap &userInfo) override;
    void setAlias(const QString &alias, AliasCallback callback) override;

    // Hands a notification to the application as the phone would; the channel's events arrive
    // here too, and tests and tools use it to deliver a payload in process.
    void deliverRemoteNotification(const QVariantMap &userInfo);

    void setApplicationStateSource(std::function<ApplicationState()> source);
    // Where the session sign sent with an alias and the channel comes from (none, or an empty
    // sign: no channel).
    void setSignSource(std::function<QString()> source);
    ApplicationState applicationState() const;
    PushNotificationTypes registeredTypes() const { return m_types; }

    void setReconnectDelays(ReconnectBackoff::Delay first, ReconnectBackoff::Delay longest);
    bool isChannelConnected() const;

signals:
    void channelConnected();

private:
    QUrl endpoint(const QString &path) const;
    void openChannel();
    void onChannelEvent(const SseEvent &event);

    QUrl m_serverUrl;
    QNetworkAccessManager m_network;
    PushEventStream *m_stream;
    PushNotificationTypes m_types;
    DeviceTokenHandler m_tokenHandler;
    NotificationHandler m_notificationHandler;
    FetchNotificationHandler m_fetchHandler;
    std::function<ApplicationState()> m_stateSource;
    std::function<QString()> m_signSource;
    QByteArray m_deviceToken;
    bool m_setUp = false;
    int m_badge = 0;
};

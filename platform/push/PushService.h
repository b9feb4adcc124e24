#pragma once

#include <QByteArray>
#include <QFlags>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

// Kinds of user-visible effect a remote notification may have.
enum class PushNotificationType {
    None = 0,
    Badge = 1 << 0,
    Sound = 1 << 1,
    Alert = 1 << 2,
};
Q_DECLARE_FLAGS(PushNotificationTypes, PushNotificationType)
Q_DECLARE_OPERATORS_FOR_FLAGS(PushNotificationTypes)

// Where the application stood when a notification reached it.
enum class ApplicationState { Active, Inactive, Background };

// What the application reports back after handling a notification through the fetch form.
enum class BackgroundFetchResult { NewData, NoData, Failed };

// The push-notification service as the application sees it. It joins what the phone's own
// notification system does (registration, the device token, delivery together with the
// application's state, the icon badge) with what a push provider's client library offers
// (set-up, taking the token and each notification, an alias per user), so a real provider's
// library can sit behind it as well as our stand-in (SsePushClient).
//
// Everything runs on the thread that owns the service; callbacks never run inside the call
// that caused them. The device token is a secret: implementations never log it.
class PushService : public QObject
{
    Q_OBJECT
public:
    using DeviceTokenHandler = std::function<void(const QByteArray &deviceToken)>;
    using NotificationHandler = std::function<void(const QVariantMap &userInfo, ApplicationState state)>;
    using FetchCompletion = std::function<void(BackgroundFetchResult result)>;
    using FetchNotificationHandler =
        std::function<void(const QVariantMap &userInfo, ApplicationState state, FetchCompletion completion)>;
    using AliasCallback = std::function<void(int resultCode, const QString &alias)>;

    // Result codes handed to an AliasCallback.
    enum AliasResult : int {
        AliasSucceeded = 0,
        AliasNotRegistered = 1, // no device token has been handed over yet
        AliasRefused = 2, // the push server answered with an error
        AliasUnreachable = 3, // the push server could not be reached
    };

    using QObject::QObject;

    // --- the phone's notification system ---

    // Asks for remote notifications; the device token then reaches the token handler.
    virtual void registerForRemoteNotificationTypes(PushNotificationTypes types) = 0;
    virtual void setDeviceTokenHandler(DeviceTokenHandler handler) = 0;
    // Receives each notification; when a fetch handler is set it is used instead.
    virtual void setNotificationHandler(NotificationHandler handler) = 0;
    virtual void setFetchNotificationHandler(FetchNotificationHandler handler) = 0;
    virtual int applicationIconBadgeNumber() const = 0;
    virtual void setApplicationIconBadgeNumber(int number) = 0;

    // --- the push provider's client ---

    virtual void setupWithOptions(const QVariantMap &launchOptions) = 0;
    virtual void registerDeviceToken(const QByteArray &deviceToken) = 0;
    virtual void handleRemoteNotification(const QVariantMap &userInfo) = 0;
    // Binds this device to an alias (one per user); the callback gets an AliasResult.
    virtual void setAlias(const QString &alias, AliasCallback callback) = 0;

signals:
    void applicationIconBadgeNumberChanged(int number);
};

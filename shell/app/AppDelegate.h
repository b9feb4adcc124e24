#pragma once

#include "core/util/AppConfig.h"
#include "platform/map/MapGeneralDelegate.h"
#include "platform/push/PushService.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>

class DesktopNotifier;
class MapManager;
class MessageDto;
class PushRouter;
class QWidget;
class ViewController;
class Window;
struct OrderModel;

// The application delegate: sets up the process-wide services at launch in a fixed order,
// shows the launch screen, receives the device token and every remote notification, and offers
// the rest of the application the way back to the login screen and the way out of the process.
// It is also the map service's general delegate.
class AppDelegate : public QObject, public MapGeneralDelegate
{
    Q_OBJECT
public:
    static constexpr double kExitFlipSeconds = 0.5;
    // Before a pushed order is shown when the launch was not from the icon.
    static constexpr double kLaunchedByPushDelaySeconds = 1.0;
    static inline const QString kExitAnimationName = QStringLiteral("exitApplication");
    static inline const QString kDatabaseFileName = QStringLiteral("wynDb");

    // The settings point the application at its server and push server.
    explicit AppDelegate(AppConfig config = AppConfig::shared(), QObject *parent = nullptr);
    ~AppDelegate() override;

    // The delegate of the running application (the last one made and still alive).
    static AppDelegate *shared();

    // --- platform callbacks ---

    // Launch: base URL, session cache, bar colours, database, map service, push, then the
    // window with the launch screen. Empty options mean a launch from the icon.
    bool application_didFinishLaunchingWithOptions(const QVariantMap &launchOptions);
    void applicationWillEnterForeground();
    void application_didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken);
    void application_didReceiveRemoteNotification(const QVariantMap &userInfo, ApplicationState state);
    void application_didReceiveRemoteNotification_fetchCompletionHandler(
        const QVariantMap &userInfo, ApplicationState state, const PushService::FetchCompletion &completion);

    // Hands the application's own part of a notification to the push router, which stores a
    // message (type 3) and fetches an order (type 4); this delegate shows what it hands back.
    void recivePushMsg(const QVariantMap &userInfo, ApplicationState state);

    // The map service's states after its start: logged only.
    void onGetNetworkState(int error) override;
    void onGetPermissionState(int error) override;

    // --- for the rest of the application ---

    // The window's root, or the last screen of the chain presented over it.
    ViewController *appRootViewController() const;
    // Everything presented over the launch screen goes; a new login screen is presented.
    void showLoginViewController();
    // A 0.5 s flip of the view's superview, then the process ends with status 0.
    void exitApplication(QWidget *view);
    void animationFinished_finished_context(const QString &animationName, bool finished);

    Window *window() const { return m_window; }
    PushService *pushService() const { return m_push; }
    // The desktop's notification banners: a message that arrives in the background shows one.
    // Made when first wanted, so a start that shows no banner does not connect to the session bus.
    DesktopNotifier *notifier();
    bool isLaunchFromIcon() const { return m_isLaunchFromIcon; }
    // How the process ends; QCoreApplication::exit by default. Tests observe it instead.
    void setExitHandler(std::function<void(int status)> handler) { m_exitHandler = std::move(handler); }
    // Where the local database lives: "wynDb" in the application's data folder.
    static QString documentFilePath(const QString &fileName);

protected:
    // The screens a pushed message and a pushed order open, made for presentation with
    // isFromNotification set; null while the application has no such screen, and for a
    // stored message that has been deleted since.
    virtual ViewController *messageDetailViewController(std::unique_ptr<MessageDto> message);
    virtual ViewController *orderDetailViewController(const OrderModel &order);

private:
    void setUp();
    void initDataBase();
    void initBmkMap();
    void initJpush(const QVariantMap &launchOptions);
    void followApplicationState();

    // A message that arrived in the background, or that the store refused: the desktop's banner
    // stands in for the phone's, and activating it is the tap that opens the message.
    void announceMessage(std::unique_ptr<MessageDto> message);
    void showPushedOrder(const OrderModel &order);
    void presentOverTop(ViewController *screen, std::function<void()> completion = {});

    AppConfig m_config;
    Window *m_window = nullptr;
    MapManager *m_mapManager = nullptr;
    PushService *m_push = nullptr;
    PushRouter *m_pushRouter = nullptr;
    DesktopNotifier *m_notifier = nullptr;
    bool m_isLaunchFromIcon = true;
    std::function<void(int)> m_exitHandler;
};

#include "shell/app/AppDelegate.h"

#include "core/net/AFNetworkingApi.h"
#include "core/session/PrivateStorage.h"
#include "core/session/UserInfoCache.h"
#include "core/store/FmdbormShareApi.h"
#include "core/store/MessageDto.h"
#include "core/store/StoreFileCheck.h"
#include "core/ui/AppStyle.h"
#include "core/ui/AppTheme.h"
#include "core/ui/EscapeKey.h"
#include "core/ui/FocusRing.h"
#include "core/wire/OrderModel.h"
#include "mobility/map/BaiduMapUtil.h"
#include "mobility/orders/OrderDetailViewController.h"
#include "platform/map/LocationService.h"
#include "platform/map/MapManager.h"
#include "platform/push/DesktopNotifier.h"
#include "platform/push/SsePushClient.h"
#include "platform/ui/FlipView.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/MainQueue.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/account/LoginViewController.h"
#include "shell/app/AppIdentity.h"
#include "shell/app/LoadingViewController.h"
#include "shell/app/PushRouter.h"
#include "shell/app/ScreenLinks.h"
#include "shell/app/SessionLostHandler.h"
#include "shell/personal/MessageDetailViewController.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>

namespace {
QPointer<AppDelegate> &sharedDelegate()
{
    static QPointer<AppDelegate> delegate;
    return delegate;
}
} // namespace

AppDelegate::AppDelegate(AppConfig config, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_exitHandler([](int status) { QCoreApplication::exit(status); })
{
    sharedDelegate() = this;
    m_pushRouter = new PushRouter([this](std::unique_ptr<MessageDto> message) { announceMessage(std::move(message)); },
                                  [this](const OrderModel &order) { showPushedOrder(order); }, this);
}

AppDelegate::~AppDelegate()
{
    // The window's screens go before the services they use.
    delete m_window;
}

AppDelegate *AppDelegate::shared()
{
    return sharedDelegate();
}

bool AppDelegate::application_didFinishLaunchingWithOptions(const QVariantMap &launchOptions)
{
    m_isLaunchFromIcon = launchOptions.isEmpty();
    setUp();
    initDataBase();
    initBmkMap();
    initJpush(launchOptions);

    m_window = new Window(this);
    m_window->setRootViewController(new LoadingViewController);
    m_window->makeKeyAndVisible();
    followApplicationState();
    return true;
}

void AppDelegate::setUp()
{
    // Before anything is read or written there.
    PrivateStorage::secure();
    // Before any request: every call resolves against this address.
    AFNetworkingApi::shareApi()->setBaseUrl(m_config.apiBaseUrl.toString());
    QPointer<AppDelegate> self(this);
    AFNetworkingApi::shareApi()->setSignInLostHandler([self] {
        SessionLostHandler::handle([self] {
            if (self)
                self->showLoginViewController();
        });
    });
    UserInfoCache::shareApi()->initCache();
    ScreenLinks::install();

    // Text fields stay in sight above the keyboard on every screen.
    KeyboardManager::shareManager()->setEnabled(true);
    // The look of every screen: the phone's drawing under the application's style sheet, which
    // the launch screen does without: it is read with the first screen that takes roles.
    AppTheme::install(AppTheme::Sheet::WithTheFirstRole);
    // The desktop's keyboard and task bar: Esc for the cancel taps and back gestures, a ring on
    // what Tab reaches, and the application's own name and icon on its window and banners.
    EscapeKey::install();
    FocusRing::install();
    AppIdentity::apply();

    NavigationBar::Appearance &bars = NavigationBar::appearance();
    bars.barTintColor = AppStyle::brand();
    bars.tintColor = AppStyle::color(AppStyle::kWhite);
    bars.titleColor = AppStyle::color(AppStyle::kWhite);
    bars.backButtonTitleHidden = true;
}

QString AppDelegate::documentFilePath(const QString &fileName)
{
    return QDir(PrivateStorage::dataFolder()).filePath(fileName);
}

void AppDelegate::initDataBase()
{
    // A file the store cannot keep messages in (damaged, of another shape, read-only) would lose
    // every message pushed from then on: it is looked at before the store first uses it.
    FmdbormShareApi::shareApi()->initDatabaseWithPath(documentFilePath(kDatabaseFileName), [](const QString &path) {
        StoreFileCheck::setAsideIfUnusable(path, {&MessageDto::staticMetaObject});
    });
}

void AppDelegate::initBmkMap()
{
    LocationSettings location;
    location.servicesEnabled = LocationSettings::parseEnabled(m_config.locationServices);
    if (!m_config.location.isEmpty() && !LocationSettings::parsePosition(m_config.location, &location.position))
        qWarning().noquote() << "location setting ignored, not \"lat,lng\":" << m_config.location;
    location.nmeaLogFile = m_config.locationNmeaLog;
    LocationService::setSettings(location);

    m_mapManager = new MapManager(this);
    if (!m_mapManager->start(m_config.mapAccessKey, this)) {
        qDebug("manager start failed!");
        return;
    }
    qDebug("manager start success!");
    BaiduMapUtil::shareInstance()->startLocationUpdate();
}

void AppDelegate::onGetNetworkState(int error)
{
    if (error == 0)
        qDebug("联网成功");
    else
        qDebug("onGetNetworkState %d", error);
}

void AppDelegate::onGetPermissionState(int error)
{
    if (error == 0)
        qDebug("授权成功");
    else
        qDebug("onGetPermissionState %d", error);
}

void AppDelegate::initJpush(const QVariantMap &launchOptions)
{
    auto *push = new SsePushClient(m_config.pushServerUrl, this);
    // The push server binds an alias only for the signed-in user it belongs to.
    push->setSignSource([] { return UserInfoCache::shareApi()->loginSign(); });
    m_push = push;
    m_push->setDeviceTokenHandler(
        [this](const QByteArray &token) { application_didRegisterForRemoteNotificationsWithDeviceToken(token); });
    m_push->setNotificationHandler([this](const QVariantMap &userInfo, ApplicationState state) {
        application_didReceiveRemoteNotification(userInfo, state);
    });
    m_push->setFetchNotificationHandler(
        [this](const QVariantMap &userInfo, ApplicationState state, PushService::FetchCompletion completion) {
            application_didReceiveRemoteNotification_fetchCompletionHandler(userInfo, state, completion);
        });
    m_push->registerForRemoteNotificationTypes(PushNotificationType::Alert | PushNotificationType::Badge
                                               | PushNotificationType::Sound);
    m_push->setupWithOptions(launchOptions);
}

DesktopNotifier *AppDelegate::notifier()
{
    if (!m_notifier)
        m_notifier = new DesktopNotifier(QDBusConnection::sessionBus(), this);
    return m_notifier;
}

void AppDelegate::followApplicationState()
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application)
        return;
    // Coming to the front is what the desktop has in place of leaving the background.
    connect(application, &QGuiApplication::applicationStateChanged, this,
            [this, previous = QGuiApplication::applicationState()](Qt::ApplicationState state) mutable {
                if (state == Qt::ApplicationActive && previous != Qt::ApplicationActive)
                    applicationWillEnterForeground();
                previous = state;
            });
}

void AppDelegate::applicationWillEnterForeground()
{
    if (m_push)
        m_push->setApplicationIconBadgeNumber(0);
}

void AppDelegate::application_didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken)
{
    // The token addresses this device's notifications: it never goes to the log.
    qDebug("device token registered");
    m_push->registerDeviceToken(deviceToken);
}

void AppDelegate::application_didReceiveRemoteNotification(const QVariantMap &userInfo, ApplicationState state)
{
    m_push->handleRemoteNotification(userInfo);
    recivePushMsg(userInfo, state);
    m_push->setApplicationIconBadgeNumber(0);
}

void AppDelegate::application_didReceiveRemoteNotification_fetchCompletionHandler(
    const QVariantMap &userInfo, ApplicationState state, const PushService::FetchCompletion &completion)
{
    m_push->handleRemoteNotification(userInfo);
    if (completion)
        completion(BackgroundFetchResult::NewData);
    recivePushMsg(userInfo, state);
}

void AppDelegate::recivePushMsg(const QVariantMap &userInfo, ApplicationState state)
{
    m_pushRouter->route(userInfo, state);
}

void AppDelegate::showPushedOrder(const OrderModel &order)
{
    ViewController *detail = orderDetailViewController(order);
    if (!detail)
        return;
    detail->setParent(this);
    // A launch by a notification leaves the first screens a moment to settle.
    const double delay = m_isLaunchFromIcon ? 0.0 : kLaunchedByPushDelaySeconds;
    QPointer<ViewController> screen(detail);
    MainQueue::after(delay, this, [this, screen] {
        if (screen)
            presentOverTop(screen, [this] { m_isLaunchFromIcon = true; });
    });
}

void AppDelegate::announceMessage(std::unique_ptr<MessageDto> message)
{
    const QString title = message->title;
    const QString text = message->msg;
    const bool stored = message->id.isValid();
    auto kept = std::make_shared<std::unique_ptr<MessageDto>>(std::move(message));
    const auto open = [this, kept] {
        if (ViewController *detail = messageDetailViewController(std::move(*kept)))
            presentOverTop(detail);
    };
    // Without a notification service a stored message waits in the list; one the store refused
    // has no list to wait in, so it is shown at once.
    std::function<void()> notShown;
    if (!stored)
        notShown = open;
    notifier()->notify(
        title, text,
        [this, open] {
            // As a tap on the phone does, the tap on the banner brings the application to the front.
            if (m_window && m_window->widget()) {
                m_window->widget()->raise();
                m_window->widget()->activateWindow();
            }
            open();
        },
        notShown);
}

void AppDelegate::presentOverTop(ViewController *screen, std::function<void()> completion)
{
    ViewController *top = appRootViewController();
    if (!top) {
        delete screen;
        return;
    }
    auto *navigation = new NavigationController(screen);
    screen->setParent(navigation);
    top->presentViewController(navigation, true, std::move(completion));
}

ViewController *AppDelegate::messageDetailViewController(std::unique_ptr<MessageDto> message)
{
    // A stored message deleted from the list meanwhile is gone; one the store refused is shown
    // as it came.
    if (!message || (message->id.isValid() && !MessageDetailViewController::isStored(message.get())))
        return nullptr;
    auto *detail = new MessageDetailViewController;
    detail->setIsFromNotification(true);
    detail->setMessageDto(std::move(message));
    return detail;
}

ViewController *AppDelegate::orderDetailViewController(const OrderModel &order)
{
    auto *detail = new OrderDetailViewController;
    detail->setOrderModel(order);
    detail->setIsFromNotification(true);
    return detail;
}

ViewController *AppDelegate::appRootViewController() const
{
    return m_window ? m_window->topmostViewController() : nullptr;
}

void AppDelegate::showLoginViewController()
{
    if (!m_window || !m_window->rootViewController())
        return;
    ViewController *root = m_window->rootViewController();
    root->dismissViewController(false);
    root->presentViewController(new NavigationController(new LoginViewController), true);
}

void AppDelegate::exitApplication(QWidget *view)
{
    QPointer<AppDelegate> self(this);
    auto finished = [self] {
        if (self)
            self->animationFinished_finished_context(kExitAnimationName, true);
    };
    QWidget *flipped = view && view->parentWidget() ? view->parentWidget() : view;
    if (!flipped) {
        MainQueue::after(kExitFlipSeconds, this, finished);
        return;
    }
    // A flip from the left: the view turns edge-on, then comes round again.
    FlipView::flip(flipped, flipped, flipped, kExitFlipSeconds / 2, finished);
}

void AppDelegate::animationFinished_finished_context(const QString &animationName, bool finished)
{
    Q_UNUSED(finished)
    if (animationName == kExitAnimationName)
        m_exitHandler(0);
}

#pragma once

#include "support/DevServerProcess.h"
#include "support/LogCapture.h"
#include "support/UiTest.h"

#include "core/net/AFNetworkingApi.h"
#include "core/session/UserInfoCache.h"
#include "core/store/FmdbormShareApi.h"
#include "core/store/MessageDto.h"
#include "core/ui/CommonViewController.h"
#include "core/wire/OrderModel.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RemoteImage.h"
#include "platform/ui/Window.h"
#include "shell/account/LoginViewController.h"
#include "shell/app/AppDelegate.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSettings>
#include <QUrlQuery>

#include <memory>

namespace ShellTest {

constexpr int kWaitMs = 15000;

// Remembers the text of every toast as it appears: toasts go again after 1.5 s (at once when
// animations run instantly), so a test reads them from here rather than from the screen.
class ToastRecorder : public QObject
{
public:
    ToastRecorder() { qApp->installEventFilter(this); }
    ~ToastRecorder() override { qApp->removeEventFilter(this); }
    QStringList texts;
    // The texts of those that showed the error picture.
    QStringList errors;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *hud = qobject_cast<ProgressHUD *>(watched);
                hud && hud->mode() != ProgressHUD::Mode::Indeterminate) {
                texts.append(hud->labelText());
                if (showsErrorPicture(hud))
                    errors.append(hud->labelText());
            }
        }
        return false;
    }

private:
    static bool showsErrorPicture(ProgressHUD *hud)
    {
        static const QImage error = Images::named(QStringLiteral("ic_error")).toImage();
        const auto *picture = qobject_cast<QLabel *>(hud->customView());
        return picture && !error.isNull() && picture->pixmap().toImage() == error;
    }
};

// The delegate with the two push detail screens stood in by plain screens the test can see.
class RecordingAppDelegate : public AppDelegate
{
public:
    using AppDelegate::AppDelegate;
    QList<QVariant> shownMessageIds;
    QStringList shownMessageTitles;
    QStringList shownOrderIds;
    int exitStatus = -1;
    // Set: a pushed message opens the application's own message detail screen.
    bool opensRealMessageDetail = false;

protected:
    ViewController *messageDetailViewController(std::unique_ptr<MessageDto> message) override
    {
        shownMessageIds.append(message->id);
        shownMessageTitles.append(message->title);
        if (opensRealMessageDetail)
            return AppDelegate::messageDetailViewController(std::move(message));
        auto *screen = new CommonViewController;
        screen->setIsFromNotification(true);
        screen->setTitle(QStringLiteral("message ") + message->title);
        return screen;
    }
    ViewController *orderDetailViewController(const OrderModel &order) override
    {
        shownOrderIds.append(order.orderId);
        auto *screen = new CommonViewController;
        screen->setIsFromNotification(true);
        screen->setTitle(QStringLiteral("order ") + order.orderId);
        return screen;
    }
};

// Everything a launch leaves behind in this process, gone: settings, the session cache, the
// HTTP client, the database and its file, open alerts.
inline void resetApplicationState()
{
    for (ButtonDialog *dialog : ButtonDialog::visibleDialogs())
        delete dialog;
    QSettings().clear();
    QSettings().sync();
    UserInfoCache::resetShareApi();
    AFNetworkingApi::resetForTesting();
    FmdbormShareApi::shareApi()->reset();
    QFile::remove(AppDelegate::documentFilePath(AppDelegate::kDatabaseFileName));
}

// Whether the window is ready for a picture: the work queued so far has run, no slide or fade
// in it is still moving and no remote picture is on its way.
[[nodiscard]] inline bool settledForPicture(QWidget *window)
{
    const auto moving = [window] {
        const auto animations = window->findChildren<QAbstractAnimation *>();
        const auto replies = RemoteImage::network()->findChildren<QNetworkReply *>();
        return std::any_of(animations.begin(), animations.end(),
                           [](QAbstractAnimation *a) { return a->state() == QAbstractAnimation::Running; })
               || std::any_of(replies.begin(), replies.end(), [](QNetworkReply *reply) { return reply->isRunning(); });
    };
    return UiTest::queuedWorkDone() && QTest::qWaitFor([&] { return !moving(); }, kWaitMs) && UiTest::queuedWorkDone();
}

// A picture of the window that holds `view`, as a person would see it, written to
// screens/NAME.png beside the test program; whether it was written.
inline bool savePicture(QWidget *view, const QString &name)
{
    // Every screen pictured is also one whose buttons a screen reader can name.
    EXPECT_EQ(UiTest::unnamedButtons(view->window()), QStringList()) << "on " << name.toStdString();
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/screens"));
    QDir().mkpath(folder.path());
    return view->window()->grab().save(folder.filePath(name + QStringLiteral(".png")));
}

// The stored push messages, oldest first.
inline std::vector<std::unique_ptr<MessageDto>> storedMessages()
{
    MessageDto query;
    query.queryWithWhereStr_orderBy(QString(), QStringLiteral(" id asc"));
    std::vector<std::unique_ptr<MessageDto>> messages;
    for (TTDatabaseModel *record : query.takeRecordArray())
        messages.emplace_back(static_cast<MessageDto *>(record));
    return messages;
}

inline QStringList alertMessages()
{
    QStringList messages;
    for (AlertView *alert : AlertView::visibleAlertViews())
        messages.append(alert->message());
    return messages;
}

inline AlertView *alertWithMessage(const QString &message)
{
    for (AlertView *alert : AlertView::visibleAlertViews()) {
        if (alert->message() == message)
            return alert;
    }
    return nullptr;
}

// The login screen at the root of the stack presented over the launch screen, if any.
inline LoginViewController *presentedLogin(const AppDelegate &delegate)
{
    ViewController *root = delegate.window() ? delegate.window()->rootViewController() : nullptr;
    for (ViewController *p = root ? root->presentedViewController() : nullptr; p; p = p->presentedViewController()) {
        if (auto *nav = qobject_cast<NavigationController *>(p); nav && !nav->viewControllers().isEmpty()) {
            if (auto *login = qobject_cast<LoginViewController *>(nav->viewControllers().first()))
                return login;
        }
    }
    return nullptr;
}

// The calls the server received with this apiName, each as its fields.
inline QList<QMap<QString, QString>> callsTo(DevServerProcess &server, const QString &apiName)
{
    QList<QMap<QString, QString>> calls;
    for (const QJsonValue &entry : server.requests()) {
        if (entry[QStringLiteral("apiName")].toString() != apiName)
            continue;
        QMap<QString, QString> fields;
        for (const QJsonValue &pair : entry[QStringLiteral("fields")].toArray())
            fields.insert(pair[0].toString(), pair[1].toString());
        calls.append(fields);
    }
    return calls;
}

// Counts the replies to one API call that have come back to the application since it was made
// (the application's client must exist by then): the marker a test waits for before it checks
// that a late answer changed nothing.
class RepliesTo
{
public:
    explicit RepliesTo(const QString &apiName)
    {
        QObject::connect(AFNetworkingApi::shareApi()->networkAccessManager(), &QNetworkAccessManager::finished,
                         &m_context, [this, apiName](QNetworkReply *reply) {
                             if (QUrlQuery(reply->url()).queryItemValue(QStringLiteral("apiName")) == apiName)
                                 ++m_count;
                         });
    }
    // Whether `count` replies have come back; their handlers have run by then.
    [[nodiscard]] bool waitFor(int count) const
    {
        return QTest::qWaitFor([&] { return m_count >= count; }, kWaitMs);
    }

private:
    QObject m_context;
    int m_count = 0;
};

// Each test launches the application afresh against a devserver of its own.
class AppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Animation::setTimeScale(0.0);
        resetApplicationState();
        ASSERT_TRUE(server.isRunning());
    }
    void TearDown() override
    {
        delegate.reset();
        resetApplicationState();
        Animation::setTimeScale(1.0);
    }

    AppConfig configFor(const QString &rootUrl) const
    {
        AppConfig config = AppConfig::shared();
        config.apiBaseUrl = QUrl(rootUrl + QStringLiteral("/zep/api"));
        config.pushServerUrl = QUrl(rootUrl);
        return config;
    }

    void launch(const QString &rootUrl = {}, const QVariantMap &options = {})
    {
        delegate = std::make_unique<RecordingAppDelegate>(configFor(rootUrl.isEmpty() ? server.rootUrl() : rootUrl));
        RecordingAppDelegate *d = delegate.get();
        delegate->setExitHandler([d](int status) { d->exitStatus = status; });
        delegate->application_didFinishLaunchingWithOptions(options);
    }

    // A later launch of the installation: the same settings and secrets, a new process state.
    void relaunch()
    {
        delegate.reset();
        for (ButtonDialog *dialog : ButtonDialog::visibleDialogs())
            delete dialog;
        UserInfoCache::resetShareApi();
        AFNetworkingApi::resetForTesting();
        launch();
    }

    static void markNotFirstUse()
    {
        UserInfoCache::shareApi()->setIsNotFirstUse(true);
        UserInfoCache::resetShareApi();
    }

    // Launches after the first use and waits for the login screen the version check leads to.
    LoginViewController *launchToLogin()
    {
        markNotFirstUse();
        launch();
        LoginViewController *login = nullptr;
        (void)QTest::qWaitFor([&] { return (login = presentedLogin(*delegate)) && login->isViewLoaded(); }, kWaitMs);
        return login;
    }

    static void fillIn(LoginViewController *login, const QString &name, const QString &password, bool agree)
    {
        login->loginNameTextField()->setText(name);
        login->passwordTextField()->setText(password);
        if (login->isProtocolSelected() != agree)
            QTest::mouseClick(login->protocolButton(), Qt::LeftButton);
    }

    // Signs in through the login screen and waits for the home container.
    void signInToHome(const QString &name)
    {
        LoginViewController *login = launchToLogin();
        ASSERT_TRUE(login);
        fillIn(login, name, QStringLiteral("123456"), true);
        QTest::mouseClick(login->loginButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return homeContainer() != nullptr; }, kWaitMs));
    }

    ViewController *homeContainer() const
    {
        LoginViewController *login = presentedLogin(*delegate);
        ViewController *nav = login ? login->navigationController() : nullptr;
        ViewController *home = nav ? nav->presentedViewController() : nullptr;
        return home && home->inherits("DrawerController") ? home : nullptr;
    }

    DevServerProcess server;
    std::unique_ptr<RecordingAppDelegate> delegate;
    ToastRecorder toasts;
};

} // namespace ShellTest

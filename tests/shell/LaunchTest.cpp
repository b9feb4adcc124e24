/*
 * Drives the application's launch against a test server: upgrade prompts, a server that cannot be
 * reached, a refused version reply, the window's name and icon, the welcome pages, and the map
 * service's start and state logging. LaunchTest adds lookups for what is presented over the launch
 * screen and waits for an alert or for the welcome screen. MapKeyCheck runs full launches with
 * different map keys. MapStateLog instead calls the map-state callbacks on a bare AppDelegate and
 * compares the single log line each writes. Expected texts are the strings the app shows, compared
 * exactly.
 */
#include "ShellTestSupport.h"

#include "support/FakeHttpServer.h"
#include "support/NamedCases.h"

#include "platform/ui/Images.h"
#include "platform/ui/PagingScrollView.h"
#include "platform/ui/UrlOpener.h"
#include "shell/app/WelcomeViewController.h"

#include <QGuiApplication>
#include <QTcpServer>

namespace {

using namespace ShellTest;

class LaunchTest : public AppTest
{
protected:
    ViewController *presentedOverLaunchScreen() const
    {
        // Goes through the window's root, the launch screen; null means nothing has been presented
        // over it yet.
        return delegate->window()->rootViewController()->presentedViewController();
    }
    AlertView *waitForAlert(const QString &message)
    {
        AlertView *alert = nullptr;
        (void)QTest::qWaitFor([&] { return (alert = alertWithMessage(message)) != nullptr; }, kWaitMs);
        return alert;
    }
    WelcomeViewController *waitForWelcome()
    {
        (void)QTest::qWaitFor([&] { return qobject_cast<WelcomeViewController *>(presentedOverLaunchScreen()); },
                              kWaitMs);
        // Casts again after the wait because the predicate's result is not kept; this cast yields
        // null if the welcome screen never came.
        return qobject_cast<WelcomeViewController *>(presentedOverLaunchScreen());
    }
};

TEST_F(LaunchTest, MandatoryUpdateOffersOnlyTheDownloadAndNoEntry)
{
    const QString link = server.rootUrl() + "/resource/app/download.htm";
    // minVersion and newVersion both 106 make the update mandatory, unlike the optional case
    // below, where minVersion 100 is under newVersion 105.
    ASSERT_TRUE(server.setUpgrade({{"minVersion", "106"},
                                   {"newVersion", "106"},
                                   {"pdtVersion", "1.0.6"},
                                   {"updateDesc", "请更新到新版本"},
                                   {"downLink", link}}));
    QList<QUrl> opened;
    // Records URLs instead of opening them so the download link can be checked; the handler is
    // cleared at the end because it is process-wide.
    UrlOpener::setHandler([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    launch();

    AlertView *prompt = waitForAlert("请更新到新版本");
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->title(), "版本更新");
    ASSERT_EQ(prompt->numberOfButtons(), 1);
    EXPECT_EQ(prompt->buttonTitleAtIndex(0), "前往");
    // Escape is sent to the window; afterwards the prompt must still show and nothing may have
    // been opened.
    QTest::keyClick(delegate->window()->widget(), Qt::Key_Escape);
    EXPECT_TRUE(alertWithMessage("请更新到新版本")) << "Esc is no way past a mandatory update";
    EXPECT_TRUE(opened.isEmpty());
    // Pressing the one button opens the link exactly once and leaves nothing over the launch
    // screen, so the launch does not go on to the entry.
    prompt->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(link)});
    EXPECT_EQ(presentedOverLaunchScreen(), nullptr);
    UrlOpener::setHandler({});
}

TEST_F(LaunchTest, WindowCarriesTheApplicationsNameAndIcon)
{
    launch();
    QWidget *window = delegate->window()->widget();
    EXPECT_EQ(window->windowTitle(), "员工用车");
    const QImage icon = window->windowIcon().pixmap(64).toImage();
    ASSERT_FALSE(icon.isNull());
    // Compares the window icon with the app_logo image by rendering both at 64 pixels.
    EXPECT_EQ(icon, Images::icon("app_logo").pixmap(64).toImage()) << "the launch emblem";
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "员工用车");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "staffride") << "matches staffride.desktop";
}

TEST_F(LaunchTest, DecliningTheOptionalUpdateGoesOnToTheEntry)
{
    ASSERT_TRUE(server.setUpgrade(
        {{"minVersion", "100"}, {"newVersion", "105"}, {"pdtVersion", "1.0.6"}, {"updateDesc", "有新版本"}}));
    launch();

    AlertView *prompt = waitForAlert("有新版本");
    ASSERT_TRUE(prompt);
    ASSERT_EQ(prompt->numberOfButtons(), 2);
    EXPECT_EQ(prompt->buttonTitleAtIndex(0), "取消");
    // While the optional prompt shows, nothing has been presented; the welcome screen comes only
    // after the cancel button.
    EXPECT_EQ(presentedOverLaunchScreen(), nullptr);
    prompt->dismissWithClickedButtonIndex(0, false);
    EXPECT_TRUE(waitForWelcome());
}

TEST_F(LaunchTest, ServerDownEndsTheProcessAfterTheNotice)
{
    // Listening on a port the system picks and closing it again gives a local port with nobody
    // listening, so the launch's connection fails.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString deadServer = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    launch(deadServer);

    AlertView *notice = waitForAlert("连接失败,请重试");
    ASSERT_TRUE(notice);
    EXPECT_EQ(toasts.texts, QStringList{"网络请求失败"});
    // -1 means no exit has been asked for yet; the exit, with status 0, comes only once the notice
    // is dismissed.
    EXPECT_EQ(delegate->exitStatus, -1);
    notice->dismissWithClickedButtonIndex(0, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return delegate->exitStatus == 0; }, kWaitMs));
}

TEST_F(LaunchTest, RefusedVersionReplyShowsItsToastAndStays)
{
    FakeHttpServer fake;
    // A reply with a non-success code and an empty upgrade object; the launch shows one toast and
    // stops, with no alert and nothing presented.
    fake.respondWith(R"({"code":"9999","desc":"服务器错误","commParam":{},"retData":{"upgrade":{}}})");
    launch(fake.url());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.texts.isEmpty(); }, kWaitMs));
    EXPECT_EQ(toasts.texts, QStringList{"返回值错误,未知错误"});
    EXPECT_TRUE(alertMessages().isEmpty());
    EXPECT_EQ(presentedOverLaunchScreen(), nullptr);
}

// One launch per case: the map access key, the log line its start must write, and whether the map
// service then reports its states.
struct MapKeyCase
{
    std::string name;
    const char *key;
    const char *line;
    bool started;
};

// Prints only the name, so failure output shows the case name and not the raw key bytes.
void PrintTo(const MapKeyCase &c, std::ostream *out)
{
    *out << c.name;
}

class MapKeyCheck : public LaunchTest, public ::testing::WithParamInterface<MapKeyCase>
{};

TEST_P(MapKeyCheck, IsLoggedAndTheLaunchGoesOn)
{
    LogCapture logs;
    AppConfig config = configFor(server.rootUrl());
    // The key is read as UTF-8, so the last case's key ends in a character outside ASCII, as its
    // name says.
    config.mapAccessKey = QString::fromUtf8(GetParam().key);
    delegate = std::make_unique<RecordingAppDelegate>(config);
    ASSERT_TRUE(delegate->application_didFinishLaunchingWithOptions({}));
    EXPECT_TRUE(logs.contains(QString::fromLatin1(GetParam().line))) << logs.all().toStdString();
    // A map service that failed to start must not stop the launch; the welcome screen still comes.
    EXPECT_TRUE(waitForWelcome());
    // A started map service reports its network and permission states once each, after the
    // start; one that did not start reports nothing.
    const QStringList lines = logs.lines();
    const QStringList states{QStringLiteral("联网成功"), QStringLiteral("授权成功")};
    for (const QString &state : states)
        EXPECT_EQ(lines.count(state), GetParam().started ? 1 : 0) << state.toStdString();
    if (GetParam().started) {
        // indexOf gives the first occurrence; since each state appears exactly once, these checks
        // fix the order start line, network state, permission state.
        EXPECT_LT(lines.indexOf(QString::fromLatin1(GetParam().line)), lines.indexOf(states.first()));
        EXPECT_LT(lines.indexOf(states.first()), lines.indexOf(states.last()));
    }
}

INSTANTIATE_TEST_SUITE_P(LaunchTest, MapKeyCheck,
                         ::testing::Values(MapKeyCase{"WellFormedKey", "Zk7Qm2Rt9Lx4Vb8Nc3Hs6Pw1",
                                                      "manager start success!", true},
                                           MapKeyCase{"MalformedKey", "not-a-key", "manager start failed!", false},
                                           MapKeyCase{"LetterOutsideAscii", "Zk7Qm2Rt9Lx4Vb8Nc3Hs6Pw\xc3\xa9",
                                                      "manager start failed!", false}),
                         NamedCases::ByName());

struct MapStateCase
{
    std::string name;
    // Pointer to the AppDelegate member that receives the state, so one test body covers both
    // callbacks.
    void (AppDelegate::*callback)(int);
    int error;
    QString line;
};

void PrintTo(const MapStateCase &c, std::ostream *out)
{
    *out << c.name;
}

class MapStateLog : public ::testing::TestWithParam<MapStateCase>
{};

TEST_P(MapStateLog, SaysWhatTheMapServiceReported)
{
    AppDelegate app;
    LogCapture logs;
    (app.*GetParam().callback)(GetParam().error);
    EXPECT_EQ(logs.lines(), QStringList{GetParam().line});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapStateLog,
    ::testing::Values(MapStateCase{"NetworkReached", &AppDelegate::onGetNetworkState, 0, QStringLiteral("联网成功")},
                      MapStateCase{"NetworkError", &AppDelegate::onGetNetworkState, 2,
                                   QStringLiteral("onGetNetworkState 2")},
                      MapStateCase{"KeyAccepted", &AppDelegate::onGetPermissionState, 0, QStringLiteral("授权成功")},
                      MapStateCase{"KeyRefused", &AppDelegate::onGetPermissionState, -300,
                                   QStringLiteral("onGetPermissionState -300")}),
    NamedCases::ByName());

TEST_F(LaunchTest, WelcomePagesOnceThenStraightToLogin)
{
    launch();
    WelcomeViewController *welcome = waitForWelcome();
    ASSERT_TRUE(welcome);
    QWidget *window = delegate->window()->widget();
    EXPECT_EQ(welcome->highlightedDot(), 0);

    // Each drag from x 280 to x 40 at the same height is a right-to-left swipe that moves forward
    // one page.
    const QPoint right(280, 300), left(40, 300);
    UiTest::drag(window, right, left);
    EXPECT_EQ(welcome->highlightedDot(), 1);
    UiTest::drag(window, right, left);
    EXPECT_EQ(welcome->highlightedDot(), 2);
    // After two swipes the scroll view is on page 2, so its offset is two window widths.
    EXPECT_EQ(welcome->imageScrollView()->contentOffsetX(), 2 * Window::kWidth);
    // Swiping back to the first page lights the first dot again.
    UiTest::drag(window, left, right);
    UiTest::drag(window, left, right);
    EXPECT_EQ(welcome->highlightedDot(), 0);

    // Jumps straight to the last page, where the start button is tapped.
    welcome->imageScrollView()->setCurrentPage(2);
    QPushButton *start = welcome->startButton();
    EXPECT_EQ(start->text(), "立即体验");
    UiTest::tap(window, start->mapTo(window, start->rect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return presentedLogin(*delegate) != nullptr; }, kWaitMs));
    // On first use the login is presented from the welcome screen.
    EXPECT_EQ(presentedLogin(*delegate)->navigationController()->presentingViewController(), welcome);

    // The welcome pages have now been seen, so after a relaunch the login is presented straight
    // from the root launch screen.
    relaunch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return presentedLogin(*delegate) != nullptr; }, kWaitMs));
    EXPECT_EQ(presentedLogin(*delegate)->navigationController()->presentingViewController(),
              delegate->window()->rootViewController());
}

} // namespace

/*
 * Exercises the login screen end to end against test servers: client-side checks that stop a press
 * before any request, keyboard handling and focus, the agreement tick box and page, and which
 * libraries are mapped at each stage. It also covers how refusals, empty replies and transport
 * failures are reported, where the sign and password are kept, onward routes for new devices,
 * first logins and other refusal codes, and how a lost sign-in returns to a single login. Most
 * tests start from launchToLogin or signInToHome and read results from the toast recorder, visible
 * alerts, the server's recorded calls and the user cache. The last test posts a raw login form to
 * a development server to check it is accepted only once.
 */
#include "ShellTestSupport.h"

#include "support/FakeHttpServer.h"
#include "support/KeyWalk.h"
#include "support/NamedCases.h"

#include "core/api/LoadingDto.h"
#include "core/api/OrderDto.h"
#include "core/net/AppUtil.h"
#include "core/session/SecretStore.h"
#include "core/ui/AppStyle.h"
#include "core/ui/AppTheme.h"
#include "core/ui/CommonWebviewController.h"
#include "core/ui/FocusRing.h"
#include "core/util/JoDes.h"
#include "core/util/NSString_md5.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/WebView.h"
#include "shell/account/ChangePasswordViewController.h"
#include "shell/app/LoadingViewController.h"

#include <QJsonDocument>
#include <QSignalSpy>

namespace {

using namespace ShellTest;
using Route = LoginViewController::Route;

class LoginTest : public AppTest
{
protected:
    // Clicks the real button widget, so the same handler runs as for a user's tap.
    void pressLogin(LoginViewController *login) { QTest::mouseClick(login->loginButton(), Qt::LeftButton); }
};

TEST_F(LoginTest, ChecksStopThePressBeforeAnyRequest)
{
    const struct
    {
        const char *name;
        const char *password;
        bool agree;
        const char *notice;
    } cases[] = {
        {"", "", true, "请输入手机号或员工号"},
        {"13800000001", "", true, "请输入密码"},
        {"13800000001", "123456", false, "您还没有同意《澜栎川信息平台服务协议》"},
    };
    // A tap on "登录", or Return in the password field as the keyboard's "Go" key.
    const std::function<void(LoginViewController *)> presses[] = {
        [this](LoginViewController *login) { pressLogin(login); },
        [](LoginViewController *login) {
            login->passwordTextField()->setFocus();
            QTest::keyClick(login->passwordTextField(), Qt::Key_Return);
        },
    };
    LoginViewController *login = launchToLogin();
    ASSERT_TRUE(login);
    // The key presses that follow depend on this window being active; the test stops here if it
    // cannot be.
    ASSERT_TRUE(KeyWalk::activate(login->view()->window()));
    // Forgets the requests made while reaching the login, so the final check sees only what the
    // presses caused.
    ASSERT_TRUE(server.clearRequests());
    for (const auto &press : presses) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.notice);
            // Each case fills the form afresh with its own values, whatever the previous case
            // left.
            fillIn(login, c.name, c.password, c.agree);
            press(login);
            // Exactly one notice, with this case's text, must show; the cases prove the checks
            // stop at the first failing field in the order name, password, agreement.
            EXPECT_EQ(alertMessages(), QStringList{QString::fromUtf8(c.notice)});
            // Notices are dismissed before the next case; otherwise their messages would be
            // counted with the next one.
            for (ButtonDialog *dialog : ButtonDialog::visibleDialogs())
                dialog->dismissWithClickedButtonIndex(0, false);
        }
    }
    // None of the six presses, three cases with two kinds of press, may reach the login API.
    EXPECT_TRUE(callsTo(server, "mc.user.login").isEmpty());
}

// A notice holds the keyboard: the Return that raised it from the password field, pressed again,
// reaches the form under it no more and opens no second notice; Tab stays on the notice's one
// button, Space presses it, and the focus is back in the form.
TEST_F(LoginTest, ANoticeKeepsTheKeysFromTheFormUnderIt)
{
    LoginViewController *login = launchToLogin();
    ASSERT_TRUE(login);
    ASSERT_TRUE(KeyWalk::activate(login->view()->window()));
    fillIn(login, "", "", true);
    login->passwordTextField()->setFocus();
    // Return goes to whatever has focus, following the focus as a keyboard would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(alertMessages(), QStringList{"请输入手机号或员工号"});
    AlertView *notice = AlertView::visibleAlertViews().first();
    // Three more Returns to whatever has focus, then one aimed at the password field itself; the
    // message list must still hold only the first notice.
    for (int press = 0; press < 3; ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(login->passwordTextField(), Qt::Key_Return);
    EXPECT_EQ(alertMessages(), QStringList{"请输入手机号或员工号"});

    // The notice has one button, so Tab lands on it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), notice->buttonAtIndex(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return AlertView::visibleAlertViews().isEmpty(); }, kWaitMs));
    EXPECT_TRUE(login->view()->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(LoginTest, ReturnMovesFromTheNameToThePasswordAndSignsInFromThere)
{
    LoginViewController *login = launchToLogin();
    ASSERT_TRUE(login);
    ASSERT_TRUE(KeyWalk::activate(login->view()->window()));
    fillIn(login, "13800000001", "123456", true);
    login->loginNameTextField()->setFocus();
    QTest::keyClick(login->loginNameTextField(), Qt::Key_Return);
    EXPECT_TRUE(login->passwordTextField()->hasFocus());
    EXPECT_TRUE(callsTo(server, "mc.user.login").isEmpty());

    // The keypad Enter carries KeypadModifier and must sign in just as Return would.
    QTest::keyClick(login->passwordTextField(), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return homeContainer() != nullptr; }, kWaitMs));
    EXPECT_EQ(callsTo(server, "mc.user.login").size(), 1);
}

TEST_F(LoginTest, TabWalksTheFormAsItReadsAndTheButtonsShowTheirFocus)
{
    LoginViewController *login = launchToLogin();
    ASSERT_TRUE(login);
    QWidget *window = login->view()->window();
    ASSERT_TRUE(KeyWalk::activate(window));
    // Checks the whole Tab order against the widgets' on-screen order before the focus rings are
    // checked one by one.
    KeyWalk::expectTabWalksInVisualOrder(window);

    login->passwordTextField()->setFocus();
    // From the password field Tab reaches the tick box first; the loop then expects the tick box,
    // the agreement name, the login button and the forgotten-password button in that order, each
    // with a visible focus ring.
    QTest::keyClick(login->passwordTextField(), Qt::Key_Tab);
    EXPECT_TRUE(login->protocolButton()->hasFocus());
    for (QAbstractButton *button :
         {static_cast<QAbstractButton *>(login->protocolButton()),
          static_cast<QAbstractButton *>(login->protocolLabel()), static_cast<QAbstractButton *>(login->loginButton()),
          static_cast<QAbstractButton *>(login->forgotPasswordButton())}) {
        // Names the button in failure output by its accessible name, or by its text when it has
        // none.
        SCOPED_TRACE(button->accessibleName().isEmpty() ? button->text().toStdString()
                                                        : button->accessibleName().toStdString());
        ASSERT_TRUE(button->hasFocus());
        ASSERT_NE(FocusRing::ringOf(button), nullptr);
        EXPECT_TRUE(FocusRing::ringOf(button)->isVisible());
        if (button == login->loginButton())
            savePicture(window, QStringLiteral("login-tab-focus"));
        QTest::keyClick(button, Qt::Key_Tab);
    }
}

TEST_F(LoginTest, TickBoxTogglesAndTheAgreementNameOpensItsPage)
{
    LoginViewController *login = launchToLogin();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->title(), "用户登录");
    EXPECT_FALSE(login->isProtocolSelected());
    QTest::mouseClick(login->protocolButton(), Qt::LeftButton);
    EXPECT_TRUE(login->isProtocolSelected());
    QTest::mouseClick(login->protocolButton(), Qt::LeftButton);
    EXPECT_FALSE(login->isProtocolSelected());

    // The agreement name pushes a web page onto the login's navigation stack.
    QTest::mouseClick(login->protocolLabel(), Qt::LeftButton);
    auto *page = qobject_cast<CommonWebviewController *>(login->navigationController()->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "用户协议");
    // The expected URL is read from the shared config, so the check does not depend on its value.
    EXPECT_EQ(page->url(), AppConfig::shared().agreementUrl.toString());
}

// Whether this process has the library mapped (each test runs in a process of its own).
bool mapped(const char *library)
{
    // Reads this process's memory map from procfs; if it cannot be opened the check reports the
    // library as not mapped.
    QFile maps("/proc/self/maps");
    // contains matches a substring, so a bare library name matches any versioned file name.
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

bool webEngineMapped()
{
    return mapped("libQt6WebEngineCore");
}

TEST_F(LoginTest, StartToTheLoginLoadsNoSvgSupport)
{
    LoginViewController *login = launchToLogin();
    ASSERT_TRUE(login);
    // Waits until the view can be rendered to a pixmap, so whatever painting it needs has been
    // loaded before the check.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !login->view()->grab().isNull(); }, kWaitMs));
    EXPECT_FALSE(mapped("libqsvg"));
}

TEST_F(LoginTest, TheLaunchScreenIsDrawnWithoutTheSheetWhichComesWithTheLogin)
{
    markNotFirstUse();
    launch();
    // The launch screen is up and takes no roles: the application's sheet has not been read.
    ASSERT_TRUE(delegate->window() && delegate->window()->widget()->isVisible());
    // An empty application style sheet shows the theme has not been applied while the launch
    // screen is up.
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    LoginViewController *login = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (login = presentedLogin(*delegate)) && login->isViewLoaded(); }, kWaitMs));
    // Once the login's view has loaded, the theme is applied and the login button's text takes the
    // theme's white.
    EXPECT_EQ(qApp->styleSheet(), AppTheme::styleSheet());
    // ensurePolished applies the style to the button now, so its palette reflects the sheet before
    // it is read.
    login->loginButton()->ensurePolished();
    EXPECT_EQ(login->loginButton()->palette().color(QPalette::ButtonText), AppStyle::color(AppStyle::kWhite));
}

TEST_F(LoginTest, FirstStartToTheLoginOpensNoSecretStore)
{
    // Nobody has signed in here yet: there is no sign to read, and the push channel waits for one.
    LoginViewController *login = launchToLogin();
    ASSERT_TRUE(login);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !login->view()->grab().isNull(); }, kWaitMs));
    EXPECT_FALSE(mapped("libsecret"));
}

TEST_F(LoginTest, LibcryptoIsLoadedOnlyByTheFirstSalaryCipher)
{
    ASSERT_TRUE(launchToLogin());
    // Nothing on the way to the login uses the cipher, so the crypto library must not be mapped
    // yet.
    EXPECT_FALSE(mapped("libcrypto.so"));
    // Enciphered with `openssl enc -des-cbc`, key and IV "12345678", "/" written "@@".
    EXPECT_EQ(JoDes::decode_key("0pIKSe@@I2yEOhv88laHi0ymSCeNJRRIduPp64EzCaT4=", "12345678"),
              QString::fromUtf8("<p>基本工资 5000</p>"));
    // The decode itself brings the library in.
    EXPECT_TRUE(mapped("libcrypto.so"));
}

TEST_F(LoginTest, WebEngineIsMappedOnlyOnceAWebPageOpens)
{
    LoginViewController *login = launchToLogin();
    ASSERT_TRUE(login);
    // The login shows no web page, so the web engine library is still absent.
    EXPECT_FALSE(webEngineMapped());

    auto *page = new CommonWebviewController;
    page->setTitle("用户协议");
    page->setUrl(server.rootUrl() + "/resource/QUNDE.htm");
    login->navigationController()->pushViewController(page, false);
    ASSERT_TRUE(page->webView());
    // Waits for the page's loadFinished signal, failing after kWaitMs.
    QSignalSpy loaded(page->webView(), &WebView::loadFinished);
    EXPECT_TRUE(loaded.wait(kWaitMs));
    EXPECT_EQ(page->webView()->url(), QUrl(server.rootUrl() + "/resource/QUNDE.htm"));
    EXPECT_TRUE(webEngineMapped());
}

TEST_F(LoginTest, RefusalShowsCodeAndTextAndBlanksAreSentAsTyped)
{
    LoginViewController *login = launchToLogin();
    ASSERT_TRUE(login);
    // Single spaces pass the client-side emptiness checks, so the request goes out and the server
    // refuses it.
    fillIn(login, " ", " ", true);
    pressLogin(login);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.texts.isEmpty(); }, kWaitMs));
    // The refusal toast is the server's code, then " : ", then its text.
    EXPECT_TRUE(toasts.texts.first().startsWith("0102 : ")) << toasts.texts.first().toStdString();
    // mid(0, 1) is the first text alone, so the refusal must be the one and only error toast.
    EXPECT_EQ(toasts.errors, toasts.texts.mid(0, 1));
    const auto calls = callsTo(server, "mc.user.login");
    ASSERT_EQ(calls.size(), 1);
    // The name reaches the server untrimmed.
    EXPECT_EQ(calls.first().value("loginName"), " ");
    EXPECT_EQ(homeContainer(), nullptr);
}

TEST_F(LoginTest, AReplyWithoutItsFieldsSaysTheServerFailedNotAnEmptyRefusal)
{
    LoginViewController *login = launchToLogin();
    ASSERT_TRUE(login);
    // The next login reply is made empty, which must be reported as a server failure, not as a
    // refusal without text.
    ASSERT_TRUE(server.failNext("mc.user.login", "empty"));
    fillIn(login, "13800000001", "123456", true);
    pressLogin(login);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.texts.isEmpty(); }, kWaitMs));
    EXPECT_EQ(toasts.texts, QStringList{"服务器连接失败"});
    EXPECT_EQ(toasts.errors, toasts.texts);
    EXPECT_EQ(homeContainer(), nullptr);
}

TEST_F(LoginTest, TransportFailureKeepsTheTexts)
{
    LoginViewController *login = launchToLogin();
    ASSERT_TRUE(login);
    ASSERT_TRUE(server.failNext("mc.user.login", "http500"));
    fillIn(login, "13800000001", "123456", true);
    pressLogin(login);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.texts.isEmpty(); }, kWaitMs));
    EXPECT_EQ(toasts.texts, QStringList{"服务器连接失败"});
    // Both fields keep what was typed after the failure.
    EXPECT_EQ(login->loginNameTextField()->text(), "13800000001");
    EXPECT_EQ(login->passwordTextField()->text(), "123456");
    EXPECT_EQ(homeContainer(), nullptr);
}

TEST_F(LoginTest, GoodLoginReachesHomeWithTheSignOnlyInTheSecretStore)
{
    ASSERT_NO_FATAL_FAILURE(signInToHome("13800000001"));
    EXPECT_TRUE(toasts.texts.contains("登录成功"));

    auto *drawer = qobject_cast<DrawerController *>(homeContainer());
    ASSERT_TRUE(drawer);
    // The home's drawer shape: a left menu up to 180 wide, opened and closed by every gesture, and
    // a navigation controller in the centre.
    EXPECT_EQ(drawer->maximumLeftDrawerWidth(), 180);
    EXPECT_EQ(drawer->openDrawerGestureModeMask(), DrawerController::OpenAll);
    EXPECT_EQ(drawer->closeDrawerGestureModeMask(), DrawerController::CloseAll);
    EXPECT_TRUE(qobject_cast<NavigationController *>(drawer->centerViewController()));
    EXPECT_TRUE(drawer->leftDrawerViewController());

    UserInfoCache *cache = UserInfoCache::shareApi();
    const QString sign = cache->loginSign();
    ASSERT_FALSE(sign.isEmpty());
    EXPECT_EQ(cache->userAccount(), "13800000001");
    ASSERT_TRUE(cache->mcUserModel());
    EXPECT_EQ(cache->mcUserModel()->staffNo, "S0001");

    SecretStore secrets(AppConfig::shared().keychainService);
    // read returns an optional, so a missing entry compares unequal to the expected value.
    EXPECT_EQ(secrets.read("INFO_LOGIN_SIGN"), std::optional<QString>(sign));
    EXPECT_EQ(secrets.read("INFO_USER_PASSWORD"), std::optional<QString>("123456"));

    // sync writes QSettings to its file so the read below sees what the app stored; the account
    // may be there, but the sign and the password must not be.
    QSettings settings;
    settings.sync();
    QFile file(settings.fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("13800000001"));
    EXPECT_FALSE(text.contains(sign.toUtf8()));
    EXPECT_FALSE(text.contains("123456"));
}

TEST_F(LoginTest, NewDeviceAndFirstLoginAreRoutedOnward)
{
    // Another device signed in first, so this one is new to the account.
    ASSERT_FALSE(server.signIn("13800000003", "123456", "OTHERDEV1").isEmpty());
    const struct
    {
        const char *account;
        Route route;
        bool signedIn;
    } cases[] = {
        {"13800000003", Route::SafeConfirm, false},
        {"13800000002", Route::ChangePassword, true},
    };
    LoginViewController *login = launchToLogin();
    ASSERT_TRUE(login);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.account);
        // A fresh spy each round counts only this case's routes.
        QSignalSpy routes(login, &LoginViewController::routed);
        fillIn(login, c.account, "123456", true);
        pressLogin(login);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !routes.isEmpty(); }, kWaitMs));
        EXPECT_EQ(routes.size(), 1);
        // The route arrives as the signal's first argument and is read back as a Route.
        EXPECT_EQ(routes.first().first().value<Route>(), c.route);
        EXPECT_EQ(homeContainer(), nullptr);
        // The first login is signed in before the password change; the new device is not.
        EXPECT_EQ(UserInfoCache::shareApi()->userAccount() == c.account, c.signedIn);
        // Returns to the login for the next case, dropping whatever screen the route pushed.
        login->navigationController()->popToRootViewController(false);
    }
    ASSERT_TRUE(UserInfoCache::shareApi()->mcUserModel());
    // After the loop the cached user is the first-login account, whose model marks isFirstLogin as
    // "1".
    EXPECT_EQ(UserInfoCache::shareApi()->mcUserModel()->isFirstLogin, "1");
}

struct RefusalCase
{
    std::string name;
    const char *code;
    const char *needCheckcode;
    std::optional<Route> route;
    const char *toast;
};

void PrintTo(const RefusalCase &c, std::ostream *out)
{
    *out << c.name;
}

class OtherRefusals : public LoginTest, public ::testing::WithParamInterface<RefusalCase>
{};

TEST_P(OtherRefusals, RouteByTheirCheckcodeFlag)
{
    const RefusalCase &c = GetParam();
    // A login reply carrying the case's code and needCheckcode flag; the desc is the same for
    // every case.
    const QByteArray loginReply =
        QStringLiteral(R"({"code":"%1","desc":"请重置密码","commParam":{},"retData":{"needCheckcode":"%2"}})")
            .arg(c.code, c.needCheckcode)
            .toUtf8();
    FakeHttpServer fake;
    // Answers login calls with that reply and every other request with a successful empty upgrade,
    // so the launch reaches the login.
    fake.setHandler([&](const FakeHttpServer::Request &request) {
        FakeHttpServer::Response response;
        response.body = request.target.contains("mc.user.login")
                            ? loginReply
                            : R"({"code":"0000","desc":"","commParam":{},"retData":{"upgrade":{}}})";
        return response;
    });
    markNotFirstUse();
    launch(fake.url());
    ASSERT_TRUE(QTest::qWaitFor([&] { return presentedLogin(*delegate) != nullptr; }, kWaitMs));
    LoginViewController *login = presentedLogin(*delegate);
    // Drops the launch's toasts so only those from the login reply are compared.
    toasts.texts.clear();
    QSignalSpy routes(login, &LoginViewController::routed);
    // Counting first lets the wait below tell the login request apart from the launch's requests.
    const qsizetype before = fake.requests().size();
    fillIn(login, "13800000001", "123456", true);
    pressLogin(login);
    // The loading indicator goes when the reply has been handled.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return fake.requests().size() > before && ProgressHUD::allHUDsForView(login->view()).isEmpty(); },
        kWaitMs));
    // 0103 with the flag set and 0102 show "code : desc"; 0101 without the flag shows no toast.
    EXPECT_EQ(toasts.texts, c.toast ? QStringList{QString::fromUtf8(c.toast)} : QStringList{});
    // Only the case with the flag set routes, to ForgotPassword, and then a
    // ChangePasswordViewController is on top.
    ASSERT_EQ(routes.size(), c.route ? 1 : 0);
    if (c.route) {
        EXPECT_EQ(routes.first().first().value<Route>(), *c.route);
        EXPECT_TRUE(qobject_cast<ChangePasswordViewController *>(login->navigationController()->topViewController()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    LoginTest, OtherRefusals,
    ::testing::Values(RefusalCase{"ResetWithCheckcode", "0103", "1", Route::ForgotPassword, "0103 : 请重置密码"},
                      RefusalCase{"ResetWithoutCheckcode", "0102", "0", std::nullopt, "0102 : 请重置密码"},
                      RefusalCase{"CheckcodeCodeWithoutTheFlag", "0101", "0", std::nullopt, nullptr}),
    NamedCases::ByName());

// Counts the version checks that have come back.
class FinishCounter : public QObject, public TTModelDelegate
{
public:
    // Incremented once for each finished load of the model this object is added to as a delegate.
    int finished = 0;
    void modelDidFinishLoad(TTModel *) override { ++finished; }
};

TEST_F(LoginTest, LostSignInBringsBackOneLoginWithTheAccount)
{
    ASSERT_NO_FATAL_FAILURE(signInToHome("13800000001"));
    auto *launchScreen = qobject_cast<LoadingViewController *>(delegate->window()->rootViewController());
    ASSERT_TRUE(launchScreen);
    FinishCounter checks;
    // Counting starts after sign-in, so it covers only the checks made once the sign is lost.
    launchScreen->loadingDto()->addDelegate(&checks);
    LogCapture logs;

    // Code 9002 on the next orders request makes the server reply as if another client had taken
    // the sign.
    ASSERT_TRUE(server.failNext("mc.callcar.myOrders", "9002"));
    OrderDto orders;
    // Loads the orders directly, without opening their screen, just to make a request that meets
    // the 9002 reply.
    orders.loadOrderList(1);
    // Waits for both: the home container gone and a login presented.
    ASSERT_TRUE(QTest::qWaitFor([&] { return homeContainer() == nullptr && presentedLogin(*delegate); }, kWaitMs));
    LoginViewController *login = presentedLogin(*delegate);
    // Calling view() loads the login's view so its fields exist before they are read.
    login->view();
    EXPECT_EQ(login->loginNameTextField()->text(), "13800000001");
    EXPECT_EQ(alertMessages(), QStringList{"检测到您的帐号已在其它客户端登录，请重新登录。"});

    // The launch screen came into view under the new login and checked the version again;
    // its entry must not stack a second login on the first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return checks.finished == 1; }, kWaitMs));
    EXPECT_FALSE(logs.contains("refused")) << logs.all().toStdString();
    EXPECT_EQ(presentedLogin(*delegate), login);
    EXPECT_EQ(login->navigationController()->presentedViewController(), nullptr);
    // The login's navigation controller is the topmost controller in the window, with nothing over
    // it.
    EXPECT_EQ(delegate->window()->topmostViewController(), login->navigationController());
    ASSERT_TRUE(UserInfoCache::shareApi()->mcUserModel());
    EXPECT_EQ(UserInfoCache::shareApi()->mcUserModel()->staffNo, "S0001");
    // The user model keeps its staff number but now has an empty sign.
    EXPECT_EQ(UserInfoCache::shareApi()->mcUserModel()->sign, "");

    // The dead sign is gone from the secret store too, not only from memory.
    EXPECT_TRUE(UserInfoCache::shareApi()->loginSign().isEmpty());
    // Dropping the shared cache and loading it again reads the stored state, so an empty sign here
    // means the store holds none.
    UserInfoCache::resetShareApi();
    UserInfoCache::shareApi()->initCache();
    EXPECT_TRUE(UserInfoCache::shareApi()->loginSign().isEmpty());
}

} // namespace

// The login form exactly as the app builds and encodes it: accepted once; the same bytes sent
// again, as by someone who captured them, get no new sign.
TEST(LoginFormTest, TheAppsLoginFormPassesOnceAndNotWhenSentAgain)
{
    // Starts a development server process and posts to it directly, without the app's network
    // layer.
    DevServerProcess server;
    ASSERT_TRUE(server.isRunning());
    FormFields fields = AppUtil::getCommonParam();
    fields.insert(QStringLiteral("loginName"), QStringLiteral("13800000001"));
    // shiftPwd takes the password and this form's transmissionId, so the encoded password belongs
    // to this form's id.
    fields.insert(QStringLiteral("password"),
                  NSString_md5::shiftPwd(QStringLiteral("123456"), fields.value(QStringLiteral("transmissionId"))));
    // Encoded once; both posts send exactly these bytes.
    const QByteArray body = FormEncoding::encode(fields);
    const auto login = [&] {
        const auto reply = server.postRaw(QStringLiteral("/zep/api/?apiName=mc.user.login"), body);
        return QJsonDocument::fromJson(reply.body).object();
    };
    const QJsonObject first = login();
    EXPECT_EQ(first.value("code").toString(), "0000");
    EXPECT_FALSE(first.value("commParam").toObject().value("sign").toString().isEmpty());
    const QJsonObject replayed = login();
    // The identical bytes posted a second time get code 9005 and no sign.
    EXPECT_EQ(replayed.value("code").toString(), "9005");
    EXPECT_TRUE(replayed.value("commParam").toObject().value("sign").toString().isEmpty());
}

// The account screens end to end against the stand-in back-end: first login, reset by phone,
// a new device, the salary statements, the profile and logout. Codes come from the stand-in's
// SMS log; no test asks for more than one code per phone.

#include "AccountSupport.h"

#include "support/KeyWalk.h"

#include "core/session/SecretStore.h"
#include "core/ui/CommonWebviewController.h"
#include "core/ui/TTDatepickerView.h"
#include "mobility/callcar/CallCarViewController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlipView.h"
#include "platform/ui/ImagePicker.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/PickerWheel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"
#include "shell/account/ChangePasswordViewController.h"
#include "shell/account/PerfectInformationViewController.h"
#include "shell/account/PickerField.h"
#include "shell/account/RankViewController.h"
#include "shell/account/SafeConfirmViewController.h"
#include "shell/account/SmsCountdown.h"
#include "shell/personal/ProfileHeader.h"
#include "shell/personal/SalaryCache.h"
#include "shell/personal/SalaryViewController.h"
#include "shell/personal/UserInfoViewController.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using namespace ShellTest;

class AccountFlowTest : public AppTest
{
protected:
    // The scale is set after the base set-up, so it holds for every test of this fixture,
    // including the countdown started by each code request.
    void SetUp() override
    {
        AppTest::SetUp();
        // Fast enough for the 59-second countdown and the 1 s delays, slow enough to see them.
        Animation::setTimeScale(0.02);
    }
    // Resets the image chooser, which the profile-editing test replaces with one that answers at
    // once. This happens before the base tear-down, so no later test sees that chooser.
    void TearDown() override
    {
        ImagePicker::setChooser({});
        AppTest::TearDown();
    }

    // A real mouse click through QTest, so a disabled or hidden button ignores it just as it would
    // a finger.
    static void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Polls the recorded toasts for an exact text and gives up after kWaitMs, returning false.
    // Callers wrap it in ASSERT_TRUE so a missing toast stops the test.
    bool waitForToast(const QString &text)
    {
        return QTest::qWaitFor([&] { return toasts.texts.contains(text); }, kWaitMs);
    }

    // Asks for a code on a screen and reads it from the stand-in's SMS log.
    template <typename Screen>
    QString requestCode(Screen *screen, const QString &phone, const QString &type)
    {
        // Any screen with a getVerifyButton works here. On a timeout the empty string comes back,
        // and every caller asserts the code is not empty before going on.
        click(screen->getVerifyButton());
        if (!waitForToast(QStringLiteral("验证码已经发送")))
            return {};
        return server.smsCode(phone, type);
    }

    // Signs in, opens the personal centre over the home container and returns it only once no
    // FlipView in the window is visible. Any failure returns nullptr, which callers assert
    // against.
    UserInfoViewController *openPersonalCentre(const QString &account)
    {
        signInToHome(account);
        // A fatal assertion inside signInToHome only returns from that helper, so the failure has
        // to be checked here to stop before presenting.
        if (::testing::Test::HasFatalFailure())
            return nullptr;
        UserInfoViewController::presentFrom(homeContainer());
        UserInfoViewController *centre = waitForTop<UserInfoViewController>(*delegate);
        // The centre turns in as a flip, whose pictures take every touch until it has turned.
        QWidget *window = delegate->window()->widget();
        const auto turning = [window] {
            const auto flips = window->findChildren<FlipView *>();
            return std::any_of(flips.begin(), flips.end(), [](FlipView *flip) { return flip->isVisible(); });
        };
        // Taps made while a flip is still visible would land on its pictures, so the centre is not
        // handed back until every flip has hidden.
        if (!QTest::qWaitFor([&] { return !turning(); }, kWaitMs))
            return nullptr;
        return centre;
    }

    // Taps at x = 160 on a row of section 0. The row's centre is in content coordinates, so the
    // scroll offset is taken off to get viewport coordinates. For example, a row centred at 300
    // with an offset of 100 is tapped at y = 200.
    void tapRow(TableView *table, int row)
    {
        UiTest::tap(table->viewport(),
                    QPoint(160, table->rectForRowAtIndexPath({0, row}).center().y() - table->contentOffset()));
    }

    // The password popup of the personal centre, answered with `password`.
    void passPasswordCheck(UserInfoViewController *centre, int row, const QString &password)
    {
        tapRow(centre->functionList(), row);
        ASSERT_TRUE(QTest::qWaitFor([&] { return centre->popView()->isVisible(); }, kWaitMs));
        centre->passwordTextField()->setText(password);
        click(centre->confirmButton());
    }
};

// Account 13800000002 is one that must change its password on first login. The test walks change
// password, profile onboarding and the rank page, and ends on the call-car home.
TEST_F(AccountFlowTest, FirstLoginBindsThePhoneCompletesTheProfileAndEntersThroughTheRankPage)
{
    LoginViewController *login = launchToLogin();
    ASSERT_TRUE(login);
    fillIn(login, "13800000002", "123456", true);
    click(login->loginButton());
    auto *change = waitForTop<ChangePasswordViewController>(*delegate);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->title(), "修改密码");
    EXPECT_FALSE(login->navigationController()->isNavigationBarHidden());
    snap(*delegate, "change-password-first-login");

    const QString phone = QStringLiteral("13800000022");
    change->mobilePhoneTextField()->setText(phone);
    const QString sms = requestCode(change, phone, "CC_CHANGEBIND");
    ASSERT_FALSE(sms.isEmpty());
    EXPECT_TRUE(change->countdown()->isCounting());
    EXPECT_TRUE(change->countdown()->timerLabel()->isVisible());
    EXPECT_TRUE(change->countdown()->timerLabel()->text().endsWith("秒可重发"));
    // Types a code that is surely wrong: "222222" if the real code is "111111", otherwise
    // "111111".
    change->verifyCodeTextField()->setText(sms == "111111" ? "222222" : "111111");
    change->passwdNewTextField()->setText("secret1");
    change->passwdNewCheckTextField()->setText("secret1");
    snap(*delegate, "change-password-countdown");

    // A wrong code is refused and nothing typed is lost.
    click(change->commitButton());
    // Exactly one "0103 : " toast means the wrong code was refused once and the screen did not
    // retry.
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.filter("0103 : ").size() == 1; }, kWaitMs));
    EXPECT_EQ(topScreen(*delegate), change);
    EXPECT_EQ(change->mobilePhoneTextField()->text(), phone);
    EXPECT_EQ(change->passwdNewCheckTextField()->text(), "secret1");

    change->verifyCodeTextField()->setText(sms);
    click(change->commitButton());
    ASSERT_TRUE(waitForToast("绑定成功"));
    auto *profile = waitForTop<PerfectInformationViewController>(*delegate);
    ASSERT_TRUE(profile);
    EXPECT_TRUE(profile->needRightBtn());
    // The password popup of the personal centre takes the new password from now on.
    EXPECT_EQ(UserInfoCache::shareApi()->userPassword(), "secret1");
    const auto changes = callsTo(server, "mc.user.changeBind");
    // Two changeBind calls: the refused one with the wrong code and the accepted one. Only the
    // last is checked for the new phone and the code flag.
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes.last().value("newBindPhone"), phone);
    EXPECT_EQ(changes.last().value("needCode"), "1");

    BarButtonItem *skip = profile->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(skip);
    EXPECT_EQ(skip->title(), "跳过");
    // Skipping before the bind order arrives would leave the rank page without its number, so the
    // wait comes first; the rank page later shows the same "3".
    ASSERT_TRUE(QTest::qWaitFor([&] { return profile->bindOrderString() == "3"; }, kWaitMs));
    snap(*delegate, "profile-onboarding");
    skip->trigger();

    auto *rank = waitForTop<RankViewController>(*delegate);
    ASSERT_TRUE(rank);
    EXPECT_EQ(rank->rankNum(), "3");
    EXPECT_TRUE(rank->navigationController()->isNavigationBarHidden());
    ASSERT_TRUE(rank->animationView());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rank->animationView()->animationImages().size() == 3; }, kWaitMs));
    EXPECT_TRUE(rank->animationView()->isAnimating());
    snap(*delegate, "rank-win");
    click(rank->closeButton());
    // The closing animation has ended once the dimming view with that tag is gone. Only then is
    // the animation view expected to be released.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !View::viewWithTag(rank->view(), RankViewController::kDimmingViewTag); },
                                kWaitMs));
    EXPECT_FALSE(rank->animationView());
    snap(*delegate, "rank");

    click(rank->enterButton());
    // The home container is presented, not pushed, so the test waits for it to exist before
    // looking at the stack beneath it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return homeContainer() != nullptr; }, kWaitMs));
    // The call-car home waits beneath the container, on the onboarding screens' own stack.
    NavigationController *stack = rank->navigationController();
    ASSERT_TRUE(stack);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return qobject_cast<CallCarViewController *>(stack->topViewController()); }, kWaitMs));
    EXPECT_EQ(stack->presentedViewController(), homeContainer());
}

// Each bad form must stop at a local alert without reaching the server. Only then are a code and a
// new password sent, after which the login accepts the new password.
TEST_F(AccountFlowTest, ResetByPhoneChecksTheFormThenTakesTheCodeFromTheSmsLog)
{
    LoginViewController *login = launchToLogin();
    ASSERT_TRUE(login);
    click(login->forgotPasswordButton());
    auto *reset = waitForTop<ChangePasswordViewController>(*delegate);
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->title(), "重置密码");
    // Emptying the request log lets the check after the loop show that no validation case sent
    // anything.
    ASSERT_TRUE(server.clearRequests());

    // Each row breaks one rule and names the alert expected. A 10-digit phone is malformed, and an
    // empty first or second password gives the same alert.
    const struct
    {
        const char *phone;
        const char *code;
        const char *password;
        const char *again;
        const char *alert;
    } checks[] = {
        {"", "1", "a", "a", "请输入您的手机号"},          {"1380000000", "1", "a", "a", "您输入的号码有误，请重新输入"},
        {"13800000004", "", "a", "a", "请输入验证码"},    {"13800000004", "1", "a", "", "您还没输入密码~"},
        {"13800000004", "1", "", "a", "您还没输入密码~"}, {"13800000004", "1", "a", "b", "您两次输入的密码不一样~"},
    };
    for (const auto &c : checks) {
        SCOPED_TRACE(c.alert);
        reset->mobilePhoneTextField()->setText(c.phone);
        reset->verifyCodeTextField()->setText(c.code);
        reset->passwdNewTextField()->setText(c.password);
        reset->passwdNewCheckTextField()->setText(c.again);
        click(reset->commitButton());
        // A missing alert ends the test inside the loop; SCOPED_TRACE names the case that failed.
        AlertView *alert = alertWithMessage(QString::fromUtf8(c.alert));
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "提示");
        EXPECT_EQ(alert->buttonTitleAtIndex(0), "返回");
        // Dismissing without animation clears the alert before the next row, so alertWithMessage
        // cannot find a stale one.
        alert->dismissWithClickedButtonIndex(0, false);
    }
    EXPECT_TRUE(server.requests().isEmpty());

    reset->mobilePhoneTextField()->setText("13800000004");
    const QString sms = requestCode(reset, "13800000004", "CC_FORGETPWD");
    ASSERT_FALSE(sms.isEmpty());
    // The button takes no touches while it counts down, and pressing it then sends nothing.
    reset->getVerifyBtnPressed();
    EXPECT_EQ(callsTo(server, "mc.comm.checkcode.get").size(), 1);
    reset->verifyCodeTextField()->setText(sms);
    reset->passwdNewTextField()->setText("654321");
    reset->passwdNewCheckTextField()->setText("654321");
    snap(*delegate, "reset-password");
    click(reset->commitButton());
    ASSERT_TRUE(waitForToast("密码重置成功"));
    // The reset pops back to the same login instance, which is reused below to prove the new
    // password signs in.
    ASSERT_EQ(waitForTop<LoginViewController>(*delegate), login);

    fillIn(login, "13800000004", "654321", true);
    click(login->loginButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return homeContainer() != nullptr; }, kWaitMs));
}

TEST_F(AccountFlowTest, AnExpiredCodeIsRefusedWithTheFormKept)
{
    LoginViewController *login = launchToLogin();
    ASSERT_TRUE(login);
    click(login->forgotPasswordButton());
    auto *reset = waitForTop<ChangePasswordViewController>(*delegate);
    ASSERT_TRUE(reset);
    reset->mobilePhoneTextField()->setText("13800000005");
    const QString sms = requestCode(reset, "13800000005", "CC_FORGETPWD");
    ASSERT_FALSE(sms.isEmpty());
    // Expires the code after it was sent but before it is used.
    ASSERT_TRUE(server.expireSmsCode("13800000005", "CC_FORGETPWD"));
    reset->verifyCodeTextField()->setText(sms);
    reset->passwdNewTextField()->setText("654321");
    reset->passwdNewCheckTextField()->setText("654321");
    click(reset->commitButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.texts.filter("0103 : ").isEmpty(); }, kWaitMs));
    EXPECT_EQ(topScreen(*delegate), reset);
    EXPECT_EQ(reset->verifyCodeTextField()->text(), sms);
    EXPECT_EQ(server.signIn("13800000005", "123456").isEmpty(), false);
}

// One failure per screen: an HTTP 500 on the code request and an HTML body on the new-device
// login. Each shows its own toast, and neither moves on.
TEST_F(AccountFlowTest, TransportFailuresShowEachScreensTextAndStartNoCountdown)
{
    // Signing in from another device first makes this device new to the account, so the login
    // later goes through the SMS check.
    ASSERT_FALSE(server.signIn("13800000003", "123456", "OTHERDEV1").isEmpty());
    LoginViewController *login = launchToLogin();
    ASSERT_TRUE(login);
    click(login->forgotPasswordButton());
    auto *reset = waitForTop<ChangePasswordViewController>(*delegate);
    ASSERT_TRUE(reset);
    reset->mobilePhoneTextField()->setText("13800000004");
    ASSERT_TRUE(server.failNext("mc.comm.checkcode.get", "http500"));
    click(reset->getVerifyButton());
    ASSERT_TRUE(waitForToast("接口调用失败"));
    // No countdown may start when the code request fails, or the user could not ask again.
    EXPECT_FALSE(reset->countdown()->isCounting());
    EXPECT_FALSE(reset->countdown()->timerLabel()->isVisible());
    // Returns to the login without animation so the next click lands on it at once.
    reset->navigationController()->popViewController(false);

    fillIn(login, "13800000003", "123456", true);
    click(login->loginButton());
    auto *check = waitForTop<SafeConfirmViewController>(*delegate);
    ASSERT_TRUE(check);
    const QString sms = requestCode(check, "13800000003", "CC_CHANGEDEVICE");
    ASSERT_FALSE(sms.isEmpty());
    check->verifyCodeTextField()->setText(sms);
    // failNext affects only the next call to that method, so the code request above was not
    // affected.
    ASSERT_TRUE(server.failNext("mc.user.login", "html"));
    click(check->commitButton());
    ASSERT_TRUE(waitForToast("登录失败"));
    EXPECT_EQ(homeContainer(), nullptr);
    EXPECT_EQ(check->verifyCodeTextField()->text(), sms);
}

// A login from a device new to the account is held at the SMS check. Only after the check does the
// cache hold the account, password and sign.
TEST_F(AccountFlowTest, NewDeviceSignsInThroughTheSmsCheck)
{
    // Another device signed in first, so this one is new to the account.
    ASSERT_FALSE(server.signIn("13800000003", "123456", "OTHERDEV1").isEmpty());
    LoginViewController *login = launchToLogin();
    ASSERT_TRUE(login);
    fillIn(login, "13800000003", "123456", true);
    click(login->loginButton());
    auto *check = waitForTop<SafeConfirmViewController>(*delegate);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->title(), "验证用户");
    EXPECT_EQ(check->mobilePhoneTextField()->text(), "13800000003");
    // Nothing of the account is cached until the check succeeds.
    EXPECT_TRUE(UserInfoCache::shareApi()->userAccount().isEmpty());
    const QString sms = requestCode(check, "13800000003", "CC_CHANGEDEVICE");
    ASSERT_FALSE(sms.isEmpty());
    check->verifyCodeTextField()->setText(sms);
    snap(*delegate, "safe-confirm-new-device");
    click(check->commitButton());
    ASSERT_TRUE(waitForToast("验证成功"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return check->presentedViewController() != nullptr; }, kWaitMs));
    // Matched by class name, since only inherits() is used here.
    EXPECT_TRUE(check->presentedViewController()->inherits("DrawerController"));
    UserInfoCache *cache = UserInfoCache::shareApi();
    EXPECT_FALSE(cache->loginSign().isEmpty());
    EXPECT_EQ(cache->userAccount(), "13800000003");
    EXPECT_EQ(cache->userPassword(), "123456");
}

// The salary list needs the sign-in password. Reading a statement also needs a second password
// fetched by SMS, and the phone keeps only enciphered statements, which outlive a restart while
// the second password does not.
TEST_F(AccountFlowTest, SalaryNeedsThePasswordThenTheSmsCheckAndKeepsOnlyTheCipherAcrossARestart)
{
    UserInfoViewController *centre = openPersonalCentre("13800000003");
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->headView()->nickNameLabel()->text(), "芳芳");
    EXPECT_EQ(centre->headView()->secondLineLabel()->text(), "S0003");
    snap(*delegate, "personal-centre");

    // Row 2 of the function list is the salary entry. A wrong password gives a toast, leaves the
    // centre on top and closes the popup.
    passPasswordCheck(centre, 2, "654321");
    ASSERT_TRUE(waitForToast("你输入的密码有误"));
    EXPECT_EQ(topScreen(*delegate), centre);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !centre->popView()->isVisible(); }, kWaitMs));

    tapRow(centre->functionList(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return centre->popView()->isVisible(); }, kWaitMs));
    EXPECT_EQ(centre->tipLabel()->text(), "目前只有一、二职级员工可以查询");
    snap(*delegate, "personal-centre-password");
    centre->passwordTextField()->setText("123456");
    click(centre->confirmButton());
    auto *salary = waitForTop<SalaryViewController>(*delegate);
    ASSERT_TRUE(salary);
    // The password is cleared once it has been accepted, so reopening the popup starts empty.
    EXPECT_TRUE(centre->passwordTextField()->text().isEmpty());
    ASSERT_TRUE(waitForToast("获取薪资成功"));
    ASSERT_EQ(salary->salaryArr().size(), 1);
    TableViewCell *cell = salary->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(cell);
    // The dot marks the statement as unread; it is checked before the first tap changes that.
    EXPECT_TRUE(View::viewWithTag(cell, SalaryViewController::kDotTag)->isVisibleTo(cell));
    snap(*delegate, "salary-unread");

    tapRow(salary->tableView(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alertWithMessage("您需要验证身份才能查询工资"); }, kWaitMs));
    snap(*delegate, "salary-verify-question");
    // Button 1 goes on to the SMS check; the salary phone is filled in and read-only.
    pressAlertButton("您需要验证身份才能查询工资", 1);
    auto *check = waitForTop<SafeConfirmViewController>(*delegate);
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->fromSalary());
    EXPECT_EQ(check->mobilePhoneTextField()->text(), "13800000003");
    EXPECT_TRUE(check->mobilePhoneTextField()->isReadOnly());
    const QString sms = requestCode(check, "13800000003", "CC_GETLV2KEY");
    ASSERT_FALSE(sms.isEmpty());
    check->verifyCodeTextField()->setText(sms);
    snap(*delegate, "safe-confirm-salary");
    click(check->commitButton());
    ASSERT_TRUE(waitForToast("二级密码获取成功"));
    ASSERT_EQ(waitForTop<SalaryViewController>(*delegate), salary);
    EXPECT_EQ(UserInfoCache::shareApi()->userLv2Password(), "88888888");

    tapRow(salary->tableView(), 0);
    auto *page = waitForTop<CommonWebviewController>(*delegate);
    ASSERT_TRUE(page);
    // The spy is made before waiting so that a load finishing early is still counted.
    QSignalSpy loaded(page->webView(), &WebView::loadFinished);
    EXPECT_EQ(page->title(), "工资查询");
    EXPECT_TRUE(page->html().contains("2026年9月"));
    // Opening the statement marks it read in the list.
    EXPECT_EQ(salary->salaryArr().first().value("isNew").toString(), "0");
    ASSERT_TRUE(loaded.wait(kWaitMs));
    snap(*delegate, "salary-statement");

    // The phone keeps the enciphered statement only.
    const QList<SalaryCache::Entry> cached = SalaryCache::entriesOf("S0003");
    ASSERT_EQ(cached.size(), 1);
    EXPECT_EQ(cached.first().value("isNew").toString(), "0");
    // The shown page has "2026年9月" while the cached content has no "2026", so the cache holds the
    // statement only in enciphered form.
    EXPECT_FALSE(cached.first().value("content").toString().contains("2026"));
    // Reads the settings file as raw bytes after a sync, to show the plain month does not appear
    // anywhere in it.
    QSettings settings;
    settings.sync();
    QFile file(settings.fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(file.readAll()).contains("2026年9月"));

    // After a restart the list is still there, the second password is not.
    relaunch();
    // The cache is reloaded after the relaunch: the second password comes back empty, and the
    // cached list still has its one entry.
    UserInfoCache::shareApi()->initCache();
    EXPECT_TRUE(UserInfoCache::shareApi()->userLv2Password().isEmpty());
    EXPECT_EQ(SalaryCache::entriesOf("S0003").size(), 1);
}

// Uses a generated JPEG so the picker, upload and avatar calls run without any user input. Each
// edited field must reach enrichInfo as typed.
TEST_F(AccountFlowTest, EditingTheProfileUploadsThePictureAndSendsEachField)
{
    // The folder and its picture are removed when the test ends.
    QTemporaryDir folder;
    const QString picture = folder.filePath("face.jpg");
    QImage face(120, 120, QImage::Format_RGB32);
    face.fill(QColor(0x33, 0x99, 0xCC));
    ASSERT_TRUE(face.save(picture, "JPEG"));
    // The chooser answers at once with the saved picture, in place of the system dialog.
    ImagePicker::setChooser([picture](QWidget *, std::function<void(const QString &)> done) { done(picture); });

    UserInfoViewController *centre = openPersonalCentre("13800000001");
    ASSERT_TRUE(centre);
    tapRow(centre->functionList(), 0);
    auto *profile = waitForTop<PerfectInformationViewController>(*delegate);
    ASSERT_TRUE(profile);
    // Opened from the centre the profile has no skip button, unlike onboarding after a first
    // login.
    EXPECT_FALSE(profile->navigationItem()->rightBarButtonItem());
    EXPECT_FALSE(profile->navigationController()->isNavigationBarHidden());
    EXPECT_EQ(profile->nameLabel()->text(), "张伟");
    EXPECT_EQ(profile->nickNameTextField()->text(), "阿伟");
    snap(*delegate, "profile-edit");

    // The spy exists before the sheet is used, so a quick finish is not missed.
    QSignalSpy avatarDone(profile, &PerfectInformationViewController::avatarRequestFinished);
    click(profile->headButton());
    ActionSheet *sheet = visibleActionSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), "从相册中选择");
    snap(*delegate, "profile-picture-sheet");
    sheet->dismissWithClickedButtonIndex(1, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !avatarDone.isEmpty(); }, kWaitMs));
    const auto uploads = callsTo(server, "fs.file.upload");
    ASSERT_EQ(uploads.size(), 1);
    const auto avatars = callsTo(server, "mc.user.setAvatar");
    ASSERT_EQ(avatars.size(), 1);
    // The avatar call names the uploaded file by the MD5 the upload reported, and the screen keeps
    // that same MD5.
    EXPECT_EQ(avatars.first().value("avatarMd5"), uploads.first().value("md5"));
    EXPECT_EQ(profile->uploadedMd5(), uploads.first().value("md5"));
    EXPECT_TRUE(toasts.texts.filter("失败").isEmpty()) << toasts.texts.join(",").toStdString();

    // The spaces are kept: the nickname reaches enrichInfo untrimmed.
    profile->nickNameTextField()->setText(" 阿伟2 ");
    profile->emailTextField()->setText("a@example.com");
    profile->cityTextField()->setText("杭州");
    click(profile->birthdayButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return profile->datepickerView()->isVisible(); }, kWaitMs));
    snap(*delegate, "profile-birthday");
    // Calls the date panel's callback directly. The button shows yyyyMMdd, so 6 May 1990 gives
    // "19900506".
    profile->didSelectTime_formatDate(QDateTime(QDate(1990, 5, 6), QTime(0, 0)), QString());
    EXPECT_EQ(profile->birthdayButton()->text(), "19900506");
    click(profile->commitButton());
    ASSERT_TRUE(waitForToast("更新成功"));
    const auto enrich = callsTo(server, "mc.user.enrichInfo");
    ASSERT_EQ(enrich.size(), 1);
    EXPECT_EQ(enrich.first().value("nickName"), " 阿伟2 ");
    EXPECT_EQ(enrich.first().value("email"), "a@example.com");
    EXPECT_EQ(enrich.first().value("city"), "杭州");
    EXPECT_EQ(enrich.first().value("birthday"), "19900506");
    // The sex is not edited, so the value cached in the user model is sent back.
    EXPECT_EQ(enrich.first().value("sex"), UserInfoCache::shareApi()->mcUserModel()->sex);
    EXPECT_EQ(UserInfoCache::shareApi()->mcUserModel()->city, "杭州");
    EXPECT_TRUE(UserInfoCache::shareApi()->mcUserModel()->headPicUrl.contains(uploads.first().value("md5")));
    EXPECT_EQ(topScreen(*delegate), profile);
}

// The birthday is picked as on the phone: a year, a month and a day wheel, opened on the
// birthday shown; a finger turns the year, the keyboard the month and the day.
TEST_F(AccountFlowTest, TheBirthdayIsPickedOnAYearAMonthAndADayWheel)
{
    // Drives the wheels as a user would: a drag for the year, keys for month and day, then a tap
    // on confirm. The result must be both shown and sent.
    UserInfoViewController *centre = openPersonalCentre("13800000001");
    ASSERT_TRUE(centre);
    tapRow(centre->functionList(), 0);
    auto *profile = waitForTop<PerfectInformationViewController>(*delegate);
    ASSERT_TRUE(profile);
    ASSERT_EQ(profile->birthdayButton()->text(), "19880512");
    QWidget *window = delegate->window()->widget();
    // Activates the window so the key clicks below reach the focused wheel.
    ASSERT_TRUE(KeyWalk::activate(window));
    click(profile->birthdayButton());
    TTDatepickerView *panel = profile->datepickerView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isVisible(); }, kWaitMs));

    QMap<QString, PickerWheel *> wheels;
    for (PickerWheel *wheel : panel->findChildren<PickerWheel *>())
        if (wheel->isVisible())
            wheels.insert(wheel->accessibleName(), wheel);
    // QMap orders its keys by UTF-16 value, which is why the day wheel comes before the month
    // here; the order says nothing about screen layout.
    ASSERT_EQ(wheels.keys(), QStringList({"年", "日", "月"}));
    const auto shown = [&](const QString &name) { return wheels[name]->rowText(wheels[name]->selectedRow()); };
    EXPECT_EQ(shown("年") + shown("月") + shown("日"), "1988年5月12日");
    for (PickerWheel *wheel : wheels)
        EXPECT_EQ(wheel->selectionRect().height(), PhoneLook::kPickerRowHeight);

    // The centre of the year's selection band, in window coordinates, is where the drag starts.
    const QPoint band = wheels["年"]->mapTo(window, wheels["年"]->selectionRect().center());
    // Dragging up by two row heights moves the year two rows, from 1988 to 1990.
    UiTest::drag(window, band, band - QPoint(0, 2 * PhoneLook::kPickerRowHeight));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown("年") == "1990年"; }, kWaitMs));
    ASSERT_EQ(QApplication::focusWidget(), wheels["年"]);
    // The test relies on Right moving focus to the next wheel. Digits then go to the month ("2")
    // and after that to the day ("28").
    QTest::keyClick(wheels["年"], Qt::Key_Right);
    QTest::keyClicks(QApplication::focusWidget(), "2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClicks(QApplication::focusWidget(), "28");
    // The value changes once the wheels come to rest.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->datePicker()->date().date() == QDate(1990, 2, 28); }, kWaitMs));
    EXPECT_EQ(shown("年") + shown("月") + shown("日"), "1990年2月28日");
    // The confirm button is tapped through the window, like a finger, and the button text is
    // checked at once after the tap.
    UiTest::tap(window, panel->confirmButton()->mapTo(window, panel->confirmButton()->rect().center()));
    EXPECT_EQ(profile->birthdayButton()->text(), "19900228");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->isVisible(); }, kWaitMs));

    click(profile->commitButton());
    ASSERT_TRUE(waitForToast("更新成功"));
    const auto enrich = callsTo(server, "mc.user.enrichInfo");
    ASSERT_EQ(enrich.size(), 1);
    EXPECT_EQ(enrich.first().value("birthday"), "19900228");
}

// Logout drops the sign and the second password but keeps the account name and the cached staff
// record. The secret store keeps no sign either.
TEST_F(AccountFlowTest, LogoutReturnsToTheLoginWithTheAccountKept)
{
    UserInfoViewController *centre = openPersonalCentre("13800000001");
    ASSERT_TRUE(centre);
    // A second password is set first so the test can show logout clears it.
    UserInfoCache::shareApi()->setUserLv2Password("88888888");
    click(centre->logoutButton());
    LoginViewController *login = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (login = waitForTop<LoginViewController>(*delegate)) != nullptr; }, kWaitMs));
    EXPECT_EQ(login->loginNameTextField()->text(), "13800000001");
    UserInfoCache *cache = UserInfoCache::shareApi();
    EXPECT_TRUE(cache->loginSign().isEmpty());
    EXPECT_TRUE(cache->userLv2Password().isEmpty());
    ASSERT_TRUE(cache->mcUserModel());
    EXPECT_EQ(cache->mcUserModel()->staffNo, "S0001");
    EXPECT_TRUE(cache->mcUserModel()->sign.isEmpty());
    // value_or treats a missing entry the same as an empty one; either one passes.
    EXPECT_EQ(SecretStore(AppConfig::shared().keychainService).read("INFO_LOGIN_SIGN").value_or(QString()), QString());
}

} // namespace

namespace {

// A salary call answered with 9002 means the account signed in elsewhere. The app alerts, returns
// to the login, and clears the sign and second password, while keeping the account and staff
// record.
TEST_F(AccountFlowTest, ALostSignInDropsTheSecondPasswordAndKeepsTheAccount)
{
    UserInfoViewController *centre = openPersonalCentre("13800000003");
    ASSERT_TRUE(centre);
    UserInfoCache::shareApi()->setUserLv2Password("88888888");
    // Only the salary call after a correct password fails this way, which starts the forced
    // logout.
    ASSERT_TRUE(server.failNext("mc.salary.get", "9002"));
    passPasswordCheck(centre, 2, "123456");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return alertWithMessage("检测到您的帐号已在其它客户端登录，请重新登录。"); }, kWaitMs));
    LoginViewController *login = waitForTop<LoginViewController>(*delegate);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->loginNameTextField()->text(), "13800000003");
    EXPECT_TRUE(UserInfoCache::shareApi()->userLv2Password().isEmpty());
    EXPECT_TRUE(UserInfoCache::shareApi()->loginSign().isEmpty());
    ASSERT_TRUE(UserInfoCache::shareApi()->mcUserModel());
    EXPECT_EQ(UserInfoCache::shareApi()->mcUserModel()->staffNo, "S0003");
}

} // namespace

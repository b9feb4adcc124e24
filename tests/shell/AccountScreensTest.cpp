// The account and personal screens on their own, against scripted replies: the countdown, the
// password popup, the profile and salary rules, the rank page and the outside addresses; and
// the order detail, for server numbers the back-end never writes.

#include "AccountSupport.h"

#include "support/FakeHttpServer.h"
#include "support/KeyWalk.h"
#include "support/PaintedText.h"

#include "core/ui/AppStyle.h"
#include "core/ui/CommonWebviewController.h"
#include "core/ui/FocusRing.h"
#include "core/ui/RoundPicture.h"
#include "core/ui/SystemUrls.h"
#include "core/ui/TTRatingbar.h"
#include "mobility/orders/OrderDetailViewController.h"
#include "platform/ui/Images.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/View.h"
#include "shell/account/ChangePasswordViewController.h"
#include "shell/account/PerfectInformationViewController.h"
#include "shell/account/PickerField.h"
#include "shell/account/RankViewController.h"
#include "shell/account/SafeConfirmViewController.h"
#include "shell/account/SmsCountdown.h"
#include "shell/app/DrawerViewController.h"
#include "shell/personal/ProfileHeader.h"
#include "shell/personal/SalaryCache.h"
#include "shell/personal/SalaryViewController.h"
#include "shell/personal/UserDetailViewController.h"
#include "shell/personal/UserInfoViewController.h"

#include <QBuffer>
#include <QLabel>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QUrlQuery>

namespace {

using namespace ShellTest;

// The application launched against a scripted server that answers each call by its apiName
// (a refusal for calls without an answer), with a signed-in user in the session cache.
class AccountScreensTest : public AppTest
{
protected:
    // The handler is installed before launch, so the app's first calls are already answered. Then
    // SetUp waits for the login screen and only after that stores the user and the password in the
    // shared cache.
    void SetUp() override
    {
        AppTest::SetUp();
        // The handler looks at answers when each request arrives, not when it is installed. A test
        // may therefore insert an answer after SetUp, as long as it does so before the call.
        fake.setHandler([this](const FakeHttpServer::Request &request) {
            FakeHttpServer::Response response;
            const QString target = QString::fromUtf8(request.target);
            const QString apiName = QUrlQuery(QUrl(target).query()).queryItemValue("apiName");
            // This sets the status but does not return. The body still comes from answers below,
            // so a refused upload with status 200 carries the default refusal, code 0402, and its
            // desc text.
            if (target.contains("/verazarErerEdidiz/upload"))
                response.status = uploadStatus;
            // The picture path returns early with whatever bytes facePng holds. Those bytes are
            // empty until a test fills them.
            if (target.endsWith("/face.png")) {
                response.contentType = "image/png";
                response.body = facePng;
                return response;
            }
            // The upgrade call always succeeds with an empty upgrade record, whatever answers
            // holds.
            if (target.contains("mc.comm.upgrade"))
                response.body = R"({"code":"0000","desc":"","commParam":{},"retData":{"upgrade":{}}})";
            else
                response.body = answers.value(apiName, R"({"code":"0402","desc":"没有数据","commParam":{}})");
            return response;
        });
        markNotFirstUse();
        launch(fake.url());
        // The assignment inside the predicate records login as a side effect while polling. If the
        // wait times out, the fatal assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return (login = presentedLogin(*delegate)) && login->isViewLoaded(); }, kWaitMs));
        // The password stored here is the one the password-popup cases and key tests type to get
        // through.
        McUserModel user;
        user.staffNo = QStringLiteral("S0003");
        user.nickName = QStringLiteral("芳芳");
        user.mobilePhone = QStringLiteral("13800000003");
        user.sex = QStringLiteral("0");
        user.credits = QStringLiteral("100");
        UserInfoCache::shareApi()->setMcUserModel(user);
        UserInfoCache::shareApi()->setUserPassword(QStringLiteral("123456"));
    }
    // The URL handler is reset because tests install lambdas that capture their own locals, and
    // those must not be called once the test has ended.
    void TearDown() override
    {
        UrlOpener::setHandler({});
        AppTest::TearDown();
    }

    // Pushes without animation, then touches view() so the screen's widgets exist before the test
    // reads them. The pointer comes back with the type it was given, so callers can chain
    // accessors.
    template <typename Screen>
    Screen *push(Screen *screen)
    {
        login->navigationController()->pushViewController(screen, false);
        screen->view();
        return screen;
    }

    FakeHttpServer fake;
    QByteArray facePng;
    // Reply bodies keyed by apiName. A call whose name is missing gets the 0402 refusal.
    QMap<QString, QByteArray> answers;
    // Status for the upload path only. ProfileFailuresShowTheirTexts sets it to 500.
    int uploadStatus = 200;
    LoginViewController *login = nullptr;
};

// labelText pads to two digits, so one second reads "01".
TEST_F(AccountScreensTest, CountdownShowsFiftyNineValuesThenLetsTheButtonWorkAgain)
{
    EXPECT_EQ(SmsCountdown::labelText(59), "59秒可重发");
    EXPECT_EQ(SmsCountdown::labelText(1), "01秒可重发");

    auto *check = push(new SafeConfirmViewController);
    SmsCountdown *countdown = check->countdown();
    QStringList shown;
    // Shrinks the time the count takes so that the whole count ends within kWaitMs.
    Animation::setTimeScale(0.005);
    countdown->start();
    EXPECT_EQ(countdown->timerLabel()->text(), "59秒可重发");
    EXPECT_TRUE(countdown->timerLabel()->isVisible());
    // While counting, the code button ignores the mouse through WA_TransparentForMouseEvents
    // rather than being disabled.
    EXPECT_TRUE(check->getVerifyButton()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Each poll records the label text if it is new and visible. Polling can skip values, so only
    // the last one recorded is checked. When counting stops, the label hides and the button takes
    // the mouse again.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (!shown.contains(countdown->timerLabel()->text()) && countdown->timerLabel()->isVisible())
                shown.append(countdown->timerLabel()->text());
            return !countdown->isCounting();
        },
        kWaitMs));
    EXPECT_EQ(shown.last(), "01秒可重发");
    EXPECT_FALSE(countdown->timerLabel()->isVisible());
    EXPECT_FALSE(check->getVerifyButton()->testAttribute(Qt::WA_TransparentForMouseEvents));

    // The countdown goes with its screen.
    countdown->start();
    // The QPointer becomes null when the countdown object is deleted. The wait passes only if
    // popping the screen in the middle of a count deletes the countdown.
    QPointer<SmsCountdown> alive(countdown);
    login->navigationController()->popViewController(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, kWaitMs));
}

// The button that asks for a code stands beside the code field as its twin: the same top and
// height, and its title on the line of the field's text.
TEST_F(AccountScreensTest, TheCodeButtonLinesUpWithTheCodeField)
{
    // Both screens are pushed and the second covers the first. The layout of each is still checked
    // in its own parent's coordinates.
    auto *change = push(new ChangePasswordViewController);
    auto *check = push(new SafeConfirmViewController);
    const QList<std::pair<QLineEdit *, QPushButton *>> rows = {
        {change->verifyCodeTextField(), change->getVerifyButton()},
        {check->verifyCodeTextField(), check->getVerifyButton()}};
    for (const auto &[field, button] : rows) {
        // With text set, the field draws its text rather than its placeholder, so the baselines of
        // two real texts are compared.
        field->setText(QStringLiteral("123456"));
        EXPECT_EQ(button->y(), field->y());
        EXPECT_EQ(button->height(), field->height());
        // geometry().right() is the field's last pixel column, so strictly greater means the
        // button does not overlap the field.
        EXPECT_GT(button->x(), field->geometry().right());
        const QList<PaintedText::Line> fieldText = PaintedText::of(field);
        const QList<PaintedText::Line> buttonText = PaintedText::of(button);
        ASSERT_EQ(fieldText.size(), 1);
        ASSERT_EQ(buttonText.size(), 1);
        EXPECT_EQ(buttonText.first().text, QStringLiteral("获取验证码"));
        // Each line's bottom is shifted by its widget's y into the shared parent's coordinates.
        // They must agree within a pixel.
        EXPECT_NEAR(fieldText.first().box.bottom() + field->y(), buttonText.first().box.bottom() + button->y(), 1.0);
    }
}

// Without a birthday the field says what it wants, as the text fields do: the hint in their
// hint's colour, where the date will stand once one is picked.
TEST_F(AccountScreensTest, TheBirthdayFieldShowsAHintInTheFormsStyleUntilADateIsPicked)
{
    auto *profile = push(new PerfectInformationViewController);
    QPushButton *birthday = profile->birthdayButton();
    // The button's text is empty, so the hint can only come from how it is painted, which
    // PaintedText reads.
    EXPECT_TRUE(birthday->text().isEmpty());
    // Cleared so that the nickname field paints its placeholder, to compare against.
    profile->nickNameTextField()->clear();
    const QList<PaintedText::Line> hint = PaintedText::of(birthday);
    const QList<PaintedText::Line> fieldHint = PaintedText::of(profile->nickNameTextField());
    ASSERT_EQ(hint.size(), 1);
    ASSERT_EQ(fieldHint.size(), 1);
    EXPECT_EQ(hint.first().text, "请选择出生日期");
    EXPECT_EQ(fieldHint.first().text, "请输入昵称");
    EXPECT_EQ(hint.first().colour, fieldHint.first().colour);
    // Left edges are compared in parent coordinates, within half a pixel.
    EXPECT_NEAR(birthday->x() + hint.first().box.left(),
                profile->nickNameTextField()->x() + fieldHint.first().box.left(), 0.5);

    // Once a date is picked, the button paints it as eight digits, year, month and day, with no
    // separators. It uses a colour different from the hint but the same place within a pixel.
    profile->didSelectTime_formatDate(QDateTime(QDate(1990, 5, 6), QTime(0, 0)), QString());
    const QList<PaintedText::Line> date = PaintedText::of(birthday);
    ASSERT_EQ(date.size(), 1);
    EXPECT_EQ(date.first().text, "19900506");
    EXPECT_NE(date.first().colour, hint.first().colour);
    EXPECT_NEAR(date.first().box.left(), hint.first().box.left(), 1.0);
    EXPECT_NEAR(date.first().box.bottom(), hint.first().box.bottom(), 1.0);
}

TEST_F(AccountScreensTest, SafeConfirmTakesOnlyElevenDigitsWhereTheResetTakesAnyElevenCharacters)
{
    // Valid means exactly eleven characters, all digits. A letter, ten digits and twelve digits
    // each fail.
    const struct
    {
        const char *phone;
        bool valid;
    } cases[] = {{"13800000003", true}, {"1380000000a", false}, {"1380000000", false}, {"138000000031", false}};
    for (const auto &c : cases)
        EXPECT_EQ(SafeConfirmViewController::checkMobilePhoneValid(c.phone), c.valid) << c.phone;

    auto *check = push(new SafeConfirmViewController);
    check->mobilePhoneTextField()->setText("1380000000a");
    // An invalid number stops at an alert on this screen. The alert is pressed away before the
    // next screen is pushed.
    check->getVerifyBtnPressed();
    EXPECT_EQ(alertMessages(), QStringList{"您输入的号码有误，请重新输入"});
    pressAlertButton("您输入的号码有误，请重新输入", 0);

    // The reset screen gives no alert for the same text. Its request goes out, the server has no
    // answer for it, and the refusal shows as a toast starting with its code.
    auto *reset = push(new ChangePasswordViewController);
    reset->mobilePhoneTextField()->setText("1380000000a");
    reset->getVerifyBtnPressed();
    EXPECT_TRUE(alertMessages().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.texts.isEmpty(); }, kWaitMs));
    EXPECT_TRUE(toasts.texts.first().startsWith("0402 : "));
}

TEST_F(AccountScreensTest, SalaryModeShowsTheUsersOwnNumberAndTakesNoEdits)
{
    // Settings are made before push, because push loads the view. In salary mode the number given
    // by setLoginName is not shown: the field holds the cached user's number, read-only and out of
    // the focus chain.
    auto *check = new SafeConfirmViewController;
    check->setFromSalary(true);
    check->setLoginName("13800000009");
    push(check);
    EXPECT_EQ(check->title(), "验证用户");
    EXPECT_EQ(check->mobilePhoneTextField()->text(), "13800000003");
    EXPECT_TRUE(check->mobilePhoneTextField()->isReadOnly());
    EXPECT_EQ(check->mobilePhoneTextField()->focusPolicy(), Qt::NoFocus);
}

TEST_F(AccountScreensTest, PasswordPopupOpensOnlyForTheExactStoredPassword)
{
    auto *centre = new UserInfoViewController;
    push(centre);
    const struct
    {
        const char *stored;
        const char *typed;
        bool opens;
    } cases[] = {
        {"123456", "123456", true},
        {"123456", " 123456", false},
        {"123456", "", false},
        // Without a stored password nothing matches, not even an empty text.
        {"", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.stored) + "/" + c.typed);
        // The stored password changes for each case. The toasts are cleared so the wait below sees
        // only this case's toast.
        UserInfoCache::shareApi()->setUserPassword(QString::fromUtf8(c.stored));
        toasts.texts.clear();
        centre->showCheckPasswordFrom(UserInfoViewController::kModifyPassword);
        EXPECT_EQ(centre->tipLabel()->text(), "你需要验证密码");
        centre->passwordTextField()->setText(QString::fromUtf8(c.typed));
        centre->confirmButtonPressed();
        // A match opens the password screen in changeBind mode, not as a first login, and clears
        // what was typed. The test then pops back to the centre for the next case.
        if (c.opens) {
            auto *change = waitForTop<ChangePasswordViewController>(*delegate);
            ASSERT_TRUE(change);
            EXPECT_EQ(change->pageType(), "changeBind");
            EXPECT_FALSE(change->firstLogin());
            EXPECT_TRUE(centre->passwordTextField()->text().isEmpty());
            login->navigationController()->popToViewController(centre, false);
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains("你输入的密码有误"); }, kWaitMs));
            // After queued work has run, a push that was deferred would already be on top, so the
            // centre still being on top shows that nothing opened.
            ASSERT_TRUE(UiTest::queuedWorkDone());
            EXPECT_EQ(topScreen(*delegate), centre);
        }
        // In both branches the popup closes.
        EXPECT_FALSE(centre->popView()->isVisible());
    }
}

TEST_F(AccountScreensTest, CentreAndUserDetailLightTheStarsOfTheirCredits)
{
    // The credits are read as their leading whole number. "85.5" and "85分" light three stars, as
    // 85 does. "95.0" lights four, and an empty text lights none.
    const struct
    {
        const char *credits;
        int lit;
    } cases[] = {{"0", 0},  {"9", 0},   {"29", 0}, {"30", 1},   {"70", 3},   {"85", 3},
                 {"90", 4}, {"110", 5}, {"", 0},   {"85.5", 3}, {"95.0", 4}, {"85分", 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.credits);
        // The cached user is changed, and a new centre is pushed for each case, so each one reads
        // the credits just stored. The detail screen is given the same user directly.
        std::optional<McUserModel> user = UserInfoCache::shareApi()->mcUserModel();
        user->credits = QString::fromUtf8(c.credits);
        UserInfoCache::shareApi()->setMcUserModel(user);
        auto *centre = push(new UserInfoViewController);
        EXPECT_EQ(centre->headView()->ratingBar()->litStars(), c.lit);
        // The bar only shows the rating; it takes no input.
        EXPECT_FALSE(centre->headView()->ratingBar()->isEnabled());
        auto *detail = new UserDetailViewController;
        detail->setMcUserModel(*user);
        push(detail);
        EXPECT_EQ(detail->headView()->ratingBar()->litStars(), c.lit);
        // Pops back to login, so the twelve cases do not pile screens up.
        login->navigationController()->popToViewController(login, false);
    }
}

TEST_F(AccountScreensTest, PlaceholdersFollowEachScreensRuleForSex)
{
    // ManOnlyForOne shows the man for "1" and "1.0" only. WomanOnlyForZero shows the woman for "0"
    // and the empty text only, and the man for "2", "1" and "1.0".
    const QImage man = Images::named("katong_man_img").toImage();
    const QImage woman = Images::named("katong_woman_img").toImage();
    const struct
    {
        const char *sex;
        bool centreShowsMan;
        bool profileShowsMan;
    } cases[] = {{"1", true, true}, {"0", false, false}, {"2", false, true}, {"", false, false}, {"1.0", true, true}};
    for (const auto &c : cases) {
        McUserModel user;
        user.sex = c.sex;
        EXPECT_EQ(RoundPicture::placeholder(user, RoundPicture::Placeholder::ManOnlyForOne).toImage(),
                  c.centreShowsMan ? man : woman)
            << c.sex;
        EXPECT_EQ(RoundPicture::placeholder(user, RoundPicture::Placeholder::WomanOnlyForZero).toImage(),
                  c.profileShowsMan ? man : woman)
            << c.sex;
    }
}

// The user's picture, whatever its size and shape, fills the round frame of every screen that
// shows it, to the edge and no further, and the edge is as smooth on each: the frame shows just
// what the picture draws on its own over the page. On the dark drawer a white ring runs round it.
TEST_F(AccountScreensTest, TheUsersPictureFillsEachRoundFrame)
{
    // The served picture is a wide 60×24 green PNG, not a square. The cached user now points at it
    // on the scripted server.
    const QColor green(Qt::green);
    QImage wide(60, 24, QImage::Format_RGB32);
    wide.fill(green);
    QBuffer buffer(&facePng);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(wide.save(&buffer, "PNG"));
    McUserModel user = *UserInfoCache::shareApi()->mcUserModel();
    user.headPicUrl = fake.url("/face.png");
    UserInfoCache::shareApi()->setMcUserModel(user);

    const struct
    {
        const char *screen;
        std::function<QWidget *()> open;
        bool ringed;
    } cases[] = {
        {"profile form", [&] { return push(new PerfectInformationViewController)->headButton(); }, false},
        {"drawer", [&] { return static_cast<QWidget *>(push(new DrawerViewController)->headImageView()); }, true},
        {"personal centre",
         [&] { return static_cast<QWidget *>(push(new UserInfoViewController)->headView()->headImageView()); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.screen);
        // Polling until the centre pixel turns green waits for the download to be fetched and
        // painted.
        QWidget *frame = c.open();
        QWidget *window = login->view()->window();
        const QRect square(frame->mapTo(window, QPoint()), frame->size());
        ASSERT_EQ(square.width(), square.height());
        const int r = square.width() / 2;
        const QPoint centre = square.topLeft() + QPoint(r, r);
        QColor at;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                at = window->grab().toImage().pixelColor(centre);
                return at == green;
            },
            kWaitMs));
        const QImage shown = window->grab().toImage();
        // The points at 0.8r up, down, left and right lie inside the circle. That they are green
        // means the wide picture is scaled to cover the frame, not to fit inside it.
        for (const QPoint &inside :
             {QPoint(r * 8 / 10, 0), QPoint(-r * 8 / 10, 0), QPoint(0, r * 8 / 10), QPoint(0, -r * 8 / 10)})
            EXPECT_EQ(shown.pixelColor(centre + inside), green) << inside.x() << "," << inside.y();
        // Just outside the circle, towards each corner of the frame.
        const int d = r * 8 / 10;
        // The diagonal points lie about 1.13r from the centre: outside the circle but inside the
        // square. With r = 40, d = 32 and the distance is about 45.3.
        for (const QPoint &outside : {QPoint(d, d), QPoint(-d, d), QPoint(d, -d), QPoint(-d, -d)})
            EXPECT_NE(shown.pixelColor(centre + outside), green) << outside.x() << "," << outside.y();
        if (c.ringed) {
            // One pixel below the frame's top, on the centre column, falls on the ring.
            EXPECT_EQ(shown.pixelColor(centre.x(), square.top() + 1), QColor(Qt::white));
        }
        // The frame may be the RoundPicture itself or a widget that holds one.
        auto *picture = qobject_cast<RoundPicture *>(frame);
        if (!picture)
            picture = frame->findChild<RoundPicture *>();
        ASSERT_TRUE(picture);
        // The picture is drawn alone onto the page colour taken from the frame's corner. The
        // window's square must match it pixel for pixel, so nothing else draws over the circle's
        // edge.
        QImage alone(square.size(), QImage::Format_ARGB32_Premultiplied);
        alone.fill(shown.pixelColor(square.topLeft()));
        picture->render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_EQ(shown.copy(square).convertToFormat(alone.format()), alone) << "a smooth edge";
        login->navigationController()->popToViewController(login, false);
    }
}

// The profile's picture is a round control: with the keyboard's focus its ring runs round the
// circle's edge, not round the square the circle sits in.
TEST_F(AccountScreensTest, TheProfilePictureShowsARoundFocusRing)
{
    // Backtab from the nickname must land on the picture, so the picture stands just before the
    // nickname in the Tab order.
    auto *profile = push(new PerfectInformationViewController);
    QWidget *window = profile->view()->window();
    ASSERT_TRUE(KeyWalk::activate(window));
    QPushButton *head = profile->headButton();
    profile->nickNameTextField()->setFocus();
    QTest::keyClick(profile->nickNameTextField(), Qt::Key_Backtab);
    ASSERT_TRUE(head->hasFocus());
    ASSERT_TRUE(FocusRing::ringOf(head));
    const QImage shown = window->grab().toImage();
    const QRect square(head->mapTo(window, QPoint()), head->size());
    const QColor page = shown.pixelColor(square.topLeft());
    const QColor ring = AppStyle::color(AppStyle::kFocusRingOuter);
    // The ring's edge is smoothed: a pixel of it is partly what lies beside it.
    const auto near = [](const QColor &a, const QColor &b) {
        // A pixel counts as near when its red, green and blue differences sum to less than 150.
        // The ring's smoothed rim blends into what lies beside it.
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 150;
    };
    const int r = square.width() / 2;
    const QPoint centre = square.topLeft() + QPoint(r, r);
    // Round the circle: at its top, its side and half-way between.
    const int diagonal = qRound((r - AppStyle::kFocusRingWidth / 2.0) / std::sqrt(2.0));
    for (const QPoint &edge :
         {QPoint(0, -r + 1), QPoint(r - 1, 0), QPoint(diagonal, -diagonal), QPoint(-diagonal, diagonal)})
        EXPECT_TRUE(near(shown.pixelColor(centre + edge), ring))
            << edge.x() << "," << edge.y() << " " << shown.pixelColor(centre + edge).name().toStdString();
    // Nothing of it in the corners of the square.
    for (const QPoint &corner : {QPoint(2, 2), QPoint(square.width() - 3, square.height() - 3), QPoint(r / 3, 1)})
        EXPECT_EQ(shown.pixelColor(square.topLeft() + corner), page) << corner.x() << "," << corner.y();
    snap(*delegate, QStringLiteral("profile_picture_focus"));
}

// A nickname too long for its line ends in "…" where it is greeted and where it heads the page.
TEST_F(AccountScreensTest, ALongNicknameIsElidedWhereverItShows)
{
    McUserModel user = *UserInfoCache::shareApi()->mcUserModel();
    // Ten characters repeated three times gives a name of thirty.
    user.nickName = QStringLiteral("一二三四五六七八九十").repeated(3);
    UserInfoCache::shareApi()->setMcUserModel(user);
    const struct
    {
        const char *where;
        std::function<QLabel *()> open;
    } cases[] = {
        {"drawer greeting", [&] { return push(new DrawerViewController)->userNameLabel(); }},
        {"personal centre", [&] { return push(new UserInfoViewController)->headView()->nickNameLabel(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        QLabel *label = c.open();
        // The label's text keeps the whole name, so any shortening comes from how it is drawn.
        ASSERT_TRUE(label->text().contains(user.nickName));
        UiTest::expectElided(label);
        login->navigationController()->popToViewController(login, false);
    }
}

TEST_F(AccountScreensTest, UserDetailShowsTheRowsAndCallsOnlyWithTheNumbersDigits)
{
    QList<QUrl> opened;
    // Records each URL and reports it as opened, so nothing outside the test is launched.
    UrlOpener::setHandler([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    McUserModel other;
    other.nickName = QStringLiteral("洋洋");
    other.sex = QStringLiteral("1");
    other.email = QStringLiteral("liuyang@example.com");
    // The number has spaces, dashes and text after a semicolon. The sms and tel URLs keep only the
    // plus sign and the digits.
    other.mobilePhone = QStringLiteral("+86 138-0000-0004;reboot");
    UserDetailViewController *detail = UserDetailViewController::presentFrom(login, other);
    ASSERT_EQ(waitForTop<UserDetailViewController>(*delegate), detail);
    // The rows fill after the screen is presented, so the test waits for row 2, the last of the
    // three read below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->userDetailTableView()->cellForRowAtIndexPath({0, 2}); }, kWaitMs));
    // Reads the kValueTag label of rows 0 to 2. Sex "1" shows as 男.
    const QStringList values = [&] {
        QStringList texts;
        for (int row = 0; row < 3; ++row)
            texts.append(
                static_cast<QLabel *>(View::viewWithTag(detail->userDetailTableView()->cellForRowAtIndexPath({0, row}),
                                                        UserDetailViewController::kValueTag))
                    ->text());
        return texts;
    }();
    EXPECT_EQ(values, (QStringList{"洋洋", "男", "liuyang@example.com"}));
    snap(*delegate, "user-detail");
    QTest::mouseClick(detail->messageButton(), Qt::LeftButton);
    QTest::mouseClick(detail->phoneButton(), Qt::LeftButton);
    EXPECT_EQ(opened, (QList<QUrl>{QUrl("sms:+8613800000004"), QUrl("tel:+8613800000004")}));

    // Of the four addresses, only the one with an https scheme is a web address. A scheme-relative
    // address is refused too.
    EXPECT_FALSE(SystemUrls::isWebAddress(QUrl("javascript:alert(1)")));
    EXPECT_FALSE(SystemUrls::isWebAddress(QUrl("file:///etc/passwd")));
    EXPECT_TRUE(SystemUrls::isWebAddress(QUrl("https://example.com/a")));
    EXPECT_FALSE(SystemUrls::isWebAddress(QUrl("//example.com/a")));

    detail->backButtonPress();
    ASSERT_EQ(waitForTop<LoginViewController>(*delegate), login);
}

// The order detail reads the numbers of its order the way every screen does, and dials the
// driver's number as the user detail dials a colleague's.
TEST_F(AccountScreensTest, OrderDetailReadsItsNumbersAsLeadingWholeNumbersAndDialsOnlyDigits)
{
    QList<QUrl> opened;
    UrlOpener::setHandler([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    // The numbers arrive as decimals and with suffixes: status "3.0", the appraisal "100分" and the
    // driver's score "85.5".
    answers.insert("mc.callcar.myOrders", R"({"code":"0000","desc":"","commParam":{},"retData":{"orders":[
        {"orderId":"8","status":"3.0","driverScores":"100分","mcDriver":{"driverId":"4","name":"李师傅",
         "score":"85.5","phoneNo":"+86 139-0000-0004","carInfo":{"carNo":"沪D45678"}}}]}})");
    OrderModel order;
    order.orderId = QStringLiteral("8");
    auto *detail = new OrderDetailViewController;
    detail->setOrderModel(order);
    push(detail);
    // The detail fetches the order again by its id, so the waits below start once newOrderModel
    // carries the same id.
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->newOrderModel().orderId == order.orderId; }, kWaitMs));
    ASSERT_TRUE(detail->detailSecondView());
    // The driver's score of 85.5 shows as a rating of four.
    EXPECT_EQ(detail->driverRatingBar()->rating(), 4u);
    // Rated already: five stars of 100, and no second appraisal.
    EXPECT_EQ(detail->myScoreRatingBar()->rating(), 5u);
    EXPECT_FALSE(detail->evaluateButton()->isEnabled());
    QTest::mouseClick(detail->phoneButton(), Qt::LeftButton);
    EXPECT_EQ(opened, QList<QUrl>{QUrl("tel:+8613900000004")});
}

TEST_F(AccountScreensTest, AProfileSuccessWithoutAUserRecordKeepsTheCachedUser)
{
    // The success reply has no retData, so it carries no user record to store.
    answers.insert("mc.user.enrichInfo", R"({"code":"0000","desc":"ok","commParam":{}})");
    auto *profile = push(new PerfectInformationViewController);
    const McUserModel before = *UserInfoCache::shareApi()->mcUserModel();
    // A nickname of only spaces and a tab is refused locally, as an error toast, before any
    // request.
    profile->nickNameTextField()->setText(" \t ");
    profile->commitButtonPressed();
    EXPECT_EQ(toasts.texts, QStringList{"请输入昵称"});
    EXPECT_EQ(toasts.errors, toasts.texts);
    // Counts the enrichInfo requests in the server's log so far.
    const auto enrichCalls = [&] {
        return std::count_if(fake.requests().begin(), fake.requests().end(),
                             [](const FakeHttpServer::Request &r) { return r.target.contains("mc.user.enrichInfo"); });
    };
    EXPECT_EQ(enrichCalls(), 0);

    profile->nickNameTextField()->setText("新昵称");
    profile->commitButtonPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains("更新成功"); }, kWaitMs));
    // After the success toast, the cached user equals the one taken before the submit.
    EXPECT_EQ(*UserInfoCache::shareApi()->mcUserModel(), before);
}

TEST_F(AccountScreensTest, ProfileFailuresShowTheirTexts)
{
    // An unparseable reply gives a toast containing this text. filter matches it even if more text
    // surrounds it.
    answers.insert("mc.user.enrichInfo", "not json");
    auto *profile = push(new PerfectInformationViewController);
    profile->nickNameTextField()->setText("新昵称");
    profile->commitButtonPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.texts.filter("请求失败联系管理员").isEmpty(); }, kWaitMs));

    // The upload is refused: its text shows and the picture stays on the button.
    QSignalSpy avatarDone(profile, &PerfectInformationViewController::avatarRequestFinished);
    QImage face(40, 40, QImage::Format_RGB32);
    face.fill(Qt::green);
    // The upload returns 200 with the default refusal, because no answer is scripted for it. Its
    // desc shows as a toast, and the picked image stays on the button.
    profile->usePickedImage(Image(face));
    ASSERT_TRUE(avatarDone.wait(kWaitMs));
    EXPECT_TRUE(toasts.texts.contains("没有数据"));
    EXPECT_EQ(profile->headPicture()->pixmap().toImage().convertToFormat(QImage::Format_RGB32), face);

    // The server fails: "上传失败", and no avatar call follows.
    uploadStatus = 500;
    profile->usePickedImage(Image(face));
    ASSERT_TRUE(avatarDone.wait(kWaitMs));
    EXPECT_TRUE(toasts.texts.contains("上传失败"));
    // This covers both uploads: neither a refusal nor a failure leads to a setAvatar call.
    for (const FakeHttpServer::Request &request : fake.requests())
        EXPECT_FALSE(request.target.contains("mc.user.setAvatar"));
}

TEST_F(AccountScreensTest, LargePicturesAreEncodedAgainAtALowerQuality)
{
    // A small picture is sent exactly as its quality-100 JPEG, byte for byte.
    QImage small(60, 60, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray direct;
    QBuffer buffer(&direct);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "JPEG", 100);
    EXPECT_EQ(PerfectInformationViewController::uploadData(small), direct);

    QImage noise(900, 900, QImage::Format_RGB32);
    // A fixed seed gives the same noise on every run. Noise compresses badly, so its full-quality
    // JPEG is at least two size steps, and the bytes sent must be under half of it.
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            line[x] = 0xFF000000u | random.generate();
    }
    QByteArray full;
    QBuffer fullBuffer(&full);
    fullBuffer.open(QIODevice::WriteOnly);
    noise.save(&fullBuffer, "JPEG", 100);
    ASSERT_GE(full.size(), 2 * PerfectInformationViewController::kUploadSizeStep);
    const QByteArray sent = PerfectInformationViewController::uploadData(noise);
    EXPECT_LT(sent.size(), full.size() / 2);
}

TEST_F(AccountScreensTest, SkippingBeforeTheBindOrderArrivesLeadsHome)
{
    // An empty body for bindOrder still lets the skip button reach home.
    answers.insert("mc.activity.bindOrder", "");
    auto *profile = new PerfectInformationViewController;
    profile->setNeedRightBtn(true);
    push(profile);
    profile->rightBtnClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return homeContainer() != nullptr; }, kWaitMs));
}

TEST_F(AccountScreensTest, TheBindOrderAndTheWinAreReadAsTheirLeadingWholeNumbers)
{
    answers.insert("mc.activity.bindOrder",
                   R"({"code":"0000","desc":"","commParam":{},"retData":{"bindOrder":"3.0","doWin":"1.0"}})");
    auto *profile = new PerfectInformationViewController;
    profile->setNeedRightBtn(true);
    push(profile);
    // Waits for the bindOrder reply to arrive before skipping, so the skip goes to the rank page
    // and not home.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !profile->bindOrderString().isEmpty(); }, kWaitMs));
    profile->rightBtnClick();
    auto *rank = waitForTop<RankViewController>(*delegate);
    ASSERT_TRUE(rank);
    // The rank page gets the text "3.0" as it came. "1.0" counts as a win, so the animation view
    // exists.
    EXPECT_EQ(rank->rankNum(), "3.0");
    EXPECT_TRUE(rank->animationView());
}

TEST_F(AccountScreensTest, RankPageAnimatesOnlyForAWinnerAndCentresOneDigit)
{
    // Without a win there is no animation. The label's x for two digits is kept for comparison.
    auto *loser = new RankViewController;
    loser->setRankNum("12");
    loser->setDoWin("0");
    push(loser);
    EXPECT_FALSE(loser->animationView());
    const int twoDigitsX = loser->rankLabel()->x();

    auto *winner = new RankViewController;
    winner->setRankNum("7");
    winner->setDoWin("1");
    Animation::setTimeScale(0.05);
    push(winner);
    // One digit places the label 15 pixels left of where two digits put it.
    EXPECT_EQ(winner->rankLabel()->x(), twoDigitsX - 15);
    ASSERT_TRUE(winner->animationView());
    // It first plays eight frames once, then switches to three frames with a repeat count of 0.
    EXPECT_EQ(winner->animationView()->animationImages().size(), 8);
    EXPECT_EQ(winner->animationView()->animationRepeatCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return winner->animationView()->animationImages().size() == 3; }, kWaitMs));
    EXPECT_EQ(winner->animationView()->animationRepeatCount(), 0);
    // The dimming view stays until btnAction, after which it is removed.
    EXPECT_TRUE(View::viewWithTag(winner->view(), RankViewController::kDimmingViewTag));
    winner->btnAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !View::viewWithTag(winner->view(), RankViewController::kDimmingViewTag); },
                                kWaitMs));
}

TEST_F(AccountScreensTest, StatementsStayPerStaffMemberAndABadOneOpensAnEmptyPage)
{
    // Three entries: one for another staff member, and two for the signed-in user. One of those
    // two has a pushTime and no content; the other has content that does not decode to a
    // statement.
    SalaryCache::prepend({{"staffNo", "S0001"}, {"salaryId", "9"}, {"isNew", "1"}, {"content", "x"}});
    SalaryCache::prepend({{"staffNo", "S0003"}, {"salaryId", "2"}, {"isNew", "1"}, {"pushTime", "20261110093015"}});
    SalaryCache::prepend({{"staffNo", "S0003"}, {"salaryId", "1"}, {"isNew", "1"}, {"content", "bm90IGNpcGhlcg$$@@"}});
    UserInfoCache::shareApi()->setUserLv2Password("88888888");
    auto *salary = push(new SalaryViewController);
    // The screen's own request gets the default refusal, shown as an error toast. Only the first
    // toast is compared with the errors.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.texts.isEmpty(); }, kWaitMs));
    EXPECT_TRUE(toasts.texts.first().startsWith("0402 : "));
    EXPECT_EQ(toasts.errors, toasts.texts.mid(0, 1));
    // Only the signed-in user's two entries are listed.
    ASSERT_EQ(salary->salaryArr().size(), 2);
    // A fourteen-digit stamp is shown to the minute, with dashes and a colon and the seconds
    // dropped. A four-digit one gives an empty text.
    EXPECT_EQ(SalaryViewController::displayTime("20261110093015"), "2026-11-10 09:30");
    EXPECT_EQ(SalaryViewController::displayTime("2026"), "");

    // Both the entry without content and the one whose content does not decode open a web page
    // with empty html.
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        salary->tableView_didSelectRowAtIndexPath(salary->tableView(), {0, row});
        auto *page = waitForTop<CommonWebviewController>(*delegate);
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->html().isEmpty());
        login->navigationController()->popViewController(false);
    }
    // Opening row 0 marked it read.
    EXPECT_EQ(salary->salaryArr().at(0).value("isNew").toString(), "0");

    // Row 5 lies past the list's end, so the delete is ignored and the size stays 2.
    salary->tableView_commitEditingStyle_forRowAtIndexPath(salary->tableView(), TableViewCellEditingStyle::Delete,
                                                           {0, 5});
    EXPECT_EQ(salary->salaryArr().size(), 2);
    // Deleting row 0 removes it from the cache: one of this user's entries remains. The other
    // staff member's entry is left untouched and still unread.
    salary->tableView_commitEditingStyle_forRowAtIndexPath(salary->tableView(), TableViewCellEditingStyle::Delete,
                                                           {0, 0});
    EXPECT_EQ(SalaryCache::entriesOf("S0003").size(), 1);
    const QList<SalaryCache::Entry> others = SalaryCache::entriesOf("S0001");
    ASSERT_EQ(others.size(), 1);
    EXPECT_EQ(others.first().value("isNew").toString(), "1");
}

} // namespace

namespace {

TEST_F(AccountScreensTest, MessagesAboutAndQrCodeAreAskedForByName)
{
    auto *centre = push(new UserInfoViewController);
    // The message button and rows 4 and 5 do not push their screens. Each emits the screen it
    // wants as a PersonalScreens::Screen, in order of the presses.
    QSignalSpy asked(centre, &UserInfoViewController::personalScreenRequested);
    QTest::mouseClick(centre->messageButton(), Qt::LeftButton);
    centre->tableView_didSelectRowAtIndexPath(centre->functionList(), {0, 4});
    centre->tableView_didSelectRowAtIndexPath(centre->functionList(), {0, 5});
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked.at(0).first().value<PersonalScreens::Screen>(), PersonalScreens::Screen::MessageList);
    EXPECT_EQ(asked.at(1).first().value<PersonalScreens::Screen>(), PersonalScreens::Screen::About);
    EXPECT_EQ(asked.at(2).first().value<PersonalScreens::Screen>(), PersonalScreens::Screen::QRcode);

    // Row 3 pushes the FAQ web page, titled 常见问题, at the address from AppConfig.
    centre->tableView_didSelectRowAtIndexPath(centre->functionList(), {0, 3});
    auto *faq = waitForTop<CommonWebviewController>(*delegate);
    ASSERT_TRUE(faq);
    EXPECT_EQ(faq->title(), "常见问题");
    EXPECT_EQ(faq->url(), AppConfig::shared().faqUrl.toString());
}

// A form of the account screens as the keyboard meets it: the screen, its fields in order and
// its main button.
struct AccountForm
{
    // Given to SCOPED_TRACE so a failure names the form.
    const char *name;
    // Returns a new screen, set to the form's mode, for the test to push.
    std::function<CommonViewController *()> make;
    // Lists the screen's line edits in Return order. It casts to the type make built.
    std::function<QList<QLineEdit *>(CommonViewController *)> fields;
    std::function<QPushButton *(CommonViewController *)> button;
};

// Six forms, two modes of each screen. The factories capture only the mode, so the two forms of a
// pair differ by that setting alone.
QList<AccountForm> accountForms()
{
    const auto passwordForm = [](const char *name, const QString &pageType) {
        return AccountForm{
            name,
            [pageType] {
                auto *screen = new ChangePasswordViewController;
                screen->setPageType(pageType);
                return screen;
            },
            [](CommonViewController *s) {
                auto *screen = static_cast<ChangePasswordViewController *>(s);
                return QList<QLineEdit *>{screen->mobilePhoneTextField(), screen->verifyCodeTextField(),
                                          screen->passwdNewTextField(), screen->passwdNewCheckTextField()};
            },
            [](CommonViewController *s) { return static_cast<ChangePasswordViewController *>(s)->commitButton(); }};
    };
    const auto checkForm = [](const char *name, bool fromSalary) {
        return AccountForm{
            name,
            [fromSalary] {
                auto *screen = new SafeConfirmViewController;
                screen->setFromSalary(fromSalary);
                return screen;
            },
            [](CommonViewController *s) {
                auto *screen = static_cast<SafeConfirmViewController *>(s);
                return QList<QLineEdit *>{screen->mobilePhoneTextField(), screen->verifyCodeTextField()};
            },
            [](CommonViewController *s) { return static_cast<SafeConfirmViewController *>(s)->commitButton(); }};
    };
    const auto profileForm = [](const char *name, bool onboarding) {
        return AccountForm{
            name,
            [onboarding] {
                auto *screen = new PerfectInformationViewController;
                screen->setNeedRightBtn(onboarding);
                return screen;
            },
            [](CommonViewController *s) {
                auto *screen = static_cast<PerfectInformationViewController *>(s);
                return QList<QLineEdit *>{screen->nickNameTextField(), screen->emailTextField(),
                                          screen->cityTextField()};
            },
            [](CommonViewController *s) { return static_cast<PerfectInformationViewController *>(s)->commitButton(); }};
    };
    return {passwordForm("reset", ChangePasswordViewController::kForgotPassword),
            passwordForm("change password", ChangePasswordViewController::kChangeBind),
            checkForm("new-device SMS check", false),
            checkForm("salary SMS check", true),
            profileForm("profile completion", true),
            profileForm("profile edit", false)};
}

// Each form is pushed over the previous one, and Tab must follow the visual reading order of the
// window's focusable controls.
TEST_F(AccountScreensTest, TabWalksEachAccountFormAsItReads)
{
    QWidget *window = login->view()->window();
    ASSERT_TRUE(KeyWalk::activate(window));
    for (const AccountForm &form : accountForms()) {
        SCOPED_TRACE(form.name);
        push(form.make());
        KeyWalk::expectTabWalksInVisualOrder(window);
    }
}

TEST_F(AccountScreensTest, ReturnGoesToTheNextFieldAndFromTheLastDoesWhatTheButtonDoes)
{
    QWidget *window = login->view()->window();
    ASSERT_TRUE(KeyWalk::activate(window));
    // What the screen says after a press: its notices and toasts.
    const auto outcome = [this] {
        // Collects the alerts and toasts shown, then dismisses every visible dialog with button 0
        // and clears the toasts. The next call sees only new messages.
        QStringList said = alertMessages() + toasts.texts;
        for (ButtonDialog *dialog : ButtonDialog::visibleDialogs())
            dialog->dismissWithClickedButtonIndex(0, false);
        toasts.texts.clear();
        return said;
    };
    for (const AccountForm &form : accountForms()) {
        SCOPED_TRACE(form.name);
        CommonViewController *screen = push(form.make());
        const QList<QLineEdit *> fields = form.fields(screen);
        // Empty fields: the button's first check answers at once.
        QList<QLineEdit *> reachable;
        // Fields outside the Tab order keep their text and are not stepped through. All the others
        // are emptied.
        for (QLineEdit *field : fields) {
            if (field->focusPolicy() & Qt::TabFocus) {
                field->clear();
                reachable.append(field);
            }
        }
        // For n reachable fields, this checks the n−1 steps from each field to the next one.
        for (qsizetype i = 0; i + 1 < reachable.size(); ++i) {
            reachable.at(i)->setFocus();
            QTest::keyClick(reachable.at(i), Qt::Key_Return);
            EXPECT_TRUE(reachable.at(i + 1)->hasFocus()) << "from field " << i;
        }
        // A press of the button from a middle field would have left an alert or toast here.
        EXPECT_TRUE(outcome().isEmpty()) << "moving on presses nothing";

        // The click sets the reference messages. They must not be empty, or the comparison below
        // would prove nothing.
        QTest::mouseClick(form.button(screen), Qt::LeftButton);
        const QStringList tapped = outcome();
        ASSERT_FALSE(tapped.isEmpty());
        reachable.last()->setFocus();
        // Return on the last field must give exactly what the click gave.
        QTest::keyClick(reachable.last(), Qt::Key_Return);
        EXPECT_EQ(outcome(), tapped);
    }
}

TEST_F(AccountScreensTest, PasswordPopupTakesReturnForItsConfirmAndEscForItsCancel)
{
    auto *centre = push(new UserInfoViewController);
    ASSERT_TRUE(KeyWalk::activate(login->view()->window()));
    centre->showCheckPasswordFrom(UserInfoViewController::kSalary);
    // Five digits are not the stored password. Return acts as confirm, shows the error toast and
    // closes the popup.
    QTest::keyClicks(centre->passwordTextField(), "12345");
    QTest::keyClick(centre->passwordTextField(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains("你输入的密码有误"); }, kWaitMs));
    EXPECT_FALSE(centre->popView()->isVisible());

    centre->showCheckPasswordFrom(UserInfoViewController::kModifyPassword);
    // The popup puts focus in its password field when it opens.
    ASSERT_TRUE(centre->passwordTextField()->hasFocus());
    QTest::keyClicks(centre->passwordTextField(), "123456");
    // Esc cancels even though the right password is typed: the popup closes and no screen opens.
    QTest::keyClick(centre->passwordTextField(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !centre->popView()->isVisible(); }, kWaitMs));
    EXPECT_EQ(topScreen(*delegate), centre) << "cancelled: nothing opens";

    centre->showCheckPasswordFrom(UserInfoViewController::kModifyPassword);
    // The same text with Return opens the password screen.
    QTest::keyClicks(centre->passwordTextField(), "123456");
    QTest::keyClick(centre->passwordTextField(), Qt::Key_Return);
    EXPECT_TRUE(waitForTop<ChangePasswordViewController>(*delegate));
}

// The password popup holds the keyboard: Tab and Shift+Tab go round its own controls only, focus
// the program puts under it comes back up, and no key reaches the centre under the backdrop, so
// Space never signs the user out through "退出登录" there.
TEST_F(AccountScreensTest, PasswordPopupKeepsTheKeysFromTheCentreUnderIt)
{
    // The centre is presented from the navigation controller, not pushed, so it has the logout
    // button these keys aim at.
    UserInfoViewController::presentFrom(login->navigationController());
    auto *centre = waitForTop<UserInfoViewController>(*delegate);
    ASSERT_TRUE(centre);
    ASSERT_TRUE(KeyWalk::activate(centre->view()->window()));
    centre->showCheckPasswordFrom(UserInfoViewController::kModifyPassword);
    QWidget *popup = centre->popView();
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        // Walking in either direction from the password field never leaves the popup and reaches
        // both of its buttons.
        const QList<QWidget *> walked = KeyWalk::tabWalk(centre->passwordTextField(), key);
        EXPECT_TRUE(KeyWalk::outside(walked, popup).isEmpty()) << KeyWalk::names(walked).join(", ").toStdString();
        EXPECT_TRUE(walked.contains(centre->confirmButton()) && walked.contains(centre->cancelButton()))
            << KeyWalk::names(walked).join(", ").toStdString();
    }

    // Focus put on the logout button under the backdrop is pulled back inside the popup.
    centre->logoutButton()->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup->isAncestorOf(QApplication::focusWidget()); }, kWaitMs));
    // Keys sent straight to the logout button must do nothing. After queued work, the centre is
    // still on top and the popup is still showing.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return})
        QTest::keyClick(centre->logoutButton(), key);
    ASSERT_TRUE(UiTest::queuedWorkDone());
    ASSERT_EQ(topScreen(*delegate), centre) << "still signed in";
    EXPECT_TRUE(popup->isVisible());

    // Esc, sent to the focus inside the popup, closes it. After that, Space on the logout button
    // signs out and login returns to the top.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }, kWaitMs));
    QTest::keyClick(centre->logoutButton(), Qt::Key_Space);
    EXPECT_TRUE(waitForTop<LoginViewController>(*delegate)) << "with the popup gone the keys work again";
}

// The picture's action sheet holds the keyboard over the profile form: Tab goes round its three
// choices, what is typed reaches no field under it, and Esc gives the focus back to the field.
TEST_F(AccountScreensTest, AvatarSheetKeepsTheKeysFromTheFormUnderIt)
{
    auto *profile = push(new PerfectInformationViewController);
    ASSERT_TRUE(KeyWalk::activate(profile->view()->window()));
    QLineEdit *nickName = profile->nickNameTextField();
    nickName->setFocus();
    // The nickname's current text, kept to show that typing over the sheet changes nothing.
    const QString typed = nickName->text();
    profile->headButton()->click();
    ActionSheet *sheet = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sheet = visibleActionSheet()) != nullptr; }, kWaitMs));
    ASSERT_TRUE(sheet->isAncestorOf(QApplication::focusWidget()));
    // The walk from the sheet's focus visits exactly as many widgets as the sheet has buttons, all
    // of them inside it.
    const QList<QWidget *> walked = KeyWalk::tabWalk(QApplication::focusWidget());
    EXPECT_EQ(walked.size(), sheet->numberOfButtons()) << KeyWalk::names(walked).join(", ").toStdString();
    EXPECT_TRUE(KeyWalk::outside(walked, sheet).isEmpty());

    QTest::keyClicks(nickName, "abc");
    // Return on the field saves nothing while the sheet is up, so no toast appears.
    QTest::keyClick(nickName, Qt::Key_Return);
    EXPECT_EQ(nickName->text(), typed);
    EXPECT_TRUE(toasts.texts.isEmpty()) << "nothing was saved";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Closing the sheet gives the focus back to the field that held it before.
    EXPECT_TRUE(QTest::qWaitFor([&] { return nickName->hasFocus(); }, kWaitMs));
    EXPECT_FALSE(visibleActionSheet());
}

TEST_F(AccountScreensTest, EscLeavesThePersonalCentreByItsOwnBackButton)
{
    UserInfoViewController::presentFrom(login->navigationController());
    auto *centre = waitForTop<UserInfoViewController>(*delegate);
    ASSERT_TRUE(centre);
    ASSERT_TRUE(KeyWalk::activate(centre->view()->window()));
    // Esc sent to the window leaves the presented centre and returns to the login screen.
    QTest::keyClick(centre->view()->window(), Qt::Key_Escape);
    EXPECT_EQ(waitForTop<LoginViewController>(*delegate), login);
}

} // namespace

// The personal centre and a colleague's detail: the password popup, the stars of the credits,
// the user's picture and name wherever they show, and the rows that open other screens.

#include "AccountScreens.h"

#include "support/KeyWalk.h"

#include "core/ui/CommonWebviewController.h"
#include "core/ui/RoundPicture.h"
#include "core/ui/SystemUrls.h"
#include "core/ui/TTRatingbar.h"
#include "platform/ui/Images.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "shell/account/ChangePasswordViewController.h"
#include "shell/account/PerfectInformationViewController.h"
#include "shell/app/DrawerViewController.h"
#include "shell/personal/ProfileHeader.h"
#include "shell/personal/UserDetailViewController.h"
#include "shell/personal/UserInfoViewController.h"

#include <QBuffer>
#include <QLabel>
#include <QSignalSpy>

namespace {

using namespace ShellTest;

// The personal-centre fixture; its tests use push, login, delegate and the toasts of
// AccountScreens.
class PersonalCentreTest : public AccountScreens
{};

// Only the exact stored text opens the popup's target: a leading space or an empty entry fails,
// and with nothing stored even an empty entry fails.
TEST_F(PersonalCentreTest, PasswordPopupOpensOnlyForTheExactStoredPassword)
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
        // The stored password and the toasts are reset for each case, so an earlier case's toast
        // cannot satisfy this case's wait.
        UserInfoCache::shareApi()->setUserPassword(QString::fromUtf8(c.stored));
        toasts.texts.clear();
        // From the change-password entry a match opens ChangePasswordViewController as
        // "changeBind", not as a first login, and empties the field; the test then pops back so
        // the next case starts on the centre.
        centre->showCheckPasswordFrom(UserInfoViewController::kModifyPassword);
        EXPECT_EQ(centre->tipLabel()->text(), "你需要验证密码");
        centre->passwordTextField()->setText(QString::fromUtf8(c.typed));
        centre->confirmButtonPressed();
        if (c.opens) {
            auto *change = waitForTop<ChangePasswordViewController>(*delegate);
            ASSERT_TRUE(change);
            EXPECT_EQ(change->pageType(), "changeBind");
            EXPECT_FALSE(change->firstLogin());
            EXPECT_TRUE(centre->passwordTextField()->text().isEmpty());
            login->navigationController()->popToViewController(centre, false);
        } else {
            // A wrong password shows 你输入的密码有误 and, once queued work is done, the centre is still
            // on top.
            ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains("你输入的密码有误"); }, kWaitMs));
            ASSERT_TRUE(UiTest::queuedWorkDone());
            EXPECT_EQ(topScreen(*delegate), centre);
        }
        // The popup closes whether the password matched or not.
        EXPECT_FALSE(centre->popView()->isVisible());
    }
}

TEST_F(PersonalCentreTest, PasswordPopupTakesReturnForItsConfirmAndEscForItsCancel)
{
    auto *centre = push(new UserInfoViewController);
    ASSERT_TRUE(KeyWalk::activate(login->view()->window()));
    centre->showCheckPasswordFrom(UserInfoViewController::kSalary);
    // Return confirms like the button: five digits are wrong, so the toast shows and the popup
    // closes.
    QTest::keyClicks(centre->passwordTextField(), "12345");
    QTest::keyClick(centre->passwordTextField(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains("你输入的密码有误"); }, kWaitMs));
    EXPECT_FALSE(centre->popView()->isVisible());

    centre->showCheckPasswordFrom(UserInfoViewController::kModifyPassword);
    // A reopened popup gives its field focus straight away.
    ASSERT_TRUE(centre->passwordTextField()->hasFocus());
    QTest::keyClicks(centre->passwordTextField(), "123456");
    // Escape cancels even with the right password typed: the popup closes and nothing opens.
    QTest::keyClick(centre->passwordTextField(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !centre->popView()->isVisible(); }, kWaitMs));
    EXPECT_EQ(topScreen(*delegate), centre) << "cancelled: nothing opens";

    centre->showCheckPasswordFrom(UserInfoViewController::kModifyPassword);
    QTest::keyClicks(centre->passwordTextField(), "123456");
    // Return with the right password opens the change-password screen.
    QTest::keyClick(centre->passwordTextField(), Qt::Key_Return);
    EXPECT_TRUE(waitForTop<ChangePasswordViewController>(*delegate));
}

TEST_F(PersonalCentreTest, CentreAndUserDetailLightTheStarsOfTheirCredits)
{
    // Below 30 lights nothing, 30 one star, 70 and 85 three, 90 four and 110 five; an empty score
    // lights none, and 85.5, 95.0 and 85分 are read by their leading whole number.
    const struct
    {
        const char *credits;
        int lit;
    } cases[] = {{"0", 0},  {"9", 0},   {"29", 0}, {"30", 1},   {"70", 3},   {"85", 3},
                 {"90", 4}, {"110", 5}, {"", 0},   {"85.5", 3}, {"95.0", 4}, {"85分", 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.credits);
        // The signed-in user is taken from the cache, changed and stored back, and both screens
        // read the stored credits.
        std::optional<McUserModel> user = UserInfoCache::shareApi()->mcUserModel();
        user->credits = QString::fromUtf8(c.credits);
        UserInfoCache::shareApi()->setMcUserModel(user);
        auto *centre = push(new UserInfoViewController);
        EXPECT_EQ(centre->headView()->ratingBar()->litStars(), c.lit);
        // The centre's stars only show the credits and take no input.
        EXPECT_FALSE(centre->headView()->ratingBar()->isEnabled());
        auto *detail = new UserDetailViewController;
        detail->setMcUserModel(*user);
        push(detail);
        EXPECT_EQ(detail->headView()->ratingBar()->litStars(), c.lit);
        // Back to login so each case opens fresh screens.
        login->navigationController()->popToViewController(login, false);
    }
}

// ManOnlyForOne shows the man only for "1" (or "1.0"), while WomanOnlyForZero shows the woman only
// for "0" or an empty sex, so "2" gets a different picture on each.
TEST_F(PersonalCentreTest, PlaceholdersFollowEachScreensRuleForSex)
{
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
TEST_F(PersonalCentreTest, TheUsersPictureFillsEachRoundFrame)
{
    const QColor green(Qt::green);
    // A 60 by 24 green picture, wider than tall, written as the PNG that fake serves at /face.png.
    QImage wide(60, 24, QImage::Format_RGB32);
    wide.fill(green);
    QBuffer buffer(&facePng);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(wide.save(&buffer, "PNG"));
    McUserModel user = *UserInfoCache::shareApi()->mcUserModel();
    user.headPicUrl = fake.url("/face.png");
    UserInfoCache::shareApi()->setMcUserModel(user);

    // Each case pushes its screen and returns the frame the picture sits in; only the drawer's
    // frame has a ring.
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
        QWidget *frame = c.open();
        QWidget *window = login->view()->window();
        // The frame in window coordinates; it must be square for the circle tests to hold.
        const QRect square(frame->mapTo(window, QPoint()), frame->size());
        ASSERT_EQ(square.width(), square.height());
        const int r = square.width() / 2;
        const QPoint centre = square.topLeft() + QPoint(r, r);
        QColor at;
        // The centre turns green once the picture has been fetched and drawn.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                at = window->grab().toImage().pixelColor(centre);
                return at == green;
            },
            kWaitMs));
        const QImage shown = window->grab().toImage();
        // Points at 0.8r up and down are green too, so the picture covers the frame: fitted whole,
        // 24 by 60 would reach only 0.4r above and below the centre.
        for (const QPoint &inside :
             {QPoint(r * 8 / 10, 0), QPoint(-r * 8 / 10, 0), QPoint(0, r * 8 / 10), QPoint(0, -r * 8 / 10)})
            EXPECT_EQ(shown.pixelColor(centre + inside), green) << inside.x() << "," << inside.y();
        // Just outside the circle, towards each corner of the frame.
        const int d = r * 8 / 10;
        for (const QPoint &outside : {QPoint(d, d), QPoint(-d, d), QPoint(d, -d), QPoint(-d, -d)})
            EXPECT_NE(shown.pixelColor(centre + outside), green) << outside.x() << "," << outside.y();
        if (c.ringed) {
            // One pixel inside the top edge, on the drawer, is white.
            EXPECT_EQ(shown.pixelColor(centre.x(), square.top() + 1), QColor(Qt::white));
        }
        // The frame is either the RoundPicture itself or a widget holding one.
        auto *picture = qobject_cast<RoundPicture *>(frame);
        if (!picture)
            picture = frame->findChild<RoundPicture *>();
        ASSERT_TRUE(picture);
        // The picture drawn alone over the colour at the frame's corner must match the screenshot
        // pixel for pixel, so nothing else paints in the frame and the edge blends the same way on
        // every screen.
        QImage alone(square.size(), QImage::Format_ARGB32_Premultiplied);
        alone.fill(shown.pixelColor(square.topLeft()));
        picture->render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_EQ(shown.copy(square).convertToFormat(alone.format()), alone) << "a smooth edge";
        login->navigationController()->popToViewController(login, false);
    }
}

// A nickname too long for its line ends in "…" where it is greeted and where it heads the page.
TEST_F(PersonalCentreTest, ALongNicknameIsElidedWhereverItShows)
{
    McUserModel user = *UserInfoCache::shareApi()->mcUserModel();
    // Thirty characters, too many for the line on either screen.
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
        // The label holds the whole nickname; only its drawing is cut short.
        ASSERT_TRUE(label->text().contains(user.nickName));
        UiTest::expectElided(label);
        login->navigationController()->popToViewController(login, false);
    }
}

TEST_F(PersonalCentreTest, UserDetailShowsTheRowsAndCallsOnlyWithTheNumbersDigits)
{
    QList<QUrl> opened;
    UrlOpener::setHandler([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    McUserModel other;
    other.nickName = QStringLiteral("洋洋");
    other.sex = QStringLiteral("1");
    other.email = QStringLiteral("liuyang@example.com");
    // A number with a country code, spaces, dashes and a trailing ;reboot: both links must carry
    // only + and the digits.
    other.mobilePhone = QStringLiteral("+86 138-0000-0004;reboot");
    UserDetailViewController *detail = UserDetailViewController::presentFrom(login, other);
    ASSERT_EQ(waitForTop<UserDetailViewController>(*delegate), detail);
    // Waits until the third row's cell exists before the three value labels are read by kValueTag.
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->userDetailTableView()->cellForRowAtIndexPath({0, 2}); }, kWaitMs));
    const QStringList values = [&] {
        QStringList texts;
        for (int row = 0; row < 3; ++row)
            texts.append(
                static_cast<QLabel *>(View::viewWithTag(detail->userDetailTableView()->cellForRowAtIndexPath({0, row}),
                                                        UserDetailViewController::kValueTag))
                    ->text());
        return texts;
    }();
    // The rows show nickname, sex "1" as 男, and email.
    EXPECT_EQ(values, (QStringList{"洋洋", "男", "liuyang@example.com"}));
    snap(*delegate, "user-detail");
    QTest::mouseClick(detail->messageButton(), Qt::LeftButton);
    QTest::mouseClick(detail->phoneButton(), Qt::LeftButton);
    EXPECT_EQ(opened, (QList<QUrl>{QUrl("sms:+8613800000004"), QUrl("tel:+8613800000004")}));

    // Only an https address with a host counts as a web address; javascript:, file: and a
    // scheme-relative //example.com/a do not.
    EXPECT_FALSE(SystemUrls::isWebAddress(QUrl("javascript:alert(1)")));
    EXPECT_FALSE(SystemUrls::isWebAddress(QUrl("file:///etc/passwd")));
    EXPECT_TRUE(SystemUrls::isWebAddress(QUrl("https://example.com/a")));
    EXPECT_FALSE(SystemUrls::isWebAddress(QUrl("//example.com/a")));

    // The back button returns to the login screen the detail was presented from.
    detail->backButtonPress();
    ASSERT_EQ(waitForTop<LoginViewController>(*delegate), login);
}

TEST_F(PersonalCentreTest, MessagesAboutAndQrCodeAreAskedForByName)
{
    auto *centre = push(new UserInfoViewController);
    // The messages button and rows 4 and 5 are not opened by the centre itself: it emits
    // personalScreenRequested with MessageList, About and QRcode, in that order.
    QSignalSpy asked(centre, &UserInfoViewController::personalScreenRequested);
    QTest::mouseClick(centre->messageButton(), Qt::LeftButton);
    centre->tableView_didSelectRowAtIndexPath(centre->functionList(), {0, 4});
    centre->tableView_didSelectRowAtIndexPath(centre->functionList(), {0, 5});
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked.at(0).first().value<PersonalScreens::Screen>(), PersonalScreens::Screen::MessageList);
    EXPECT_EQ(asked.at(1).first().value<PersonalScreens::Screen>(), PersonalScreens::Screen::About);
    EXPECT_EQ(asked.at(2).first().value<PersonalScreens::Screen>(), PersonalScreens::Screen::QRcode);

    // Row 3 opens the FAQ web view itself, titled 常见问题, at the configured faqUrl.
    centre->tableView_didSelectRowAtIndexPath(centre->functionList(), {0, 3});
    auto *faq = waitForTop<CommonWebviewController>(*delegate);
    ASSERT_TRUE(faq);
    EXPECT_EQ(faq->title(), "常见问题");
    EXPECT_EQ(faq->url(), AppConfig::shared().faqUrl.toString());
}

// The password popup holds the keyboard: Tab and Shift+Tab go round its own controls only, focus
// the program puts under it comes back up, and no key reaches the centre under the backdrop, so
// Space never signs the user out through "退出登录" there.
TEST_F(PersonalCentreTest, PasswordPopupKeepsTheKeysFromTheCentreUnderIt)
{
    UserInfoViewController::presentFrom(login->navigationController());
    auto *centre = waitForTop<UserInfoViewController>(*delegate);
    ASSERT_TRUE(centre);
    ASSERT_TRUE(KeyWalk::activate(centre->view()->window()));
    centre->showCheckPasswordFrom(UserInfoViewController::kModifyPassword);
    QWidget *popup = centre->popView();
    // Tab and Shift+Tab from the field each stay inside the popup and reach both its confirm and
    // its cancel button.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        const QList<QWidget *> walked = KeyWalk::tabWalk(centre->passwordTextField(), key);
        EXPECT_TRUE(KeyWalk::outside(walked, popup).isEmpty()) << KeyWalk::names(walked).join(", ").toStdString();
        EXPECT_TRUE(walked.contains(centre->confirmButton()) && walked.contains(centre->cancelButton()))
            << KeyWalk::names(walked).join(", ").toStdString();
    }

    // Focus moved by the program to the logout button under the popup comes back into the popup.
    centre->logoutButton()->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup->isAncestorOf(QApplication::focusWidget()); }, kWaitMs));
    // Space and Return sent at the logout button while the popup is up do not sign the user out.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return})
        QTest::keyClick(centre->logoutButton(), key);
    ASSERT_TRUE(UiTest::queuedWorkDone());
    ASSERT_EQ(topScreen(*delegate), centre) << "still signed in";
    EXPECT_TRUE(popup->isVisible());

    // Escape on the popup's focused control closes it; after that Space on the logout button signs
    // out and returns to login.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }, kWaitMs));
    QTest::keyClick(centre->logoutButton(), Qt::Key_Space);
    EXPECT_TRUE(waitForTop<LoginViewController>(*delegate)) << "with the popup gone the keys work again";
}

TEST_F(PersonalCentreTest, EscLeavesThePersonalCentreByItsOwnBackButton)
{
    UserInfoViewController::presentFrom(login->navigationController());
    auto *centre = waitForTop<UserInfoViewController>(*delegate);
    ASSERT_TRUE(centre);
    ASSERT_TRUE(KeyWalk::activate(centre->view()->window()));
    // Escape on the centre's window goes back to login as its back button does.
    QTest::keyClick(centre->view()->window(), Qt::Key_Escape);
    EXPECT_EQ(waitForTop<LoginViewController>(*delegate), login);
}

} // namespace

// The profile form, for completion and for edits, and the rank page it leads to after the
// first sign-in: the birthday hint, the replies and the upload of the picture.

#include "AccountScreens.h"

#include "support/KeyWalk.h"
#include "support/PaintedText.h"

#include "core/ui/AppStyle.h"
#include "core/ui/FocusRing.h"
#include "core/ui/RoundPicture.h"
#include "platform/ui/View.h"
#include "shell/account/PerfectInformationViewController.h"
#include "shell/account/PickerField.h"
#include "shell/account/RankViewController.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QSignalSpy>

namespace {

using namespace ShellTest;

// Adds nothing of its own: answers, toasts, fake, uploadStatus, push and the waits all come from
// AccountScreens.
class ProfileTest : public AccountScreens
{};

// Without a birthday the field says what it wants, as the text fields do: the hint in their
// hint's colour, where the date will stand once one is picked.
TEST_F(ProfileTest, TheBirthdayFieldShowsAHintInTheFormsStyleUntilADateIsPicked)
{
    auto *profile = push(new PerfectInformationViewController);
    QPushButton *birthday = profile->birthdayButton();
    EXPECT_TRUE(birthday->text().isEmpty());
    // With the nickname cleared, both controls paint their hints, so the two hints can be compared
    // for colour and left edge, within half a pixel.
    profile->nickNameTextField()->clear();
    const QList<PaintedText::Line> hint = PaintedText::of(birthday);
    const QList<PaintedText::Line> fieldHint = PaintedText::of(profile->nickNameTextField());
    ASSERT_EQ(hint.size(), 1);
    ASSERT_EQ(fieldHint.size(), 1);
    EXPECT_EQ(hint.first().text, "请选择出生日期");
    EXPECT_EQ(fieldHint.first().text, "请输入昵称");
    EXPECT_EQ(hint.first().colour, fieldHint.first().colour);
    EXPECT_NEAR(birthday->x() + hint.first().box.left(),
                profile->nickNameTextField()->x() + fieldHint.first().box.left(), 0.5);

    // Picking 6 May 1990 shows 19900506, in another colour, within a pixel of where the hint
    // stood.
    profile->didSelectTime_formatDate(QDateTime(QDate(1990, 5, 6), QTime(0, 0)), QString());
    const QList<PaintedText::Line> date = PaintedText::of(birthday);
    ASSERT_EQ(date.size(), 1);
    EXPECT_EQ(date.first().text, "19900506");
    EXPECT_NE(date.first().colour, hint.first().colour);
    EXPECT_NEAR(date.first().box.left(), hint.first().box.left(), 1.0);
    EXPECT_NEAR(date.first().box.bottom(), hint.first().box.bottom(), 1.0);
}

TEST_F(ProfileTest, AProfileSuccessWithoutAUserRecordKeepsTheCachedUser)
{
    // A success reply that carries no retData, so no user record comes back.
    answers.insert("mc.user.enrichInfo", R"({"code":"0000","desc":"ok","commParam":{}})");
    auto *profile = push(new PerfectInformationViewController);
    const McUserModel before = *UserInfoCache::shareApi()->mcUserModel();
    // Whitespace alone is refused on the device: one error toast, and no enrichInfo request is
    // sent.
    profile->nickNameTextField()->setText(" \t ");
    profile->commitButtonPressed();
    EXPECT_EQ(toasts.texts, QStringList{"请输入昵称"});
    EXPECT_EQ(toasts.errors, toasts.texts);
    // Counts the requests to the fake server whose target names enrichInfo.
    const auto enrichCalls = [&] {
        return std::count_if(fake.requests().begin(), fake.requests().end(),
                             [](const FakeHttpServer::Request &r) { return r.target.contains("mc.user.enrichInfo"); });
    };
    EXPECT_EQ(enrichCalls(), 0);

    profile->nickNameTextField()->setText("新昵称");
    profile->commitButtonPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains("更新成功"); }, kWaitMs));
    // After the success toast, the cached user still equals the copy taken before the commit.
    EXPECT_EQ(*UserInfoCache::shareApi()->mcUserModel(), before);
}

TEST_F(ProfileTest, ProfileFailuresShowTheirTexts)
{
    // A reply that is not JSON has to end in the failure toast; filter is used because the toast's
    // text may hold more than that phrase.
    answers.insert("mc.user.enrichInfo", "not json");
    auto *profile = push(new PerfectInformationViewController);
    profile->nickNameTextField()->setText("新昵称");
    profile->commitButtonPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.texts.filter("请求失败联系管理员").isEmpty(); }, kWaitMs));

    // The upload is refused: its text shows and the picture stays on the button.
    QSignalSpy avatarDone(profile, &PerfectInformationViewController::avatarRequestFinished);
    QImage face(40, 40, QImage::Format_RGB32);
    face.fill(Qt::green);
    profile->usePickedImage(Image(face));
    ASSERT_TRUE(avatarDone.wait(kWaitMs));
    EXPECT_TRUE(toasts.texts.contains("没有数据"));
    // Both sides are converted to RGB32, so the pixmap's own pixel format cannot make the
    // comparison fail.
    EXPECT_EQ(profile->headPicture()->pixmap().toImage().convertToFormat(QImage::Format_RGB32), face);

    // The server fails: "上传失败", and no avatar call follows.
    uploadStatus = 500;
    profile->usePickedImage(Image(face));
    ASSERT_TRUE(avatarDone.wait(kWaitMs));
    EXPECT_TRUE(toasts.texts.contains("上传失败"));
    for (const FakeHttpServer::Request &request : fake.requests())
        EXPECT_FALSE(request.target.contains("mc.user.setAvatar"));
}

TEST_F(ProfileTest, LargePicturesAreEncodedAgainAtALowerQuality)
{
    // A small picture is sent exactly as a plain quality-100 JPEG, with no second encoding.
    QImage small(60, 60, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray direct;
    QBuffer buffer(&direct);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "JPEG", 100);
    EXPECT_EQ(PerfectInformationViewController::uploadData(small), direct);

    QImage noise(900, 900, QImage::Format_RGB32);
    // The fixed seed keeps the noise, and with it the JPEG's size, the same on every run, and the
    // alpha byte is forced opaque; random noise barely compresses, so the file is large.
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
    // The full-quality file must be at least twice kUploadSizeStep, so that the lower quality has
    // to apply and must cut the size below half.
    ASSERT_GE(full.size(), 2 * PerfectInformationViewController::kUploadSizeStep);
    const QByteArray sent = PerfectInformationViewController::uploadData(noise);
    EXPECT_LT(sent.size(), full.size() / 2);
}

TEST_F(ProfileTest, SkippingBeforeTheBindOrderArrivesLeadsHome)
{
    // An empty reply, so no bind order has arrived when skip is pressed.
    answers.insert("mc.activity.bindOrder", "");
    auto *profile = new PerfectInformationViewController;
    profile->setNeedRightBtn(true);
    push(profile);
    profile->rightBtnClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return homeContainer() != nullptr; }, kWaitMs));
}

TEST_F(ProfileTest, TheBindOrderAndTheWinAreReadAsTheirLeadingWholeNumbers)
{
    answers.insert("mc.activity.bindOrder",
                   R"({"code":"0000","desc":"","commParam":{},"retData":{"bindOrder":"3.0","doWin":"1.0"}})");
    auto *profile = new PerfectInformationViewController;
    profile->setNeedRightBtn(true);
    push(profile);
    // Waits for the bind order to arrive before skipping, so the rank page and not home is opened.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !profile->bindOrderString().isEmpty(); }, kWaitMs));
    profile->rightBtnClick();
    auto *rank = waitForTop<RankViewController>(*delegate);
    ASSERT_TRUE(rank);
    // The rank is kept as the text "3.0", and the animation is shown, so a doWin of "1.0" counts
    // as a win.
    EXPECT_EQ(rank->rankNum(), "3.0");
    EXPECT_TRUE(rank->animationView());
}

TEST_F(ProfileTest, RankPageAnimatesOnlyForAWinnerAndCentresOneDigit)
{
    auto *loser = new RankViewController;
    loser->setRankNum("12");
    loser->setDoWin("0");
    push(loser);
    EXPECT_FALSE(loser->animationView());
    // The loser's two-digit label gives the reference x; the one-digit label below sits 15 to the
    // left of it.
    const int twoDigitsX = loser->rankLabel()->x();

    auto *winner = new RankViewController;
    winner->setRankNum("7");
    winner->setDoWin("1");
    // Speeds the animations up, so the eight-frame run ends within kWaitMs.
    Animation::setTimeScale(0.05);
    push(winner);
    EXPECT_EQ(winner->rankLabel()->x(), twoDigitsX - 15);
    ASSERT_TRUE(winner->animationView());
    // Eight frames played once, then three frames with a repeat count of 0, which loops them
    // without end.
    EXPECT_EQ(winner->animationView()->animationImages().size(), 8);
    EXPECT_EQ(winner->animationView()->animationRepeatCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return winner->animationView()->animationImages().size() == 3; }, kWaitMs));
    EXPECT_EQ(winner->animationView()->animationRepeatCount(), 0);
    EXPECT_TRUE(View::viewWithTag(winner->view(), RankViewController::kDimmingViewTag));
    // The button's action removes the view carrying kDimmingViewTag.
    winner->btnAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !View::viewWithTag(winner->view(), RankViewController::kDimmingViewTag); },
                                kWaitMs));
}

// The profile's picture is a round control: with the keyboard's focus its ring runs round the
// circle's edge, not round the square the circle sits in.
TEST_F(ProfileTest, TheProfilePictureShowsARoundFocusRing)
{
    auto *profile = push(new PerfectInformationViewController);
    QWidget *window = profile->view()->window();
    ASSERT_TRUE(KeyWalk::activate(window));
    QPushButton *head = profile->headButton();
    profile->nickNameTextField()->setFocus();
    // Backtab from the nickname field has to land on the picture's button, which puts its focus
    // ring up.
    QTest::keyClick(profile->nickNameTextField(), Qt::Key_Backtab);
    ASSERT_TRUE(head->hasFocus());
    ASSERT_TRUE(FocusRing::ringOf(head));
    const QImage shown = window->grab().toImage();
    const QRect square(head->mapTo(window, QPoint()), head->size());
    // The square's top-left corner lies outside the circle, so its pixel gives the page's colour.
    const QColor page = shown.pixelColor(square.topLeft());
    const QColor ring = AppStyle::color(AppStyle::kFocusRingOuter);
    // The ring's edge is smoothed: a pixel of it is partly what lies beside it.
    const auto near = [](const QColor &a, const QColor &b) {
        // Sums the differences of the three channels, allowing for the smoothed edge; for example,
        // 40+40+40 = 120 passes, but 100+60+0 = 160 fails.
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 150;
    };
    const int r = square.width() / 2;
    const QPoint centre = square.topLeft() + QPoint(r, r);
    // Round the circle: at its top, its side and half-way between.
    const int diagonal = qRound((r - AppStyle::kFocusRingWidth / 2.0) / std::sqrt(2.0));
    // One pixel in from the top and from the right side, plus the two diagonal points; the corner
    // points below must stay the page's colour.
    for (const QPoint &edge :
         {QPoint(0, -r + 1), QPoint(r - 1, 0), QPoint(diagonal, -diagonal), QPoint(-diagonal, diagonal)})
        EXPECT_TRUE(near(shown.pixelColor(centre + edge), ring))
            << edge.x() << "," << edge.y() << " " << shown.pixelColor(centre + edge).name().toStdString();
    // Nothing of it in the corners of the square.
    for (const QPoint &corner : {QPoint(2, 2), QPoint(square.width() - 3, square.height() - 3), QPoint(r / 3, 1)})
        EXPECT_EQ(shown.pixelColor(square.topLeft() + corner), page) << corner.x() << "," << corner.y();
    snap(*delegate, QStringLiteral("profile_picture_focus"));
}

// The picture's action sheet holds the keyboard over the profile form: Tab goes round its three
// choices, what is typed reaches no field under it, and Esc gives the focus back to the field.
TEST_F(ProfileTest, AvatarSheetKeepsTheKeysFromTheFormUnderIt)
{
    auto *profile = push(new PerfectInformationViewController);
    ASSERT_TRUE(KeyWalk::activate(profile->view()->window()));
    QLineEdit *nickName = profile->nickNameTextField();
    nickName->setFocus();
    const QString typed = nickName->text();
    // Clicking the picture opens the sheet; the loop waits until visibleActionSheet finds it.
    profile->headButton()->click();
    ActionSheet *sheet = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sheet = visibleActionSheet()) != nullptr; }, kWaitMs));
    ASSERT_TRUE(sheet->isAncestorOf(QApplication::focusWidget()));
    const QList<QWidget *> walked = KeyWalk::tabWalk(QApplication::focusWidget());
    // The Tab walk from the focused widget visits exactly as many widgets as the sheet has
    // buttons, and none outside the sheet.
    EXPECT_EQ(walked.size(), sheet->numberOfButtons()) << KeyWalk::names(walked).join(", ").toStdString();
    EXPECT_TRUE(KeyWalk::outside(walked, sheet).isEmpty());

    // Keys sent straight to the nickname field while the sheet is open leave its text unchanged,
    // and Return makes no save toast.
    QTest::keyClicks(nickName, "abc");
    QTest::keyClick(nickName, Qt::Key_Return);
    EXPECT_EQ(nickName->text(), typed);
    EXPECT_TRUE(toasts.texts.isEmpty()) << "nothing was saved";

    // Esc closes the sheet, and the focus has to come back to the nickname field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return nickName->hasFocus(); }, kWaitMs));
    EXPECT_FALSE(visibleActionSheet());
}

} // namespace

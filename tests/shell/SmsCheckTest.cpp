// The new-device and salary SMS check and the password reset and change: the countdown, the
// code button and the phone number each takes.

#include "AccountScreens.h"

#include "support/PaintedText.h"

#include "shell/account/ChangePasswordViewController.h"
#include "shell/account/SafeConfirmViewController.h"
#include "shell/account/SmsCountdown.h"

namespace {

using namespace ShellTest;

// Adds nothing of its own; every test uses AccountScreens as it stands.
class SmsCheckTest : public AccountScreens
{};

TEST_F(SmsCheckTest, CountdownShowsFiftyNineValuesThenLetsTheButtonWorkAgain)
{
    // The seconds are padded to two digits, so 1 shows as "01" and 59 keeps both of its digits.
    EXPECT_EQ(SmsCountdown::labelText(59), "59秒可重发");
    EXPECT_EQ(SmsCountdown::labelText(1), "01秒可重发");

    auto *check = push(new SafeConfirmViewController);
    SmsCountdown *countdown = check->countdown();
    QStringList shown;
    // The test relies on this scale also driving the countdown, so its fifty-nine steps end within
    // kWaitMs.
    Animation::setTimeScale(0.005);
    countdown->start();
    EXPECT_EQ(countdown->timerLabel()->text(), "59秒可重发");
    EXPECT_TRUE(countdown->timerLabel()->isVisible());
    // While the countdown runs, the code button ignores the mouse, so a second code cannot be
    // asked for.
    EXPECT_TRUE(check->getVerifyButton()->testAttribute(Qt::WA_TransparentForMouseEvents));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Each poll records a label text not yet seen while the label is visible. Polls can
            // skip steps, so afterwards only the last value is checked, not a count of fifty-nine.
            if (!shown.contains(countdown->timerLabel()->text()) && countdown->timerLabel()->isVisible())
                shown.append(countdown->timerLabel()->text());
            return !countdown->isCounting();
        },
        kWaitMs));
    EXPECT_EQ(shown.last(), "01秒可重发");
    // At the end the label hides and the button takes clicks again.
    EXPECT_FALSE(countdown->timerLabel()->isVisible());
    EXPECT_FALSE(check->getVerifyButton()->testAttribute(Qt::WA_TransparentForMouseEvents));

    // The countdown goes with its screen.
    countdown->start();
    // QPointer turns null once the countdown is destroyed. Popping the screen mid-count without
    // animation must take the countdown with it.
    QPointer<SmsCountdown> alive(countdown);
    login->navigationController()->popViewController(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, kWaitMs));
}

// The button that asks for a code stands beside the code field as its twin: the same top and
// height, and its title on the line of the field's text.
TEST_F(SmsCheckTest, TheCodeButtonLinesUpWithTheCodeField)
{
    // Both screens stay pushed, one above the other, so that each has real geometry when it is
    // measured.
    auto *change = push(new ChangePasswordViewController);
    auto *check = push(new SafeConfirmViewController);
    const QList<std::pair<QLineEdit *, QPushButton *>> rows = {
        {change->verifyCodeTextField(), change->getVerifyButton()},
        {check->verifyCodeTextField(), check->getVerifyButton()}};
    for (const auto &[field, button] : rows) {
        // With text set, the field paints exactly one line, which the single-line asserts below
        // rely on.
        field->setText(QStringLiteral("123456"));
        EXPECT_EQ(button->y(), field->y());
        EXPECT_EQ(button->height(), field->height());
        EXPECT_GT(button->x(), field->geometry().right());
        const QList<PaintedText::Line> fieldText = PaintedText::of(field);
        const QList<PaintedText::Line> buttonText = PaintedText::of(button);
        ASSERT_EQ(fieldText.size(), 1);
        ASSERT_EQ(buttonText.size(), 1);
        EXPECT_EQ(buttonText.first().text, QStringLiteral("获取验证码"));
        // Each painted box is in its widget's own coordinates. Adding the widget's y puts both in
        // the parent's coordinates, so the two text bottoms must agree within a pixel.
        EXPECT_NEAR(fieldText.first().box.bottom() + field->y(), buttonText.first().box.bottom() + button->y(), 1.0);
    }
}

TEST_F(SmsCheckTest, SafeConfirmTakesOnlyElevenDigitsWhereTheResetTakesAnyElevenCharacters)
{
    const struct
    {
        const char *phone;
        bool valid;
    } cases[] = {{"13800000003", true}, {"1380000000a", false}, {"1380000000", false}, {"138000000031", false}};
    for (const auto &c : cases)
        EXPECT_EQ(SafeConfirmViewController::checkMobilePhoneValid(c.phone), c.valid) << c.phone;

    auto *check = push(new SafeConfirmViewController);
    check->mobilePhoneTextField()->setText("1380000000a");
    // On this screen a bad number stops at an alert. Pressing its first button closes it so that
    // it does not linger over the next screen.
    check->getVerifyBtnPressed();
    EXPECT_EQ(alertMessages(), QStringList{"您输入的号码有误，请重新输入"});
    pressAlertButton("您输入的号码有误，请重新输入", 0);

    auto *reset = push(new ChangePasswordViewController);
    reset->mobilePhoneTextField()->setText("1380000000a");
    reset->getVerifyBtnPressed();
    // The reset screen shows no alert and sends the number on; the reply appears as a toast whose
    // text starts with 0402.
    EXPECT_TRUE(alertMessages().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.texts.isEmpty(); }, kWaitMs));
    EXPECT_TRUE(toasts.texts.first().startsWith("0402 : "));
}

TEST_F(SmsCheckTest, SalaryModeShowsTheUsersOwnNumberAndTakesNoEdits)
{
    auto *check = new SafeConfirmViewController;
    // Both settings are made before the push. The field then shows 13800000003, not the login name
    // given here.
    check->setFromSalary(true);
    check->setLoginName("13800000009");
    push(check);
    EXPECT_EQ(check->title(), "验证用户");
    EXPECT_EQ(check->mobilePhoneTextField()->text(), "13800000003");
    EXPECT_TRUE(check->mobilePhoneTextField()->isReadOnly());
    EXPECT_EQ(check->mobilePhoneTextField()->focusPolicy(), Qt::NoFocus);
}

} // namespace

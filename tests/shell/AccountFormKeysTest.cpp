// The account forms as the keyboard meets them: Tab and Return through each one.

#include "AccountScreens.h"

#include "support/KeyWalk.h"

#include "shell/account/ChangePasswordViewController.h"
#include "shell/account/PerfectInformationViewController.h"
#include "shell/account/SafeConfirmViewController.h"

namespace {

using namespace ShellTest;

// Adds nothing to AccountScreens. Each test starts with the app launched against the scripted
// server, the login screen loaded and the signed-in user in the cache.
class AccountFormKeysTest : public AccountScreens
{};

// A form of the account screens as the keyboard meets it: the screen, its fields in order and
// its main button.
struct AccountForm
{
    // Passed to SCOPED_TRACE, so a failure names the form it happened on.
    const char *name;
    // Builds a fresh screen on each call, already set to the mode the form stands for, and not yet
    // pushed.
    std::function<CommonViewController *()> make;
    // Given the screen that make built, lists its line edits in the order Return should step
    // through them. The static_cast holds only because make built that very type.
    std::function<QList<QLineEdit *>(CommonViewController *)> fields;
    std::function<QPushButton *(CommonViewController *)> button;
};

// Six forms: the password screen in two page types, the SMS check with and without salary mode,
// and the profile with and without its right button. Each lambda captures only its mode setting,
// so each pair differs by that setting alone.
QList<AccountForm> accountForms()
{
    // pageType is captured by value because the make lambda is called after this helper has
    // returned.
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

// Each form is pushed over the one before. Tab must then visit the window's focusable controls in
// the order they read on screen. The window is activated once, first, so the key presses reach it
// as focus moves.
TEST_F(AccountFormKeysTest, TabWalksEachAccountFormAsItReads)
{
    QWidget *window = login->view()->window();
    ASSERT_TRUE(KeyWalk::activate(window));
    for (const AccountForm &form : accountForms()) {
        SCOPED_TRACE(form.name);
        push(form.make());
        KeyWalk::expectTabWalksInVisualOrder(window);
    }
}

TEST_F(AccountFormKeysTest, ReturnGoesToTheNextFieldAndFromTheLastDoesWhatTheButtonDoes)
{
    QWidget *window = login->view()->window();
    ASSERT_TRUE(KeyWalk::activate(window));
    // What the screen says after a press: its notices and toasts.
    const auto outcome = [this] {
        // Alerts and toasts are read, then every visible dialog is dismissed with button 0 and the
        // toasts are cleared. Each call therefore reports only what appeared since the previous
        // call.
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
        // A field kept out of the Tab order, such as a read-only one, keeps its text and is left
        // out of reachable. Every other field is emptied.
        for (QLineEdit *field : fields) {
            if (field->focusPolicy() & Qt::TabFocus) {
                field->clear();
                reachable.append(field);
            }
        }
        // Stops one short of the last field. Return on field i must land on field i+1, so four
        // fields check 0→1, 1→2 and 2→3.
        for (qsizetype i = 0; i + 1 < reachable.size(); ++i) {
            reachable.at(i)->setFocus();
            QTest::keyClick(reachable.at(i), Qt::Key_Return);
            EXPECT_TRUE(reachable.at(i + 1)->hasFocus()) << "from field " << i;
        }
        // If Return on any field but the last had pressed the button, its alert or toast would
        // show up here.
        EXPECT_TRUE(outcome().isEmpty()) << "moving on presses nothing";

        // The click gives the reference result. It must say something, or the comparison below
        // would pass with nothing shown.
        QTest::mouseClick(form.button(screen), Qt::LeftButton);
        const QStringList tapped = outcome();
        ASSERT_FALSE(tapped.isEmpty());
        // Return on the last field must produce the same messages as the click, in the same order.
        reachable.last()->setFocus();
        QTest::keyClick(reachable.last(), Qt::Key_Return);
        EXPECT_EQ(outcome(), tapped);
    }
}

} // namespace

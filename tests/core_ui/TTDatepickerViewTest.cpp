/*
 * Tests the date-picker panel alone and as a popup on a screen. It covers the panel's layout
 * inside the frame it is built with, how the confirm and cancel buttons report to a delegate, and
 * how the wheels take touch and keys once the popup is up. Owner records each answer as one line
 * of text and can run a follow-up, such as dismissing the popup, from inside the delegate call.
 * The popup fixture shows and activates a window and prepares a fresh panel before each test. The
 * panel only becomes visible once present() has been called.
 */
#include "support/KeyWalk.h"
#include "support/UiTest.h"

#include "core/ui/CommonViewController.h"
#include "core/ui/TTDatepickerView.h"
#include "core/ui/UIViewController_TTPopupView.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/PickerWheel.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// A pick with a single-digit hour and minute, so the expected texts show the zero padding, as in
// 08:05.
const QDateTime kPicked(QDate(2026, 5, 1), QTime(8, 5));

struct Owner : QObject, TTDatepickerDelegate
{
    // One entry per answer in arrival order: the ISO date followed by the formatted text for a
    // confirm, or "cancel".
    QStringList heard;
    // Runs after the answer is recorded. Tests use it to dismiss the popup or to count calls.
    std::function<void()> onAnswer;
    void didSelectTime_formatDate(const QDateTime &date, const QString &formatDate) override
    {
        heard << date.toString(Qt::ISODate) + " " + formatDate;
        if (onAnswer)
            onAnswer();
    }
    void didCancel() override
    {
        heard << "cancel";
        if (onAnswer)
            onAnswer();
    }
};

} // namespace

// Built in a 300 by 249 frame. The title is centred at the top (103 + 94 / 2 = 150). The two
// 137-wide buttons sit along the bottom with 8-point edges and a 10-point gap (8 + 137 + 10 = 155,
// 155 + 137 = 292 = 300 - 8). The picker fills the rows between them (29 + 168 = 197).
TEST(TTDatepickerView, PanelLaysOutItsPartsInTheOwnersFrame)
{
    TTDatepickerView panel(QRect(0, 0, 300, 249));
    EXPECT_EQ(panel.titleLabel()->text(), "选择时间");
    EXPECT_EQ(panel.titleLabel()->geometry(), QRect(103, 8, 94, 21));
    EXPECT_EQ(panel.confirmButton()->text(), "设置");
    EXPECT_EQ(panel.confirmButton()->geometry(), QRect(8, 197, 137, 44));
    EXPECT_EQ(panel.cancelButton()->text(), "取消");
    EXPECT_EQ(panel.cancelButton()->geometry(), QRect(155, 197, 137, 44));
    EXPECT_EQ(panel.datePicker()->geometry(), QRect(0, 29, 300, 168));
    EXPECT_EQ(panel.datePicker()->datePickerMode(), DatePicker::Mode::DateAndTime);
    // Plain text, so the title is never read as rich text.
    EXPECT_EQ(panel.titleLabel()->textFormat(), Qt::PlainText);
}

// Confirm reports the date with its full date-and-time text even after the picker switches to
// date-only mode, and neither button hides the panel.
TEST(TTDatepickerView, ConfirmTellsTheDateAndItsTextEvenInDateMode)
{
    Owner owner;
    TTDatepickerView panel(QRect(0, 0, 300, 249));
    panel.setDelegate(&owner);
    panel.datePicker()->setDate(kPicked);
    panel.show();
    QTest::mouseClick(panel.confirmButton(), Qt::LeftButton);
    // After the switch to date mode the second answer is identical to the first, time included.
    panel.datePicker()->setDatePickerMode(DatePicker::Mode::Date);
    QTest::mouseClick(panel.confirmButton(), Qt::LeftButton);
    QTest::mouseClick(panel.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(owner.heard,
              QStringList({"2026-05-01T08:05:00 2026-05-01 08:05", "2026-05-01T08:05:00 2026-05-01 08:05", "cancel"}));
    // The panel stays up, because taking it down is left to whoever presented it.
    EXPECT_TRUE(panel.isVisible());
}

TEST(TTDatepickerView, WithoutADelegateOrAfterItIsGoneButtonsDoNothing)
{
    TTDatepickerView panel(QRect(0, 0, 300, 249));
    panel.show();
    QTest::mouseClick(panel.confirmButton(), Qt::LeftButton);
    QTest::mouseClick(panel.cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(panel.isVisible());
    // Counts answers from an Owner that is destroyed at the end of the block below. The clicks
    // that follow must reach none of its code, so the count stays 0.
    int toldGone = 0;
    {
        Owner gone;
        gone.onAnswer = [&toldGone] { ++toldGone; };
        panel.setDelegate(&gone);
    }
    QTest::mouseClick(panel.confirmButton(), Qt::LeftButton);
    QTest::mouseClick(panel.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(toldGone, 0);
    EXPECT_TRUE(panel.isVisible());
}

// A screen in an active window, and the panel on it at the picked time.
class TTDatepickerPopupTest : public UiTest::InstantAnimations
{
protected:
    // The window gets its root controller and is shown and activated before the panel is made, so
    // focus checks start from an active window. Each test gets a new panel set to kPicked.
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        window.setRootViewController(new NavigationController(screen));
        window.makeKeyAndVisible();
        // Stops the test at once if the window cannot be made active, since every keyboard check
        // below depends on it.
        ASSERT_TRUE(KeyWalk::activate(window.widget()));
        panel = new TTDatepickerView(QRect(0, 0, 300, 249));
        panel->setDelegate(&owner);
        panel->datePicker()->setDate(kPicked);
    }
    // Presents the panel with a fade and waits up to two seconds for it to show. It returns false
    // on timeout so callers can ASSERT on it.
    bool present()
    {
        UIViewController_TTPopupView::presentPopupView_animationType(screen, panel, UIViewController_TTPopupView::Fade);
        return QTest::qWaitFor([&] { return panel->isVisible(); }, 2000);
    }

    Window window;
    // Passed to the NavigationController in SetUp and used as the screen that presents and
    // dismisses the popup.
    CommonViewController *screen = new CommonViewController;
    Owner owner;
    TTDatepickerView *panel = nullptr;
};

TEST_F(TTDatepickerPopupTest, OwnerShowsItAsACentredPopupAndTakesItDownOnAnswer)
{
    // Dismisses from inside the delegate call, so taking the popup down in the middle of an answer
    // is covered too.
    owner.onAnswer = [this] {
        UIViewController_TTPopupView::dismissPopupViewControllerWithanimationType(screen,
                                                                                  UIViewController_TTPopupView::Fade);
    };

    ASSERT_TRUE(present());
    // Once presented, the panel's top-left corner lands at (10, 159) in window coordinates.
    EXPECT_EQ(panel->mapTo(window.widget(), QPoint(0, 0)), QPoint(10, 159));

    // Taps near the middle of the 137 by 44 confirm button by way of the window, so the touch
    // travels the popup's event path rather than going straight to the button.
    UiTest::tap(window.widget(), panel->confirmButton()->mapTo(window.widget(), QPoint(60, 22)));
    EXPECT_EQ(owner.heard, QStringList({"2026-05-01T08:05:00 2026-05-01 08:05"}));
    // The panel goes away only because onAnswer dismissed it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->isVisible(); }, 2000));
}

TEST_F(TTDatepickerPopupTest, OnceUpTheWheelsTurnByHandAndByKeyboardAndTheOwnerHearsTheText)
{
    ASSERT_TRUE(present());

    // A finger drags the hour wheel up a row, then taps the minute below the band.
    PickerWheel *hours = panel->datePicker()->hourWheel();
    // Centre of the hour wheel's selection band, in window coordinates.
    const QPoint band = hours->mapTo(window.widget(), hours->selectionRect().center());
    // Dragging up by one row height moves the hour from 8 to 9.
    UiTest::drag(window.widget(), band, band - QPoint(0, PhoneLook::kPickerRowHeight));
    PickerWheel *minutes = panel->datePicker()->minuteWheel();
    // Tapping one row below the band selects the next minute, so 05 becomes 06.
    UiTest::tap(window.widget(), minutes->mapTo(window.widget(), minutes->selectionRect().center()
                                                                     + QPoint(0, PhoneLook::kPickerRowHeight)));
    UiTest::tap(window.widget(), panel->confirmButton()->mapTo(window.widget(), QPoint(60, 22)));

    // The keyboard starts on the day: a whole date, then the hour and the minutes.
    panel->datePicker()->setFocus();
    // Focus given to the picker lands on its date wheel first.
    ASSERT_EQ(QApplication::focusWidget(), panel->datePicker()->dateWheel());
    // Eight digits on the date wheel enter 2026-06-12. Right then moves to the hour wheel, where
    // "7" gives 07, and Right again to the minutes, where "45" gives 45.
    QTest::keyClicks(QApplication::focusWidget(), "20260612");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClicks(QApplication::focusWidget(), "7");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClicks(QApplication::focusWidget(), "45");
    UiTest::tap(window.widget(), panel->confirmButton()->mapTo(window.widget(), QPoint(60, 22)));
    // The first answer carries the touch changes (09:06) on the original day. The second carries
    // the keyed ones (2026-06-12 07:45).
    EXPECT_EQ(owner.heard,
              QStringList({"2026-05-01T09:06:00 2026-05-01 09:06", "2026-06-12T07:45:00 2026-06-12 07:45"}));
}

TEST_F(TTDatepickerPopupTest, TheKeyboardIsOnTheWheelsAsSoonAsThePanelIsUp)
{
    ASSERT_TRUE(present());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // No focus call is made here: presenting alone puts a wheel under the keyboard. "20" sets the
    // day, turning 2026-05-01 into 2026-05-20 while keeping 08:05.
    QTest::keyClicks(QApplication::focusWidget(), "20");
    EXPECT_EQ(panel->datePicker()->date(), QDateTime(QDate(2026, 5, 20), QTime(8, 5)));
}

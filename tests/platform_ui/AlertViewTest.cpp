/*
 * Exercises AlertView and ActionSheet in a shown Window with a root ViewController, built on the
 * UiTest::InstantAnimations fixture; tests that watch motion set Animation::setTimeScale(1.0).
 * Buttons are pressed by tapping the window at a button's centre, and a Listener acting as both
 * delegates records each callback as a line of text. The tests pin down button numbering, layout
 * of the card and buttons, plain-text labels, and that an alert closes and deletes itself after a
 * press even when its delegate is gone.
 */
#include "support/UiTest.h"

#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QPair>
#include <QPointer>

#include <algorithm>

namespace {

// Records each callback in arrival order; a click line includes the alert's tag, so tests can tell
// alerts apart.
class Listener : public QObject, public AlertViewDelegate, public ActionSheetDelegate
{
public:
    void alertView_clickedButtonAtIndex(AlertView *alert, int index) override
    {
        events.append(QStringLiteral("click %1 tag %2").arg(index).arg(alert->tag()));
    }
    void alertView_didDismissWithButtonIndex(AlertView *, int index) override
    {
        events.append(QStringLiteral("dismissed %1").arg(index));
    }
    void actionSheet_clickedButtonAtIndex(ActionSheet *, int index) override
    {
        events.append(QStringLiteral("sheet %1").arg(index));
    }
    QStringList events;
};

class AlertTest : public UiTest::InstantAnimations
{
protected:
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        // Each test starts with a visible key window holding a root view controller; alerts are
        // expected to cover the whole window.
        window.setRootViewController(new ViewController);
        window.makeKeyAndVisible();
    }
    void pressButton(ButtonDialog *dialog, int index)
    {
        QAbstractButton *button = dialog->buttonAtIndex(index);
        // An ASSERT inside a helper only leaves the helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test.
        ASSERT_NE(button, nullptr);
        // Taps the window, not the button, at the button's centre, so the press goes to whatever
        // widget is at that point, as a real touch would.
        UiTest::tap(window.widget(), button->mapTo(window.widget(), button->rect().center()));
    }
    // What a person reads on the alert, top to bottom: its title and message, then the titles
    // of its buttons.
    static QStringList shownTexts(AlertView *alert)
    {
        // Collects each visible label and button with its top-left corner in the alert's
        // coordinates.
        QList<QPair<QPoint, QString>> parts;
        for (QLabel *label : alert->findChildren<QLabel *>()) {
            if (label->isVisible())
                parts.append({label->mapTo(alert, QPoint()), label->text()});
        }
        for (QAbstractButton *button : alert->findChildren<QAbstractButton *>()) {
            if (button->isVisible())
                parts.append({button->mapTo(alert, QPoint()), button->text()});
        }
        // Sorted by y, then x, so side-by-side buttons read left to right after the texts above
        // them.
        std::sort(parts.begin(), parts.end(), [](const auto &a, const auto &b) {
            return std::pair(a.first.y(), a.first.x()) < std::pair(b.first.y(), b.first.x());
        });
        QStringList texts;
        for (const auto &part : parts)
            texts.append(part.second);
        return texts;
    }
    // The white card that holds the texts and buttons, in window coordinates.
    QRect card(AlertView *alert) const
    {
        // Found by object name. A missing or hidden panel gives an empty QRect, so later checks
        // fail on the value instead of dereferencing null.
        auto *panel = alert->findChild<QWidget *>(QStringLiteral("alertPanel"));
        return panel && panel->isVisible() ? QRect(panel->mapTo(window.widget(), QPoint()), panel->size()) : QRect();
    }
    Window window;
    Listener listener;
};

TEST_F(AlertTest, CancelIsIndexZeroAndTheDelegateHearsThePressedIndex)
{
    // A QPointer, so the test can see when the alert has deleted itself.
    QPointer<AlertView> alert = new AlertView("提示", "是否退出拼车", &listener, "否", {"是"});
    alert->setTag(102);
    int fromCallback = -1;
    alert->setCallback([&](int index) { fromCallback = index; });
    alert->show();
    EXPECT_EQ(AlertView::visibleAlertViews(), QList<AlertView *>{alert.data()}) << "shown without blocking";
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "否");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "是");
    // The alert covers the whole window, not just its card.
    EXPECT_EQ(alert->geometry(), window.widget()->rect());
    EXPECT_LT(alert->buttonAtIndex(0)->mapTo(alert, QPoint()).x(), alert->buttonAtIndex(1)->mapTo(alert, QPoint()).x())
        << "two buttons side by side, cancel on the left";

    ASSERT_NO_FATAL_FAILURE(pressButton(alert, 1));
    // The click is reported before the dismissal, and it carries the tag set above.
    EXPECT_EQ(listener.events, (QStringList{"click 1 tag 102", "dismissed 1"}));
    EXPECT_EQ(fromCallback, 1);
    EXPECT_TRUE(AlertView::visibleAlertViews().isEmpty());
    // Runs the pending deleteLater calls now, so the QPointer can be checked at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alert.isNull());
}

TEST_F(AlertTest, TapsOutsideTheButtonsDoNothing)
{
    auto *alert = new AlertView("提示", "m", &listener, "确定");
    alert->show();
    // Neither tap produces a delegate event, and the alert stays visible.
    UiTest::tap(window.widget(), {10, 10});
    UiTest::tap(window.widget(), {160, 284});
    EXPECT_TRUE(listener.events.isEmpty());
    EXPECT_EQ(AlertView::visibleAlertViews().size(), 1);
    // Closing from code also reports a click to the delegate; an alert with no tag set reports tag
    // 0.
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(listener.events.first(), "click 0 tag 0");
}

// Cancel keeps index 0 but is drawn last, below the other two, and all three buttons span the full
// card width.
TEST_F(AlertTest, ThreeButtonsStackWithCancelLastAcrossTheCentredCard)
{
    QPointer<AlertView> alert = new AlertView("选择", "请选择上车方式", nullptr, "取消", {"叫车", "我已有车"});
    int pressed = -1;
    alert->setCallback([&](int index) { pressed = index; });
    alert->show();
    EXPECT_EQ(shownTexts(alert), (QStringList{"选择", "请选择上车方式", "叫车", "我已有车", "取消"}));
    const QRect shown = card(alert);
    EXPECT_EQ(shown.width(), PhoneLook::kAlertWidth);
    // Allows two pixels of rounding between the card's centre and the window's.
    EXPECT_LE((shown.center() - window.widget()->rect().center()).manhattanLength(), 2) << "centred in the window";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(alert->buttonAtIndex(i)->width(), shown.width()) << "button " << i << " spans the card";

    ASSERT_NO_FATAL_FAILURE(pressButton(alert, 2));
    EXPECT_EQ(pressed, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alert.isNull(); }, 5000)) << "closed and gone";
}

// Markup in the title and message must show as written, so both labels must use plain text.
TEST_F(AlertTest, TitleAndMessageArePlainText)
{
    auto *alert = new AlertView("<b>t</b>", "<a href='x'>m</a>", nullptr, "确定");
    alert->show();
    const auto labels = alert->findChildren<QLabel *>();
    ASSERT_EQ(labels.size(), 2);
    for (QLabel *label : labels)
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    alert->dismissWithClickedButtonIndex(0, false);
}

TEST_F(AlertTest, AnAlertWhoseDelegateIsGoneStillShowsAndItsButtonClosesIt)
{
    auto *gone = new Listener;
    QPointer<AlertView> alert = new AlertView("提示", "拼车已结束", gone, "确定");
    int pressed = -1;
    alert->setCallback([&](int index) { pressed = index; });
    alert->show();
    // Deleted while the alert is still up: the alert must still draw, centre its card, and close
    // on a press without reaching the deleted delegate.
    delete gone;

    EXPECT_EQ(shownTexts(alert), (QStringList{"提示", "拼车已结束", "确定"}));
    EXPECT_TRUE(window.widget()->rect().contains(card(alert)));
    EXPECT_LE((card(alert).center() - window.widget()->rect().center()).manhattanLength(), 2);
    ASSERT_NO_FATAL_FAILURE(pressButton(alert, 0));
    EXPECT_EQ(pressed, 0) << "the callback hears the press without the delegate";
    EXPECT_TRUE(AlertView::visibleAlertViews().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return alert.isNull(); }, 5000)) << "closed and gone";
}

TEST_F(AlertTest, ActionSheetNumbersOtherButtonsFirstAndCancelLast)
{
    // Unlike AlertView, a sheet numbers its other buttons from 0 and puts cancel after them, so
    // index 1 here is the second other button.
    auto *sheet = new ActionSheet("创建成功", &listener, "取消", QString(), {"叫车", "我已有车"});
    sheet->showInView(window.rootViewController()->view());
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), "叫车");
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), "我已有车");
    EXPECT_EQ(sheet->cancelButtonIndex(), 2);
    EXPECT_EQ(sheet->destructiveButtonIndex(), -1);
    ASSERT_NO_FATAL_FAILURE(pressButton(sheet, 1));
    EXPECT_EQ(listener.events, QStringList{"sheet 1"});

    // A destructive button takes index 0 and shifts the others up by one; cancel stays last, at 2.
    // This sheet is never shown and is deleted directly.
    auto *withDestructive = new ActionSheet(QString(), nullptr, "取消", "删除", {"a"});
    EXPECT_EQ(withDestructive->destructiveButtonIndex(), 0);
    EXPECT_EQ(withDestructive->buttonTitleAtIndex(1), "a");
    EXPECT_EQ(withDestructive->cancelButtonIndex(), 2);
    delete withDestructive;
}

TEST_F(AlertTest, ActionSheetSlidesUpFromTheBottom)
{
    Animation::setTimeScale(1.0);
    auto *sheet = new ActionSheet(QString(), nullptr, "取消", QString(), {"拍照", "从相册中选择"});
    sheet->showInView(window.widget());
    QWidget *panel = sheet->findChild<QWidget *>("sheetPanel");
    ASSERT_NE(panel, nullptr);
    // At real speed the panel must end flush with the window bottom, whose last pixel row is
    // height() - 1, within 2.5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->geometry().bottom() == window.widget()->height() - 1; }, 2500));
    // Index 2 is the cancel button of this two-option sheet.
    sheet->dismissWithClickedButtonIndex(2, false);
}

} // namespace

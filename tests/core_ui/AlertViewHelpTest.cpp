/*
 * Tests the alert helper on a shown window with instant animations. Each notice has a fixed title
 * and a single confirm button at index zero, which is also the cancel button. Tapping it closes
 * the alert, and a delegate passed in hears the press as index 0.
 */
#include "support/UiTest.h"

#include "core/ui/AlertViewHelp.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

class Recorder : public QObject, public AlertViewDelegate
{
public:
    // Records each reported button index, so a test can check there was exactly one press.
    void alertView_clickedButtonAtIndex(AlertView *, int index) override { presses.append(index); }
    QList<int> presses;
};

class AlertHelpTest : public UiTest::InstantAnimations
{
protected:
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        window.setRootViewController(new ViewController);
        window.makeKeyAndVisible();
    }
    Window window;
};

TEST_F(AlertHelpTest, NoticeHasTitleMessageAndOneConfirmButton)
{
    AlertView *alert = AlertViewHelp::showAlertWith("订单号有错");
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "订单号有错");
    EXPECT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->delegate(), nullptr);
    EXPECT_EQ(AlertView::visibleAlertViews().size(), 1);
    QAbstractButton *ok = alert->buttonAtIndex(0);
    // The tap is delivered to the window widget, so the button's centre is mapped into window
    // coordinates first.
    UiTest::tap(window.widget(), ok->mapTo(window.widget(), ok->rect().center()));
    EXPECT_TRUE(AlertView::visibleAlertViews().isEmpty());
}

TEST_F(AlertHelpTest, DelegateHearsTheConfirmAtIndexZero)
{
    Recorder recorder;
    AlertView *alert = AlertViewHelp::showAlertWith_delegate("连接失败,请重试", &recorder);
    QAbstractButton *ok = alert->buttonAtIndex(0);
    UiTest::tap(window.widget(), ok->mapTo(window.widget(), ok->rect().center()));
    EXPECT_EQ(recorder.presses, QList<int>{0});
}

} // namespace

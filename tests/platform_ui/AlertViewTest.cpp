#include "support/UiTest.h"

#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QPointer>

namespace {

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
        window.setRootViewController(new ViewController);
        window.makeKeyAndVisible();
    }
    void pressButton(ButtonDialog *dialog, int index)
    {
        QAbstractButton *button = dialog->buttonAtIndex(index);
        ASSERT_NE(button, nullptr);
        UiTest::tap(window.widget(), button->mapTo(window.widget(), button->rect().center()));
    }
    Window window;
    Listener listener;
};

TEST_F(AlertTest, CancelIsIndexZeroAndTheDelegateHearsThePressedIndex)
{
    QPointer<AlertView> alert = new AlertView("提示", "是否退出拼车", &listener, "否", {"是"});
    alert->setTag(102);
    int fromCallback = -1;
    alert->setCallback([&](int index) { fromCallback = index; });
    alert->show();
    EXPECT_EQ(AlertView::visibleAlertViews(), QList<AlertView *>{alert.data()}) << "shown without blocking";
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "否");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "是");
    EXPECT_EQ(alert->geometry(), window.widget()->rect());
    EXPECT_LT(alert->buttonAtIndex(0)->mapTo(alert, QPoint()).x(), alert->buttonAtIndex(1)->mapTo(alert, QPoint()).x())
        << "two buttons side by side, cancel on the left";

    ASSERT_NO_FATAL_FAILURE(pressButton(alert, 1));
    EXPECT_EQ(listener.events, (QStringList{"click 1 tag 102", "dismissed 1"}));
    EXPECT_EQ(fromCallback, 1);
    EXPECT_TRUE(AlertView::visibleAlertViews().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alert.isNull());
}

TEST_F(AlertTest, TapsOutsideTheButtonsDoNothing)
{
    auto *alert = new AlertView("提示", "m", &listener, "确定");
    alert->show();
    UiTest::tap(window.widget(), {10, 10});
    UiTest::tap(window.widget(), {160, 284});
    EXPECT_TRUE(listener.events.isEmpty());
    EXPECT_EQ(AlertView::visibleAlertViews().size(), 1);
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(listener.events.first(), "click 0 tag 0");
}

TEST_F(AlertTest, ThreeButtonsStackWithCancelLast)
{
    auto *alert = new AlertView("t", "m", nullptr, "取消", {"a", "b"});
    alert->show();
    const int cancelY = alert->buttonAtIndex(0)->mapTo(alert, QPoint()).y();
    EXPECT_GT(cancelY, alert->buttonAtIndex(2)->mapTo(alert, QPoint()).y());
    EXPECT_GT(alert->buttonAtIndex(2)->mapTo(alert, QPoint()).y(), alert->buttonAtIndex(1)->mapTo(alert, QPoint()).y());
    alert->dismissWithClickedButtonIndex(0, false);
}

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

TEST_F(AlertTest, ADelegateThatIsGoneIsNotCalled)
{
    auto *gone = new Listener;
    auto *alert = new AlertView("t", "m", gone, "确定");
    alert->show();
    delete gone;
    alert->dismissWithClickedButtonIndex(0, false);
    SUCCEED();
}

TEST_F(AlertTest, ActionSheetNumbersOtherButtonsFirstAndCancelLast)
{
    auto *sheet = new ActionSheet("创建成功", &listener, "取消", QString(), {"叫车", "我已有车"});
    sheet->showInView(window.rootViewController()->view());
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), "叫车");
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), "我已有车");
    EXPECT_EQ(sheet->cancelButtonIndex(), 2);
    EXPECT_EQ(sheet->destructiveButtonIndex(), -1);
    ASSERT_NO_FATAL_FAILURE(pressButton(sheet, 1));
    EXPECT_EQ(listener.events, QStringList{"sheet 1"});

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
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->geometry().bottom() == window.widget()->height() - 1; }, 2500));
    sheet->dismissWithClickedButtonIndex(2, false);
}

} // namespace

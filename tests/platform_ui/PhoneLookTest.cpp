// The phone's controls are laid out in PhoneLook's sizes: where their parts stand and how large
// they are, as measured on screen.

#include "TableViewTestSupport.h"
#include "support/NamedCases.h"
#include "support/UiTest.h"

#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QPushButton>

namespace {

using namespace PhoneLook;

// Where the widget stands in the window.
QRect frameIn(QWidget *root, QWidget *widget)
{
    return QRect(widget->mapTo(root, QPoint()), widget->size());
}

// What a case measures: the window's root widget, its navigation stack and the screen on top.
struct Shown
{
    QWidget *root;
    NavigationController *nav;
    ViewController *screen;
};

struct SizeCase
{
    std::string name;
    std::function<void(const Shown &shown)> check;
    friend void PrintTo(const SizeCase &size, std::ostream *out) { *out << size.name; }
};

class LaidOut : public UiTest::InstantAnimations, public ::testing::WithParamInterface<SizeCase>
{
protected:
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        screen = new ViewController;
        nav = new NavigationController(screen);
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
    }
    void TearDown() override
    {
        for (ButtonDialog *dialog : ButtonDialog::visibleDialogs())
            dialog->dismissWithClickedButtonIndex(0, false);
        UiTest::InstantAnimations::TearDown();
    }

    Window window;
    NavigationController *nav = nullptr;
    ViewController *screen = nullptr;
};

TEST_P(LaidOut, InPhoneLooksSizes)
{
    GetParam().check({window.widget(), nav, screen});
}

// The screen between the navigation bar and the toolbar; a bar item as high as its bar, in from
// the bar's edge.
void bars(const Shown &shown)
{
    shown.screen->navigationItem()->setRightBarButtonItem(new BarButtonItem(QStringLiteral("完成")));
    shown.screen->setEdgesForExtendedLayout({});
    shown.nav->setToolbarHidden(false, false);
    EXPECT_EQ(frameIn(shown.root, shown.screen->view()),
              QRect(0, kBarHeight, shown.root->width(), shown.root->height() - 2 * kBarHeight));
    EXPECT_EQ(shown.nav->toolbar()->height(), kBarHeight);
    const QRect item = frameIn(shown.root, shown.nav->navigationBar()->rightButton());
    EXPECT_EQ(item.height(), kBarHeight);
    EXPECT_EQ(item.right(), shown.root->width() - kBarMargin - 1);
}

// An alert of a title, a message and two buttons.
void alert(const Shown &)
{
    auto *alert = new AlertView(QStringLiteral("版本更新"), QStringLiteral("有新版本"), nullptr, QStringLiteral("取消"),
                                {QStringLiteral("前往")});
    alert->show();
    auto *panel = alert->findChild<QWidget *>(QStringLiteral("alertPanel"));
    auto *title = alert->findChild<QLabel *>(QStringLiteral("title"));
    auto *message = alert->findChild<QLabel *>(QStringLiteral("message"));
    QAbstractButton *cancel = alert->buttonAtIndex(0);
    ASSERT_TRUE(panel && title && message && cancel);
    EXPECT_EQ(panel->width(), kAlertWidth);
    EXPECT_EQ(title->y(), kAlertTopPadding);
    EXPECT_EQ(message->y() - title->geometry().bottom() - 1, kAlertTextSpacing);
    EXPECT_EQ(cancel->y() - message->geometry().bottom() - 1, kAlertTextSpacing + kAlertTextBottomPadding);
    EXPECT_EQ(title->contentsRect().left(), kAlertTextInset);
    EXPECT_EQ(cancel->height(), kDialogButtonHeight);
    EXPECT_EQ(cancel->geometry().bottom(), panel->height() - 1);
}

// An action sheet of a title, a button and cancel, kept in from its edges.
void actionSheet(const Shown &shown)
{
    auto *sheet = new ActionSheet(QStringLiteral("选择照片"), nullptr, QStringLiteral("取消"), QString(),
                                  {QStringLiteral("拍照")});
    sheet->showInView(shown.screen->view());
    auto *title = sheet->findChild<QLabel *>();
    QAbstractButton *photo = sheet->buttonAtIndex(0);
    QAbstractButton *cancel = sheet->buttonAtIndex(sheet->cancelButtonIndex());
    ASSERT_TRUE(title && photo && cancel);
    EXPECT_EQ(title->geometry().topLeft(), QPoint(kSheetMargin, kSheetMargin));
    EXPECT_EQ(title->height(), kDialogButtonHeight);
    EXPECT_EQ(photo->height(), kDialogButtonHeight);
    EXPECT_EQ(cancel->y() - photo->geometry().bottom() - 1, kSheetMargin);
    EXPECT_EQ(cancel->parentWidget()->height() - cancel->geometry().bottom() - 1, kSheetMargin);
}

// A table's rows, a cell's text in from its edge, a row's delete button and the refresh control
// pulled into view above the rows.
void table(const Shown &shown)
{
    TableView *table = editableRowsOver(shown.screen->view());
    auto *refresh = new RefreshControl(table);
    TableViewCell *first = table->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->height(), kRowHeight);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->y(), kRowHeight);
    EXPECT_EQ(first->textLabel()->x(), kCellMargin);
    dragOn(table->viewport(), {300, kRowHeight + kRowHeight / 2}, {200, kRowHeight + kRowHeight / 2});
    ASSERT_TRUE(table->deleteButton()->isVisible());
    EXPECT_EQ(table->deleteButton()->width(), kDeleteButtonWidth);
    refresh->triggerRefresh();
    EXPECT_EQ(refresh->height(), kRefreshHeight);
    EXPECT_EQ(frameIn(table, refresh).bottom(), frameIn(table, table->cellForRowAtIndexPath({0, 0})).top() - 1);
}

// A loading box at its least size, and a toast's text in from the box's edge.
void toast(const Shown &shown)
{
    ProgressHUD *loading = ProgressHUD::showHUDAddedTo(shown.screen->view(), false);
    auto *box = loading->findChild<QLabel *>()->parentWidget();
    EXPECT_EQ(box->size(), QSize(kHudMinimumSize, kHudMinimumSize));
    loading->hide(false);
    auto *toast = new ProgressHUD(shown.screen->view());
    toast->setMode(ProgressHUD::Mode::Text);
    toast->setLabelText(QStringLiteral("网络请求失败"));
    toast->show(false);
    QLabel *text = toast->findChild<QLabel *>();
    EXPECT_EQ(text->geometry().topLeft(), QPoint(kHudPadding, kHudPadding));
}

INSTANTIATE_TEST_SUITE_P(Controls, LaidOut,
                         ::testing::Values(SizeCase{"Bars", bars}, SizeCase{"Alert", alert},
                                           SizeCase{"ActionSheet", actionSheet}, SizeCase{"Table", table},
                                           SizeCase{"Toast", toast}),
                         NamedCases::ByName());

} // namespace

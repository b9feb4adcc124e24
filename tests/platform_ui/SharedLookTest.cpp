/*
 * Renders the shared widgets inside a real Window and checks them pixel by pixel and through their
 * accessibility names: text insets, alert corners and hairlines, toast colour, touch-target sizes
 * and the drawer's shadow. The fixtures build on InstantAnimations and put a
 * RecordingViewController in a NavigationController as the window's root, or, for the drawer, a
 * centre and a left screen in a DrawerController. Points are mapped into the root widget's
 * coordinates and read from one grab of it. The alert tests also check that a notice waits behind
 * a text toast until it hides.
 */
#include "RecordingViewController.h"
#include "support/UiTest.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"

#include <QAccessible>
#include <QLabel>
#include <QPointer>

// The shared widgets as they come out on screen, read back from their pixels.
namespace {

// Converted to RGB32 so every sample is an opaque colour that compares directly with values such
// as Qt::white.
QImage picture(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QColor pixel(const QImage &image, QPoint point)
{
    return image.pixelColor(point);
}

class LookTest : public UiTest::InstantAnimations
{
protected:
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        screen = new RecordingViewController("A", &log);
        // The test keeps a raw pointer to the screen so widgets can be parented to its view.
        window.setRootViewController(new NavigationController(screen));
        window.makeKeyAndVisible();
    }
    QWidget *root() const { return window.widget(); }
    // Maps a point in a child into root coordinates, the space of picture(root()).
    QPoint inWindow(QWidget *w, QPoint point) const { return w->mapTo(root(), point); }

    // Declared before window, so it is destroyed after it and stays valid for any hook the screens
    // log while the window goes.
    QStringList log;
    Window window;
    RecordingViewController *screen;
};

TEST_F(LookTest, TextFieldKeepsTextAndCursorInFromItsEdge)
{
    TextField field(screen->view());
    field.setGeometry(30, 130, 260, 40);
    field.show();
    field.setText(QStringLiteral("WM1"));
    field.setCursorPosition(0);
    // The left text margin is at least the field inset.
    EXPECT_GE(field.textMargins().left(), PhoneLook::kFieldTextInset);

    // The cursor stands in the middle of the rectangle Qt reports for it.
    const int cursorX = field.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    // The cursor's centre is at least the inset from the edge too.
    EXPECT_GE(cursorX, PhoneLook::kFieldTextInset);

    // The first ink of the text, seen along the middle row, lies clear of the cursor.
    field.clearFocus();
    const QImage image = picture(&field);
    // Background sampled 3 px from the top at mid-width, clear of the text.
    const QColor background = pixel(image, {field.width() / 2, 3});
    int firstInk = -1;
    // Columns from 2 to half the width, rows 8 px in from top and bottom; a lightness gap over 60
    // from the background counts as ink, and the outer condition stops at the first hit.
    for (int x = 2; x < field.width() / 2 && firstInk < 0; ++x) {
        for (int y = 8; y < field.height() - 8; ++y) {
            if (qAbs(pixel(image, {x, y}).lightness() - background.lightness()) > 60) {
                firstInk = x;
                break;
            }
        }
    }
    ASSERT_GE(firstInk, 0) << "the text is drawn";
    EXPECT_GE(firstInk, PhoneLook::kFieldTextInset);
    // Strictly right of the cursor's centre.
    EXPECT_GT(firstInk, cursorX) << "the cursor stands before the first character, not on it";
}

TEST_F(LookTest, AlertHasFourRoundedCornersAndAHairlineBetweenSideBySideButtons)
{
    // A title, a message, a cancel button and one other button; index 0 is the cancel, index 1 the
    // other.
    auto *alert = new AlertView(QStringLiteral("版本更新"), QStringLiteral("有新版本"), nullptr, QStringLiteral("取消"),
                                {QStringLiteral("前往")});
    alert->show();
    QAbstractButton *cancel = alert->buttonAtIndex(0);
    QAbstractButton *go = alert->buttonAtIndex(1);
    ASSERT_TRUE(cancel && go);
    // The buttons' parent is taken as the panel whose corners are checked.
    QWidget *panel = cancel->parentWidget();
    const QImage image = picture(root());
    // The panel's frame in root coordinates.
    const QRect frame(inWindow(panel, {0, 0}), panel->size());
    const QColor white(Qt::white);

    // The very corner shows the dimmed screen behind; a little way in along the edge it is the panel.
    const struct
    {
        QPoint corner;
        QPoint inward;
        const char *what;
    } corners[] = {
        {frame.topLeft(), {1, 1}, "top left"},
        {frame.topRight(), {-1, 1}, "top right"},
        {frame.bottomLeft(), {1, -1}, "bottom left"},
        {frame.bottomRight(), {-1, -1}, "bottom right"},
    };
    for (const auto &c : corners) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(pixel(image, c.corner), white) << "the corner is cut";
        // Twice the corner radius along the edge and 1 px in: for a top-left corner at (x, y) this
        // samples (x + 2r, y + 1).
        const QPoint alongEdge = c.corner + QPoint(c.inward.x() * PhoneLook::kAlertCornerRadius * 2, c.inward.y());
        EXPECT_EQ(pixel(image, alongEdge), white) << "the panel itself is white";
    }

    // Between the two buttons a grey hairline runs from the top line to the bottom.
    const int seam = inWindow(cancel, {cancel->width() - 1, 0}).x();
    const int middle = inWindow(cancel, {0, cancel->height() / 2}).y();
    // Below 240 lightness means not white; 3 px to either side it is white again, so the line is
    // narrow.
    EXPECT_LT(pixel(image, {seam, middle}).lightness(), 240);
    EXPECT_EQ(pixel(image, {seam - 3, middle}), white);
    EXPECT_EQ(pixel(image, {seam + 3, middle}), white);
    // Dismissed without animation so nothing is left over for the next test.
    alert->dismissWithClickedButtonIndex(0, false);
}

TEST_F(LookTest, OneButtonNoticeRoundsItsBottomCorners)
{
    auto *alert =
        new AlertView(QStringLiteral("提示"), QStringLiteral("连接失败,请重试"), nullptr, QStringLiteral("确定"));
    alert->show();
    QAbstractButton *ok = alert->buttonAtIndex(0);
    ASSERT_TRUE(ok);
    const QImage image = picture(root());
    const QRect button(inWindow(ok, {0, 0}), ok->size());
    // The single button spans the bottom, so its own bottom corners are cut, while 2r along its
    // bottom row, 1 px up, is white.
    EXPECT_NE(pixel(image, button.bottomLeft()), QColor(Qt::white));
    EXPECT_NE(pixel(image, button.bottomRight()), QColor(Qt::white));
    EXPECT_EQ(pixel(image, button.bottomLeft() + QPoint(2 * PhoneLook::kAlertCornerRadius, -1)), QColor(Qt::white));
    alert->dismissWithClickedButtonIndex(0, false);
}

TEST_F(LookTest, NoticeWaitsUntilTheToastBeforeItHasGone)
{
    auto *toast = new ProgressHUD(screen->view());
    toast->setMode(ProgressHUD::Mode::Text);
    toast->setLabelText(QStringLiteral("网络请求失败"));
    toast->setRemoveFromSuperViewOnHide(true);
    toast->show(true);
    // A loading indicator never hides by itself, so it holds nothing back.
    ProgressHUD::showHUDAddedTo(screen->view(), true);
    // The toast hides 1.5 s from now; wasHidden is connected after this call, in time because of
    // the delay.
    toast->hide(true, 1.5);
    bool toastGone = false;
    QObject::connect(toast, &ProgressHUD::wasHidden, [&] { toastGone = true; });

    QPointer<AlertView> notice =
        new AlertView(QStringLiteral("提示"), QStringLiteral("连接失败,请重试"), nullptr, QStringLiteral("确定"));
    // The notice is held back while the toast is up: no visible alert and the widget not shown.
    notice->show();
    EXPECT_TRUE(AlertView::visibleAlertViews().isEmpty()) << "the toast is read first";
    EXPECT_FALSE(notice->isVisible());

    // qWaitFor's default timeout of 5 s covers the 1.5 s delay.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !AlertView::visibleAlertViews().isEmpty(); }));
    EXPECT_TRUE(toastGone);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_NE(ProgressHUD::HUDForView(screen->view()), nullptr) << "the loading indicator stays";

    // With nothing on screen a notice comes at once.
    notice->dismissWithClickedButtonIndex(0, false);
    // With the toast gone and the loading indicator not holding it, a new notice is the one
    // visible alert straight away.
    auto *next = new AlertView(QStringLiteral("提示"), QStringLiteral("请输入密码"), nullptr, QStringLiteral("确定"));
    next->show();
    EXPECT_EQ(AlertView::visibleAlertViews(), QList<AlertView *>{next});
    next->dismissWithClickedButtonIndex(0, false);
}

TEST_F(LookTest, NoticeDismissedWhileWaitingNeverShows)
{
    // Shown and hidden without animation, the hide still delayed by 1.5 s.
    auto *toast = new ProgressHUD(screen->view());
    toast->setLabelText(QStringLiteral("登录成功"));
    toast->show(false);
    toast->hide(false, 1.5);
    QPointer<AlertView> notice =
        new AlertView(QStringLiteral("提示"), QStringLiteral("x"), nullptr, QStringLiteral("确定"));
    notice->show();
    notice->dismissWithClickedButtonIndex(0, false);
    // The QPointer turns null once the dismissed notice is destroyed; it never appeared in
    // visibleAlertViews.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice.isNull(); }));
    EXPECT_TRUE(AlertView::visibleAlertViews().isEmpty());
}

TEST_F(LookTest, ToastBoxIsSolidOverLightAndDarkScreens)
{
    // Half the screen white, half black, the toast across the seam.
    auto *dark = new QWidget(screen->view());
    dark->setAutoFillBackground(true);
    QPalette palette = dark->palette();
    palette.setColor(QPalette::Window, Qt::black);
    dark->setPalette(palette);
    // The right half, from x 160 and 160 px wide, is black.
    dark->setGeometry(160, 0, 160, screen->view()->height());
    dark->show();

    auto *toast = new ProgressHUD(screen->view());
    toast->setMode(ProgressHUD::Mode::Text);
    toast->setLabelText(QStringLiteral("网络连接失败,请检查网络"));
    toast->show(true);
    QLabel *label = toast->findChild<QLabel *>();
    ASSERT_TRUE(label);
    const QRect box(label->parentWidget()->mapTo(root(), QPoint(0, 0)), label->parentWidget()->size());
    // The toast's box must straddle the seam so samples fall on each side.
    ASSERT_LT(box.left(), inWindow(dark, {0, 0}).x());
    ASSERT_GT(box.right(), inWindow(dark, {0, 0}).x());

    const QImage image = picture(root());
    // Exact equality over both halves means the box is opaque: any see-through would mix in white
    // or black.
    const QColor solid = Color::fromRGB(PhoneLook::kHudBox);
    // Sampled 14 px in from the sides and 4 px from the top or bottom.
    EXPECT_EQ(pixel(image, box.topLeft() + QPoint(14, 4)), solid) << "over white";
    EXPECT_EQ(pixel(image, box.topRight() + QPoint(-14, 4)), solid) << "over black";
    EXPECT_EQ(pixel(image, box.bottomLeft() + QPoint(14, -4)), solid);
    EXPECT_EQ(pixel(image, box.bottomRight() + QPoint(-14, -4)), solid);
}

TEST_F(LookTest, BarItemsAreFullSizeTargetsWithSpokenNames)
{
    // An image item named by its second argument, and a title item.
    screen->navigationItem()->setLeftBarButtonItem(BarButtonItem::withImageNamed("ic_menu", QStringLiteral("菜单")));
    screen->navigationItem()->setRightBarButtonItem(new BarButtonItem(QStringLiteral("筛选")));
    auto *nav = qobject_cast<NavigationController *>(window.rootViewController());
    ASSERT_TRUE(nav);
    NavigationBar *bar = nav->navigationBar();
    ASSERT_TRUE(bar->leftButton() && bar->rightButton());
    EXPECT_EQ(bar->leftButton()->accessibleName(), "菜单");
    EXPECT_EQ(bar->rightButton()->accessibleName(), "筛选") << "a title item is named by its title";
    for (QAbstractButton *button : {bar->leftButton(), bar->rightButton()}) {
        SCOPED_TRACE(button->accessibleName().toStdString());
        EXPECT_GE(button->width(), PhoneLook::kTouchTarget);
        EXPECT_GE(button->height(), PhoneLook::kTouchTarget);
    }

    // The bar's own back item: an arrow drawn in full, named, on a full-size target.
    NavigationBar::Appearance saved = NavigationBar::appearance();
    // Hides the back title so the back item is the arrow alone.
    NavigationBar::appearance().backButtonTitleHidden = true;
    nav->pushViewController(new RecordingViewController("B", &log), false);
    QAbstractButton *back = bar->leftButton();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->accessibleName(), "返回");
    EXPECT_GE(back->iconSize().height(), 20) << "the arrow is not a small glyph";
    EXPECT_GE(back->width(), PhoneLook::kTouchTarget);
    EXPECT_GE(back->height(), PhoneLook::kTouchTarget);
    // A tap near the target's edge, away from the arrow itself, still goes back.
    UiTest::tap(root(), inWindow(back, {back->width() - 3, back->height() - 3}));
    // Popped back to the first screen.
    EXPECT_EQ(nav->topViewController(), screen);
    NavigationBar::appearance() = saved;

    // After the pop the left button is the menu item again, and assistive technology reads its
    // name through QAccessible.
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(bar->leftButton());
    ASSERT_TRUE(spoken);
    EXPECT_EQ(spoken->text(QAccessible::Name), "菜单");
}

TEST_F(LookTest, ToolbarImageItemsAreFullSizeTargetsWithSpokenNames)
{
    Toolbar toolbar(screen->view());
    toolbar.setGeometry(0, 480, 320, PhoneLook::kBarHeight);
    auto *reload = BarButtonItem::withImageNamed("reloadButton", QStringLiteral("刷新"), &toolbar);
    toolbar.setItems({BarButtonItem::flexibleSpace(&toolbar), reload});
    toolbar.show();
    // buttonForItem gives the widget the toolbar made for the item.
    QAbstractButton *button = toolbar.buttonForItem(reload);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->accessibleName(), "刷新");
    EXPECT_GE(button->width(), PhoneLook::kTouchTarget);
    EXPECT_GE(button->height(), PhoneLook::kTouchTarget);
}

class DrawerLookTest : public UiTest::InstantAnimations
{
protected:
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        // A navigation centre showing C and a left drawer L, both writing into log.
        drawer = new DrawerController(new NavigationController(new RecordingViewController("C", &log)),
                                      new RecordingViewController("L", &log));
        // The drawer opens 180 px wide, so the centre's edge is at x 180.
        drawer->setMaximumLeftDrawerWidth(180);
        window.setRootViewController(drawer);
        window.makeKeyAndVisible();
    }
    QStringList log;
    Window window;
    DrawerController *drawer;
};

TEST_F(DrawerLookTest, OpenDrawerShowsTheCentresEdgeAsAShadow)
{
    // Opened without animation so the grab shows the final state.
    drawer->openLeftDrawer(false);
    QImage image = picture(window.widget());
    const int y = 300;
    // x 100 is inside the drawer, away from the shadow.
    const QColor drawerColour = pixel(image, {100, y});
    // x 179 is the drawer's last column, next to the centre's edge.
    const QColor nearEdge = pixel(image, {179, y});
    EXPECT_LT(nearEdge.lightness(), drawerColour.lightness() - 40) << "a dark line next to the centre";
    // Just past the shadow's width from the edge the colour equals the plain drawer colour
    // exactly.
    EXPECT_EQ(pixel(image, {180 - PhoneLook::kDrawerShadowWidth - 1, y}), drawerColour) << "and soft: it fades out";
    EXPECT_EQ(pixel(image, {185, y}), QColor(Qt::white)) << "the centre itself is untouched";

    drawer->closeDrawer(false);
    image = picture(window.widget());
    // Closed, the centre covers x 2 and it is plain white.
    EXPECT_EQ(pixel(image, {2, y}), QColor(Qt::white)) << "closed: no shadow anywhere";
}

} // namespace

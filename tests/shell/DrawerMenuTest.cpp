/*
 * Checks the drawer menu beside the home screen: its greeting and four rows, and how choosing a
 * row swaps the centre screen and the drawer's open gestures. It also covers opening the personal
 * centre from the face image, and keeping keyboard focus inside the open drawer.
 * DrawerViewController::pushAlias is tested on its own as a function of an optional user and a
 * device id, over named table cases. AppDelegate's order-detail entry for notifications is reached
 * through a subclass that makes it public.
 */
#include "HomeTestSupport.h"
#include "support/KeyWalk.h"
#include "support/NamedCases.h"

#include "mobility/carpool/CarpoolCreateViewController.h"
#include "mobility/carpool/CarpoolListViewController.h"
#include "platform/ui/NavigationItem.h"
#include "shell/app/DrawerTableViewCell.h"
#include "shell/personal/EventListViewController.h"
#include "shell/personal/UserInfoViewController.h"

using namespace ShellTest;

class DrawerMenuTest : public HomeTest
{};

TEST_F(DrawerMenuTest, GreetsTheUserAndSwitchesTheCentreByRow)
{
    signInToHome("13800000001");
    DrawerViewController *drawerMenu = menu();
    ASSERT_TRUE(drawerMenu && drawerMenu->isViewLoaded());
    // The first centre screen is the carpool list, matching row 0's title.
    EXPECT_EQ(centre()->viewControllers().first()->title(), QStringLiteral("拼车"));
    home()->openLeftDrawer(false);
    const McUserModel user = *UserInfoCache::shareApi()->mcUserModel();
    EXPECT_EQ(drawerMenu->userNameLabel()->text(), QStringLiteral("你好, ") + user.nickName);
    EXPECT_EQ(drawerMenu->drawerTabelView()->numberOfRowsInSection(0), 4);
    QStringList titles;
    for (int row = 0; row < 4; ++row) {
        auto *cell =
            qobject_cast<DrawerTableViewCell *>(drawerMenu->drawerTabelView()->cellForRowAtIndexPath({0, row}));
        ASSERT_TRUE(cell);
        titles.append(cell->rightTextView()->text());
        // Only row 0, the screen currently shown, has its icon highlighted.
        EXPECT_EQ(cell->isIconHighlighted(), row == 0);
    }
    EXPECT_EQ(titles, (QStringList{"拼车", "叫车", "订单", "迎春专题"}));
    grab(drawerMenu->view(), QStringLiteral("drawer_open"));

    chooseRow(1);
    ASSERT_TRUE(waitForTop<CallCarViewController>());
    // Row 1 closes the drawer and turns its open gestures off (OpenNone); row 2 turns them all
    // back on.
    EXPECT_EQ(home()->openDrawerGestureModeMask(), DrawerController::OpenNone);
    EXPECT_FALSE(home()->isLeftDrawerOpen());
    grab(topScreen<CallCarViewController>()->view(), QStringLiteral("callcar_home"));

    chooseRow(2);
    ASSERT_TRUE(waitForTop<OrderListViewController>());
    EXPECT_EQ(home()->openDrawerGestureModeMask(), DrawerController::OpenAll);

    chooseRow(3);
    auto *events = waitForTop<EventListViewController>();
    ASSERT_TRUE(events);
    EXPECT_EQ(events->title(), QStringLiteral("迎春专题"));
    EXPECT_TRUE(events->navigationItem()->leftBarButtonItem());
}

TEST_F(DrawerMenuTest, TheFaceOpensThePersonalCentre)
{
    signInToHome("13800000001");
    home()->openLeftDrawer(false);
    menu()->tapFaceImage();
    UserInfoViewController *centreScreen = nullptr;
    // The personal centre is presented modally inside a NavigationController; the wait loops until
    // its top screen is loaded, and keeps it for the title check.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto *nav = qobject_cast<NavigationController *>(menu()->presentedViewController());
            centreScreen = nav ? qobject_cast<UserInfoViewController *>(nav->topViewController()) : nullptr;
            return centreScreen && centreScreen->isViewLoaded();
        },
        kWaitMs));
    EXPECT_EQ(centreScreen->title(), QStringLiteral("个人中心"));
}

// The open drawer holds the keyboard: the focus moves into it, Tab stays in it, and no key
// reaches the carpool list it uncovers ("创建拼车" there opens nothing); Esc closes it and gives
// the focus back to the list's button, which the keys press again.
TEST_F(DrawerMenuTest, TheOpenDrawerKeepsTheKeysFromTheCentre)
{
    signInToHome("13800000001");
    auto *list = waitForTop<CarpoolListViewController>();
    ASSERT_TRUE(list);
    ASSERT_TRUE(KeyWalk::activate(home()->view()->window()));
    // The list opens the drawer on its first showing.
    home()->closeDrawer(false);
    // Puts the focus on the list's create button first, so opening the drawer has a focus to take
    // and later give back.
    QPushButton *create = list->createButton();
    create->setFocus();
    home()->openLeftDrawer(false);
    QWidget *drawer = menu()->view();
    // True when the focused widget lies inside the drawer view, that is, when outside() finds
    // nothing outside it.
    const auto inDrawer = [drawer] { return KeyWalk::outside({QApplication::focusWidget()}, drawer).isEmpty(); };
    ASSERT_TRUE(QApplication::focusWidget() && inDrawer());
    // Walks the whole Tab cycle from the focused widget; every stop must lie in the drawer.
    const QList<QWidget *> walked = KeyWalk::tabWalk(QApplication::focusWidget());
    EXPECT_TRUE(KeyWalk::outside(walked, drawer).isEmpty()) << KeyWalk::names(walked).join(", ").toStdString();

    // Focus moved by code to a widget under the open drawer is expected to be pulled back into the
    // drawer.
    create->setFocus();
    EXPECT_TRUE(QTest::qWaitFor(inDrawer, kWaitMs)) << "focus given under the drawer comes back up";
    // Space sent straight to the covered button must open nothing; queued work is flushed first,
    // so a delayed push would show up here.
    QTest::keyClick(create, Qt::Key_Space);
    ASSERT_TRUE(UiTest::queuedWorkDone());
    EXPECT_EQ(centre()->topViewController(), list);

    // Esc from inside the drawer closes it, and the focus returns to the create button, which then
    // answers Space again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(home()->isLeftDrawerOpen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return create->hasFocus(); }, kWaitMs));
    QTest::keyClick(create, Qt::Key_Space);
    EXPECT_TRUE(waitForTop<CarpoolCreateViewController>());
}

// One row of the alias table: phone is nullopt for no user, or an empty string for a user without
// a phone.
struct AliasCase
{
    const char *name;
    std::optional<QString> phone;
    QString deviceId;
    QString alias;
};

// Lets gtest print each case by its name in failure messages.
void PrintTo(const AliasCase &c, std::ostream *out)
{
    *out << c.name;
}

class PushAliasTest : public ::testing::TestWithParam<AliasCase>
{};

TEST_P(PushAliasTest, PhoneThenTheDeviceIdCutToEight)
{
    // A case with a phone, even an empty one, builds a user holding it; a case without one builds
    // no user.
    std::optional<McUserModel> user;
    if (GetParam().phone) {
        user = McUserModel();
        user->mobilePhone = *GetParam().phone;
    }
    // The expected alias is the phone followed by the first eight characters of the device id,
    // e.g. 13800000001 + ABCDEFGH. Ids of eight characters or fewer are used whole, and a missing
    // user or an empty phone leaves only the id part.
    EXPECT_EQ(DrawerViewController::pushAlias(user, GetParam().deviceId), GetParam().alias);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PushAliasTest,
    ::testing::Values(
        AliasCase{"Long", QStringLiteral("13800000001"), QStringLiteral("ABCDEFGH-1234-5678-9ABC-DEF012345678"),
                  QStringLiteral("13800000001ABCDEFGH")},
        AliasCase{"ExactlyEight", QStringLiteral("13800000001"), QStringLiteral("ABCDEFGH"),
                  QStringLiteral("13800000001ABCDEFGH")},
        AliasCase{"Shorter", QStringLiteral("13800000001"), QStringLiteral("ABC"), QStringLiteral("13800000001ABC")},
        AliasCase{"NoPhone", QString(), QStringLiteral("ABCDEFGHIJ"), QStringLiteral("ABCDEFGH")},
        AliasCase{"NoUser", std::nullopt, QStringLiteral("ABCDEFGHIJ"), QStringLiteral("ABCDEFGH")}),
    NamedCases::ByName());

// The application's own push entry opens the order detail, set for a notification.
class PushedOrderEntry : public AppDelegate
{
public:
    using AppDelegate::AppDelegate;
    using AppDelegate::orderDetailViewController;
};

TEST(PushedOrderTest, OpensTheOrderDetailMarkedAsFromANotification)
{
    PushedOrderEntry entry;
    OrderModel order;
    order.orderId = QStringLiteral("5");
    // The test takes ownership of the returned controller through unique_ptr.
    std::unique_ptr<ViewController> screen(entry.orderDetailViewController(order));
    auto *detail = qobject_cast<OrderDetailViewController *>(screen.get());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->orderModel().orderId, QStringLiteral("5"));
    EXPECT_TRUE(detail->isFromNotification());
}

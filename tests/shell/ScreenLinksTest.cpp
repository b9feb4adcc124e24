/*
 * Checks that ScreenLinks::install wires ComplaintScreen's factory to the feedback screen for the
 * given order. It also checks that PersonalScreens::make gives each page its own controller type.
 * The complaint test empties the factory at its end, so later tests start without it.
 */
#include "shell/app/ScreenLinks.h"
#include "mobility/orders/ComplaintScreen.h"
#include "shell/personal/AboutViewController.h"
#include "shell/personal/FeedbackViewController.h"
#include "shell/personal/MessageListViewController.h"
#include "shell/personal/PersonalScreens.h"
#include "shell/personal/QRcodeViewController.h"

#include <gtest/gtest.h>

#include <memory>

// The screens that other parts of the application open without knowing them are all there.
TEST(ScreenLinksTest, TheComplaintAboutAnOrderIsTheFeedbackScreenForThatOrder)
{
    // Runs before ComplaintScreen::make, so make goes through the installed factory.
    ScreenLinks::install();
    OrderModel order;
    order.orderId = QStringLiteral("42");
    // unique_ptr owns the screen, so it is deleted when the test ends.
    std::unique_ptr<ViewController> screen(ComplaintScreen::make(order));
    auto *complaint = qobject_cast<FeedbackViewController *>(screen.get());
    ASSERT_TRUE(complaint);
    ASSERT_TRUE(complaint->ordeModel());
    EXPECT_EQ(complaint->ordeModel()->orderId, QStringLiteral("42"));
    // An empty factory undoes install for the tests that run later in the process.
    ComplaintScreen::setFactory({});
}

TEST(ScreenLinksTest, ThePersonalCentresPagesAreEachTheirScreen)
{
    using PersonalScreens::Screen;
    std::unique_ptr<ViewController> messages(PersonalScreens::make(Screen::MessageList));
    std::unique_ptr<ViewController> about(PersonalScreens::make(Screen::About));
    std::unique_ptr<ViewController> qrcode(PersonalScreens::make(Screen::QRcode));
    EXPECT_TRUE(qobject_cast<MessageListViewController *>(messages.get()));
    EXPECT_TRUE(qobject_cast<AboutViewController *>(about.get()));
    EXPECT_TRUE(qobject_cast<QRcodeViewController *>(qrcode.get()));
}

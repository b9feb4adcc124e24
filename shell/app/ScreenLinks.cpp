/*
 * Registers a factory and two openers with the mobility screens so they can reach shell screens. A
 * complaint becomes a feedback screen bound to the order. The member screens open the personal
 * centre, or another user's detail, from the given presenter.
 */
#include "shell/app/ScreenLinks.h"

#include "mobility/carpool/MemberScreens.h"
#include "mobility/orders/ComplaintScreen.h"
#include "shell/personal/FeedbackViewController.h"
#include "shell/personal/UserDetailViewController.h"
#include "shell/personal/UserInfoViewController.h"

namespace ScreenLinks {

void install()
{
    ComplaintScreen::setFactory([](const OrderModel &order) -> ViewController * {
        auto *complaint = new FeedbackViewController;
        // Each call builds a new feedback screen, which the caller takes.
        complaint->setOrdeModel(order);
        return complaint;
    });
    MemberScreens::setOpeners([](ViewController *presenter) { UserInfoViewController::presentFrom(presenter); },
                              [](ViewController *presenter, const McUserModel &user) {
                                  UserDetailViewController::presentFrom(presenter, user);
                              });
}

} // namespace ScreenLinks

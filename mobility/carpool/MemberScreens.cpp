/*
 * Keeps two callbacks, set by the shell at start-up, and calls them to open the personal centre or
 * a user's detail. setOpeners replaces both at once, and until it runs both open calls do nothing.
 */
#include "mobility/carpool/MemberScreens.h"

namespace MemberScreens {

namespace {
OpenPersonalCentre &personalCentreOpener()
{
    // A function-local static, built on first use, so the opener exists before setOpeners runs.
    static OpenPersonalCentre opener;
    return opener;
}
OpenUserDetail &userDetailOpener()
{
    static OpenUserDetail opener;
    return opener;
}
} // namespace

void setOpeners(OpenPersonalCentre personalCentre, OpenUserDetail userDetail)
{
    personalCentreOpener() = std::move(personalCentre);
    userDetailOpener() = std::move(userDetail);
}

void openPersonalCentre(ViewController *presenter)
{
    // An empty function tests false, so the call is skipped until setOpeners has run.
    if (personalCentreOpener())
        personalCentreOpener()(presenter);
}

void openUserDetail(ViewController *presenter, const McUserModel &user)
{
    if (userDetailOpener())
        userDetailOpener()(presenter, user);
}

} // namespace MemberScreens

#pragma once

#include "core/wire/McUserModel.h"

#include <functional>

class ViewController;

// The personal centre and another user's detail live in the shell; the shell hands over how to
// open them at start-up, so a carpool's seats can open them without knowing them.
namespace MemberScreens {
using OpenPersonalCentre = std::function<void(ViewController *presenter)>;
using OpenUserDetail = std::function<void(ViewController *presenter, const McUserModel &user)>;

void setOpeners(OpenPersonalCentre personalCentre, OpenUserDetail userDetail);
// Each does nothing while no opener has been handed over.
void openPersonalCentre(ViewController *presenter);
void openUserDetail(ViewController *presenter, const McUserModel &user);
} // namespace MemberScreens

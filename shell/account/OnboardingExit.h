#pragma once

class ViewController;

// The end of the first-login onboarding (profile completion skipped or saved, or the rank page
// entered): the home container is presented over the onboarding stack.
namespace OnboardingExit {

void showHomePageView(ViewController *screen);

} // namespace OnboardingExit

#pragma once

#include "core/wire/UpgradeModel.h"

class AppUpdateUtil;

// What the version record asks of this build (version "1.0.5", number 106): the mandatory
// update when the lowest allowed version is 106 or more; otherwise the optional one when the
// product version sorts after "1.0.5" as plain text (so "1.0.10" does not) or the newest
// version is 106 or more.
namespace VersionDecision {

inline constexpr const char *kAppVersion = "1.0.5";
inline constexpr int kVersionNumber = 106;

enum class Prompt { None, Optional, Mandatory };

Prompt promptFor(const UpgradeModel &upgrade);

// Hands the record's download link to the update prompt and shows the prompt the record asks
// for, if any; returns which one, so that the caller goes on when it is None.
Prompt showPrompt(const UpgradeModel &upgrade, AppUpdateUtil *updateUtil);

} // namespace VersionDecision

#pragma once

#include "core/wire/UpgradeModel.h"
#include "shell/app/AppVersion.h"

class AppUpdateUtil;

// What the version record asks of this build (its version, number 106): the mandatory update
// when the lowest allowed version is 106 or more; otherwise the optional one when the product
// version sorts after this build's version as plain text (in which "1.0.10" comes before
// "1.0.9") or the newest version is 106 or more.
namespace VersionDecision {

inline constexpr const char *kAppVersion = AppVersion::kText;
inline constexpr int kVersionNumber = 106;

enum class Prompt { None, Optional, Mandatory };

Prompt promptFor(const UpgradeModel &upgrade);

// Hands the record's download link to the update prompt and shows the prompt the record asks
// for, if any; returns which one, so that the caller goes on when it is None.
Prompt showPrompt(const UpgradeModel &upgrade, AppUpdateUtil *updateUtil);

} // namespace VersionDecision

#include "shell/app/VersionDecision.h"

#include "core/ui/AppUpdateUtil.h"
#include "core/util/NumericText.h"

namespace VersionDecision {

Prompt promptFor(const UpgradeModel &upgrade)
{
    // The mandatory check comes first, so a record that meets both conditions counts as mandatory.
    // Example: minVersion "106b" reads as 106, which meets 106, so the update is mandatory.
    if (NumericText::intValue(upgrade.minVersion) >= kVersionNumber)
        return Prompt::Mandatory;
    // Either condition is enough. For example, myNewVersion "105" reads as 105 and falls short, so
    // it gives Optional only if the product text sorts after this build's version.
    if (QString::compare(upgrade.pdtVersion, QLatin1String(kAppVersion), Qt::CaseSensitive) > 0
        || NumericText::intValue(upgrade.myNewVersion) >= kVersionNumber)
        return Prompt::Optional;
    return Prompt::None;
}

Prompt showPrompt(const UpgradeModel &upgrade, AppUpdateUtil *updateUtil)
{
    // The link is handed over before any prompt, even when none is shown.
    updateUtil->setDownLoadUrl(upgrade.downLink);
    const Prompt prompt = promptFor(upgrade);
    if (prompt == Prompt::Mandatory)
        updateUtil->showUpdateAppMust(upgrade.updateDesc);
    else if (prompt == Prompt::Optional)
        updateUtil->showUpdateIfNeed(upgrade.updateDesc);
    return prompt;
}

} // namespace VersionDecision

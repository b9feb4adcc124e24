#include "shell/app/VersionDecision.h"

#include "shell/app/NumericText.h"

namespace VersionDecision {

Prompt promptFor(const UpgradeModel &upgrade)
{
    if (NumericText::intValue(upgrade.minVersion) >= kVersionNumber)
        return Prompt::Mandatory;
    if (QString::compare(upgrade.pdtVersion, QLatin1String(kAppVersion), Qt::CaseSensitive) > 0
        || NumericText::intValue(upgrade.myNewVersion) >= kVersionNumber)
        return Prompt::Optional;
    return Prompt::None;
}

} // namespace VersionDecision

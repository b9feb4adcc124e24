/*
 * Checks each layer's quoted includes against a table of the layers it may reach. check walks
 * every .h, .cpp and .h.in file under each layer's folder and reads it line by line. For each
 * include, layerOf names the layer the include lands in. A reach outside the layer's allowed set
 * is a violation, unless the exact file-and-include pair is one of the seams. Angle-bracket
 * includes never match the pattern, so library headers are not checked.
 */
#include "LayerRules.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// What each layer may include, itself among them.
const QHash<QString, QSet<QString>> &allowedLayers()
{
    // Only these keys are walked and only these keys count as layers. Mobility and shell each
    // build on core and platform but not on each other, while devserver and resources reach only
    // themselves.
    static const QHash<QString, QSet<QString>> allowed{
        {"platform", {"platform"}},
        {"core", {"platform", "core"}},
        {"mobility", {"platform", "core", "mobility"}},
        {"shell", {"platform", "core", "shell"}},
        {"devserver", {"devserver"}},
        {"resources", {"resources"}},
    };
    return allowed;
}

// The shell opens mobility's screens at these places, and nowhere else; mobility reaches the
// shell through hooks it declares itself (core/ui/DrawerMenu, mobility/carpool/MemberScreens,
// mobility/orders/ComplaintScreen), which shell/app/ScreenLinks fills.
const QSet<QString> &seams()
{
    // Entries are whole strings of the form "relative path -> include as written". A seam
    // therefore holds only for that one file and that exact spelling.
    static const QSet<QString> allowed{
        "shell/account/OnboardingExit.cpp -> mobility/callcar/CallCarViewController.h",
        "shell/app/AppDelegate.cpp -> mobility/map/BaiduMapUtil.h",
        "shell/app/AppDelegate.cpp -> mobility/orders/OrderDetailViewController.h",
        "shell/app/DrawerViewController.cpp -> mobility/callcar/CallCarViewController.h",
        "shell/app/DrawerViewController.cpp -> mobility/carpool/CarpoolListViewController.h",
        "shell/app/DrawerViewController.cpp -> mobility/orders/OrderListViewController.h",
        "shell/app/ScreenLinks.cpp -> mobility/carpool/MemberScreens.h",
        "shell/app/ScreenLinks.cpp -> mobility/orders/ComplaintScreen.h",
    };
    return allowed;
}

// The layer an include reaches: its first folder when that is a layer; an include of a file
// beside the including one stays in its layer.
QString layerOf(const QString &include, const QString &includingFolder, const QString &ownLayer)
{
    // A header that sits beside the includer stays in the includer's layer. For example,
    // shell/app/ScreenLinks.cpp including "ScreenLinks.h" is never a violation.
    if (QFile::exists(includingFolder + QLatin1Char('/') + include))
        return ownLayer;
    const QString first = include.section(QLatin1Char('/'), 0, 0);
    // An include with no slash, or whose first folder is not a table key, also stays in the
    // includer's own layer. "mobility/map/BaiduMapUtil.h" reaches mobility.
    return include.contains(QLatin1Char('/')) && allowedLayers().contains(first) ? first : ownLayer;
}

} // namespace

QList<LayerRules::Violation> LayerRules::check(const QDir &root)
{
    static const QRegularExpression includeLine(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    QList<Violation> violations;
    for (auto it = allowedLayers().cbegin(); it != allowedLayers().cend(); ++it) {
        const QString &layer = it.key();
        QDirIterator files(root.filePath(layer), {"*.h", "*.cpp", "*.h.in"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            const QString relative = root.relativeFilePath(path);
            const QString folder = QFileInfo(path).absolutePath();
            // Every line read is counted, including lines that are not includes, so the violation
            // carries the line's 1-based number in the file.
            int number = 0;
            while (!file.atEnd()) {
                ++number;
                const QRegularExpressionMatch match = includeLine.match(QString::fromUtf8(file.readLine()));
                if (!match.hasMatch())
                    continue;
                const QString include = match.captured(1);
                const QString reached = layerOf(include, folder, layer);
                // For example, shell/app/AppDelegate.cpp including
                // "mobility/orders/OrderDetailViewController.h" reaches mobility. Shell's set
                // lacks mobility, but that pair is a seam, so it passes.
                if (it.value().contains(reached) || seams().contains(relative + " -> " + include))
                    continue;
                violations.append({relative, number, include});
            }
        }
    }
    return violations;
}

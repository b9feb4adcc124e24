#include "LayerRules.h"
#include "support/NamedCases.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

std::string describe(const QList<LayerRules::Violation> &violations)
{
    std::string text;
    for (const LayerRules::Violation &v : violations)
        text += "\n  " + v.file.toStdString() + ":" + std::to_string(v.line) + " includes \"" + v.include.toStdString()
                + "\"";
    return text;
}

TEST(SourceTree, NoFileIncludesFromALayerAboveItsOwn)
{
    const QList<LayerRules::Violation> violations = LayerRules::check(QDir(STAFFRIDE_SOURCE_DIR));
    EXPECT_TRUE(violations.isEmpty()) << "includes that cross the layers:" << describe(violations);
}

// The version is set in project() alone, so that a new version is one line: the application
// reads it from the generated header, the stand-in and the tests from compile definitions.
TEST(SourceTree, TheVersionIsWrittenOnlyInTheBuild)
{
    const QDir root(STAFFRIDE_SOURCE_DIR);
    QStringList holders;
    const auto look = [&](const char *folder, const QByteArray &written) {
        QDirIterator files(root.filePath(folder), {"*.h", "*.cpp", "*.qrc", "*.desktop"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(written))
                holders.append(root.relativeFilePath(file.fileName()));
        }
    };
    for (const char *layer : {"platform", "core", "mobility", "shell", "resources"})
        look(layer, STAFFRIDE_VERSION);
    // The stand-in's release notes and the tests' sample texts may name versions; none gives
    // the current one as a value of its own.
    for (const char *folder : {"devserver", "tests"})
        look(folder, "\"" STAFFRIDE_VERSION "\"");
    EXPECT_TRUE(holders.isEmpty()) << holders.join(", ").toStdString();
}

// A tree of a few files, each with one include; the check must find exactly the crossings.
struct PlantedCase
{
    std::string name;
    QString file;
    QString include;
    bool crossing;
};

void PrintTo(const PlantedCase &c, std::ostream *out)
{
    *out << c.name;
}

class LayerCheck : public ::testing::TestWithParam<PlantedCase>
{};

TEST_P(LayerCheck, FindsAPlantedUpwardIncludeAndNothingElse)
{
    const PlantedCase &c = GetParam();
    QTemporaryDir tree;
    const QDir root(tree.path());
    // The included files exist, as they would in the real tree.
    for (const QString &existing : {c.file, c.include, QStringLiteral("core/net/Local.h")}) {
        root.mkpath(QFileInfo(root.filePath(existing)).path());
        QFile touch(root.filePath(existing));
        ASSERT_TRUE(touch.open(QIODevice::WriteOnly | QIODevice::Append));
    }
    QFile file(root.filePath(c.file));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("#pragma once\n\n#include <QString>\n#include \"" + c.include.toUtf8() + "\"\n");
    file.close();

    const QList<LayerRules::Violation> violations = LayerRules::check(root);
    if (c.crossing) {
        ASSERT_EQ(violations.size(), 1) << describe(violations);
        EXPECT_EQ(violations.first().file, c.file);
        EXPECT_EQ(violations.first().line, 4);
        EXPECT_EQ(violations.first().include, c.include);
    } else {
        EXPECT_TRUE(violations.isEmpty()) << describe(violations);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Includes, LayerCheck,
    ::testing::Values(PlantedCase{"PlatformReachingCore", "platform/ui/View.cpp", "core/ui/AppStyle.h", true},
                      PlantedCase{"CoreReachingTheShell", "core/net/Client.cpp", "shell/app/AppDelegate.h", true},
                      PlantedCase{"CoreReachingMobility", "core/api/CarpoolDto.h", "mobility/map/BaiduMapUtil.h", true},
                      PlantedCase{"MobilityReachingTheShell", "mobility/orders/OrderList.cpp",
                                  "shell/app/DrawerViewController.h", true},
                      PlantedCase{"ShellReachingMobilityAwayFromTheSeams", "shell/personal/About.cpp",
                                  "mobility/map/CommonSelectMapView.h", true},
                      PlantedCase{"DevserverReachingCore", "devserver/Store.cpp", "core/store/FmormDatabase.h", true},
                      PlantedCase{"CoreUsingPlatform", "core/ui/Screen.cpp", "platform/ui/View.h", false},
                      PlantedCase{"ShellUsingCore", "shell/app/Drawer.cpp", "core/ui/AppStyle.h", false},
                      PlantedCase{"ShellAtASeam", "shell/app/ScreenLinks.cpp", "mobility/orders/ComplaintScreen.h",
                                  false},
                      PlantedCase{"FileBesideItself", "core/net/Client.cpp", "Local.h", false}),
    NamedCases::ByName{});

} // namespace

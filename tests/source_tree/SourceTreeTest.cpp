/*
 * Checks the real source tree at STAFFRIDE_SOURCE_DIR for includes from a layer above a file's own
 * and for one-line accessors nothing uses, and scans it so the version appears only in the build.
 * LayerRules and AccessorUse are also run on small trees planted in a QTemporaryDir, and each
 * planted case states exactly which findings must come back, so a clean result on the real tree
 * means something. The two describe overloads turn findings into indented file:line lines for
 * failure messages.
 */
#include "AccessorUse.h"
#include "LayerRules.h"
#include "support/NamedCases.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each violation becomes its own indented line, so an empty list gives an empty string and a
// passing message adds nothing.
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
    // The checker walks the whole tree below the source directory; an empty list means no upward
    // include was found.
    const QList<LayerRules::Violation> violations = LayerRules::check(QDir(STAFFRIDE_SOURCE_DIR));
    EXPECT_TRUE(violations.isEmpty()) << "includes that cross the layers:" << describe(violations);
}

std::string describe(const QList<AccessorUse::Unused> &accessors)
{
    std::string text;
    for (const AccessorUse::Unused &a : accessors)
        text += "\n  " + a.file.toStdString() + ":" + std::to_string(a.line) + " " + a.name.toStdString();
    return text;
}

TEST(SourceTree, EveryOneLineAccessorOfTheLayersHasAUse)
{
    const QList<AccessorUse::Unused> unused = AccessorUse::unused(QDir(STAFFRIDE_SOURCE_DIR));
    EXPECT_TRUE(unused.isEmpty()) << "accessors nothing uses:" << describe(unused);
}

// A header with a used getter, an unused getter and setter, and an override; a test uses the
// first. The check must find exactly the two unused ones.
TEST(SourceTree, AccessorCheckFindsPlantedUnusedAccessorsAndNothingElse)
{
    // The folder and everything planted in it are removed when tree goes out of scope at the end
    // of the test.
    QTemporaryDir tree;
    const QDir root(tree.path());
    // Writes text to path below root after making its parent folders; ASSERT_TRUE inside the
    // lambda returns only from the lambda, so a failed open skips that file's write but not the
    // rest of the test.
    const auto plant = [&](const QString &path, const QByteArray &text) {
        root.mkpath(QFileInfo(root.filePath(path)).path());
        QFile file(root.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    plant("mobility/carpool/Planted.h", "#pragma once\n"
                                        "class Planted : public QWidget\n"
                                        "{\n"
                                        "public:\n"
                                        "    int seatsLeft() const { return m_seats; }\n"
                                        "    QString plantedRemark() const { return m_remark; }\n"
                                        "    void setPlantedRemark(const QString &remark) { m_remark = remark; }\n"
                                        "    QSize sizeHint() const override { return m_size; }\n"
                                        "    // plantedRemark(): a comment is no use\n"
                                        "};\n");
    plant("tests/carpool/PlantedTest.cpp", "void check(const Planted &p) { EXPECT_EQ(p.seatsLeft(), 3); }\n");

    const QList<AccessorUse::Unused> unused = AccessorUse::unused(root);
    // ASSERT stops on a wrong count, so the indexed checks below never read past the list;
    // findings come in line order, 6 then 7.
    ASSERT_EQ(unused.size(), 2) << describe(unused);
    EXPECT_EQ(unused[0].file, "mobility/carpool/Planted.h");
    EXPECT_EQ(unused[0].line, 6);
    EXPECT_EQ(unused[0].name, "plantedRemark");
    EXPECT_EQ(unused[1].line, 7);
    EXPECT_EQ(unused[1].name, "setPlantedRemark");
}

// The version is set in project() alone, so that a new version is one line: the application
// reads it from the generated header, the stand-in and the tests from compile definitions.
TEST(SourceTree, TheVersionIsWrittenOnlyInTheBuild)
{
    const QDir root(STAFFRIDE_SOURCE_DIR);
    QStringList holders;
    // Collects, relative to the source root, every header, source, resource list or desktop file
    // below folder whose bytes contain written; a file that cannot be opened is skipped.
    const auto look = [&](const char *folder, const QByteArray &written) {
        QDirIterator files(root.filePath(folder), {"*.h", "*.cpp", "*.qrc", "*.desktop"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(written))
                holders.append(root.relativeFilePath(file.fileName()));
        }
    };
    // In the layer folders any occurrence of the version counts; STAFFRIDE_VERSION is a string
    // literal, so the quoted form below is made by literal concatenation.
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
    // name is what PrintTo prints; crossing says whether the one include must be reported.
    std::string name;
    QString file;
    QString include;
    bool crossing;
};

// GoogleTest prints parameters through this overload, so a failure shows the case name rather than
// the struct's bytes.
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
    // A crossing case must yield exactly the planted include and nothing from the other files; a
    // permitted case must yield nothing.
    if (c.crossing) {
        ASSERT_EQ(violations.size(), 1) << describe(violations);
        EXPECT_EQ(violations.first().file, c.file);
        EXPECT_EQ(violations.first().line, 4);
        EXPECT_EQ(violations.first().include, c.include);
    } else {
        EXPECT_TRUE(violations.isEmpty()) << describe(violations);
    }
}

// Six cases plant includes the check must report, such as shell/personal/About.cpp reaching
// mobility; four plant ones it must accept, such as shell/app/ScreenLinks.cpp reaching mobility.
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

/*
 * Runs the Python tool that builds the map's data file. It runs once on the repository's own
 * sources, and then on small source folders written into temporary directories. Each folder holds
 * two river banks joined by a tunnel, plus a case's extra roads and an optional list of roads
 * meant to be apart. Each case expects one of two results. Either the tool writes a file that
 * MapDataset loads, or it exits with failure, prints a given message on standard error and leaves
 * no file.
 */
#include "support/NamedCases.h"

#include "platform/map/MapDataset.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The tool that makes the map's data file from its sources (resources/map/tools): it checks the
// road network as a whole and writes nothing while a check fails.
namespace {

struct ToolRun
{
    int exitCode = -1;
    std::string errors;
};

ToolRun runTool(const QStringList &arguments)
{
    // When python3 is missing this path is empty; the failure is recorded but the run still goes
    // ahead.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    EXPECT_FALSE(python.isEmpty()) << "python3 is needed to build the map's data";
    QProcess process;
    process.start(python, QStringList{STAFFRIDE_SOURCE_DIR "/resources/map/tools/make_dataset.py"} + arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    // A crash, or a run that does not end normally, counts as exit code -1, so it never passes for
    // success.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardError().toStdString()};
}

void write(const QString &path, const QByteArray &text)
{
    QFile file(path);
    // A failed ASSERT here only leaves this helper; the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Two banks of the Huangpu (running north to south along 121.5000) joined by a tunnel.
const QByteArray kBanks = "1|外马路|31.2300,121.4900 > 31.2000,121.4900\n"
                          "1|滨江路|31.2300,121.5100 > 31.2000,121.5100\n"
                          "1|江底隧道|31.2300,121.4900 > 31.2300,121.5000 > 31.2300,121.5100\n";

struct Sources
{
    const char *name;
    QByteArray roads; // besides kBanks
    QByteArray apart;
    const char *problem; // empty when the network is sound
};

void PrintTo(const Sources &c, std::ostream *out)
{
    *out << c.name;
}

class MapDataTool : public ::testing::TestWithParam<Sources>
{};

// A source folder of the banks, the given roads and list of roads apart, in `dir`; its path.
QString writeSources(const QTemporaryDir &dir, const QByteArray &roads, const QByteArray &apart = {})
{
    const QString src = dir.filePath("src");
    EXPECT_TRUE(QDir().mkpath(src));
    // These are the other sources the tool reads: one metro station and line, one district, no
    // places, and the river as a straight line from 31.25 down to 31.15 along longitude 121.5.
    write(src + "/shanghai-metro-stations.csv", "id,name,pinyin,lat,lng\n0,江边,jiangbian,31.2200,121.4800\n");
    write(src + "/shanghai-metro-lines.csv", "line,color,station_ids_in_order\n1号线,#E73B41,0\n");
    write(src + "/districts.txt", "浦东新区|31.2200,121.5200|31.2200,121.5200\n");
    write(src + "/places.txt", "# none\n");
    write(src + "/water.txt", "river|黄浦江|420|31.2500,121.5000 > 31.1500,121.5000\n");
    write(src + "/roads.txt", kBanks + roads);
    // apart.txt is written only when a road is listed, so most cases run without that file.
    if (!apart.isEmpty())
        write(src + "/apart.txt", apart);
    return src;
}

} // namespace

TEST(MapDataTool, FindsTheCityWholeAndItsDataFileMadeFromItsSources)
{
    // With no paths given, the tool works on its default sources and data file.
    const ToolRun run = runTool({"--check"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

TEST(MapDataTool, TellsWhenTheDataFileIsNotWhatItsSourcesMake)
{
    QTemporaryDir dir;
    const QString src = writeSources(dir, {});
    const QString out = dir.filePath("map.json");
    ASSERT_EQ(runTool({"--src", src, "--out", out}).exitCode, 0);
    EXPECT_EQ(runTool({"--src", src, "--out", out, "--check"}).exitCode, 0);
    // A new road makes the file built above stale, and the check alone must report this.
    write(src + "/roads.txt", kBanks + "2|新路|31.2250,121.4800 > 31.2250,121.4900\n");
    const ToolRun stale = runTool({"--src", src, "--out", out, "--check"});
    EXPECT_NE(stale.exitCode, 0);
    EXPECT_NE(stale.errors.find("is not what its sources make"), std::string::npos) << stale.errors;
}

TEST_P(MapDataTool, WritesTheFileOnlyForASoundNetwork)
{
    QTemporaryDir dir;
    const QString src = writeSources(dir, GetParam().roads, GetParam().apart);
    const QString out = dir.filePath("map.json");

    const ToolRun run = runTool({"--src", src, "--out", out});
    const std::string problem = GetParam().problem;
    if (problem.empty()) {
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        const MapDataset map = MapDataset::load(out);
        ASSERT_TRUE(map.isLoaded()) << map.errorString().toStdString();
        EXPECT_TRUE(std::any_of(map.roads().begin(), map.roads().end(), [](const auto &road) {
            return road.name == QStringLiteral("江底隧道") && road.structure == MapDataset::Structure::Tunnel;
        }));
    } else {
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.errors.find(problem), std::string::npos) << run.errors;
        // A failed run must leave no output file behind, not even a partial one.
        EXPECT_FALSE(QFile::exists(out));
    }
}

// The expected distances follow from the coordinates. In AStreetEndingJustShort the street stops
// 0.0005° of longitude short of 外马路 at latitude 31.22, about 0.0005 × 111320 × cos 31.22° ≈ 48 m.
// In JunctionsThatNearlyMeet the roads' western ends differ by 0.0002° of latitude, about 22 m.
// ACrossingBesideTheRiver stays between 121.48 and 121.49, west of the river, so it crosses it 0
// times.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapDataTool,
    ::testing::Values(
        Sources{"TwoBanksAndATunnel", "", "", ""},
        Sources{"ARoadAcrossTheRiver", "1|过江路|31.2100,121.4900 > 31.2100,121.5100\n", "",
                "过江路 crosses 黄浦江 at 31.2100,121.4900; only its tunnels and bridges may"},
        Sources{"ACrossingBesideTheRiver", "1|岸边隧道|31.2200,121.4900 > 31.2200,121.4800 > 31.2100,121.4900\n", "",
                "岸边隧道 crosses 黄浦江 0 times, not once"},
        Sources{"ABridgeToNowhere", "1|断头桥|31.2100,121.4900 > 31.2100,121.5300\n", "",
                "断头桥 ends at 31.2100,121.5300 without meeting a road there"},
        Sources{"ARoadApart", "2|孤岛路|31.2300,121.4500 > 31.2200,121.4500\n", "", "孤岛路 is apart from the network"},
        Sources{"ARoadMeantToBeApart", "2|孤岛路|31.2300,121.4500 > 31.2200,121.4500\n", "孤岛路\n", ""},
        Sources{"ARoadWronglyListedApart", "", "外马路\n", "外马路 is listed as apart but joins the network"},
        Sources{"AnExpresswayEndingInTheOpen", "0|高架路|31.2200,121.4900 > 31.2200,121.4700\n", "",
                "高架路 ends in the open at 31.2200,121.4700"},
        Sources{"AStreetEndingJustShort", "2|小路|31.2200,121.4700 > 31.2200,121.4895\n", "",
                "小路 ends 48 m from 外马路 at 31.2200,121.4895 without joining it"},
        Sources{"JunctionsThatNearlyMeet",
                "2|东西路|31.2250,121.4700 > 31.2250,121.4900\n2|南北路|31.2252,121.4700 > 31.2400,121.4700\n", "",
                "pass 22 m apart at"}),
    NamedCases::ByName());

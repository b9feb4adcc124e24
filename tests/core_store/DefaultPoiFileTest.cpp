/*
 * Checks that DefaultPoiFile::load reads a JSON file at a given path and returns one PoinfoModel
 * for each object element of a top-level array, in array order, and returns an empty list for a
 * missing file, text that is not JSON, or a top-level object. Each case writes its bytes into a
 * fresh temporary directory, loads them, collects the names, and then deletes the returned models
 * itself.
 */
#include "core/session/DefaultPoiFile.h"
#include "support/NamedCases.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct FileCase
{
    std::string name;
    // Because empty contents mean the file is never written, this table cannot express an existing
    // but empty file.
    QByteArray contents; // empty: no file at all
    QStringList names;
};

void PrintTo(const FileCase &c, std::ostream *out)
{
    *out << c.name;
}

class DefaultPoiFileTest : public ::testing::TestWithParam<FileCase>
{};

} // namespace

TEST_P(DefaultPoiFileTest, LoadsTheObjectsOfAnArrayAndNothingElse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("defpos.json");
    if (!GetParam().contents.isEmpty()) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().contents);
    }
    const QList<PoinfoModel *> pois = DefaultPoiFile::load(path);
    QStringList names;
    for (PoinfoModel *poi : pois)
        names.append(poi->name());
    // The test deletes the loaded models right after reading their names, so no case leaks them.
    qDeleteAll(pois);
    EXPECT_EQ(names, GetParam().names);
}

// The last case mixes a number and a string in among the objects: both are dropped, and "B" is
// kept even though it has no coordinates, while "A" loads with its latitude given as text and its
// longitude as a number.
INSTANTIATE_TEST_SUITE_P(
    DefaultPoiFile, DefaultPoiFileTest,
    ::testing::Values(FileCase{"MissingFile", {}, {}}, FileCase{"NotJson", "{oops", {}},
                      FileCase{"AnObjectNotAnArray", R"({"name":"A"})", {}},
                      FileCase{"ElementsThatAreNotObjectsAreSkipped",
                               R"([1,{"name":"A","latitude":"31.2","longitude":121.5},"x",{"name":"B"}])",
                               {"A", "B"}}),
    NamedCases::ByName());

// A screen is built step by step: each part of it by a function of its own, named for what it
// builds, so no function that builds or lays out views grows past a screenful.

#include "support/NamedCases.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

constexpr int kMaxLines = 60;

// The functions that build or lay out views, by their names.
bool buildsViews(const QString &name)
{
    static const QRegularExpression builder(QStringLiteral("^(initView|viewDidLoad|(build|make|layout)[A-Z]\\w*)$"));
    return builder.match(name).hasMatch();
}

// The view builders of a source longer than kMaxLines, "name (N lines)" each. A definition is
// laid out as .clang-format gives it: the signature from the line's start (its continuations
// indented), then "{" and "}" alone at the line's start; a class's body ends in "};".
QStringList longBuildersIn(const QString &source)
{
    static const QRegularExpression named(QStringLiteral("(\\w+)\\s*\\("));
    const QStringList lines = source.split(QLatin1Char('\n'));
    QStringList found;
    for (int open = 1; open < lines.size(); ++open) {
        if (lines.at(open) != u"{")
            continue;
        int start = open - 1;
        while (start > 0 && lines.at(start).startsWith(QLatin1Char(' ')))
            --start;
        int close = open + 1;
        while (close < lines.size() && lines.at(close) != u"}" && lines.at(close) != u"};")
            ++close;
        const QRegularExpressionMatch name = named.match(lines.mid(start, open - start).join(QLatin1Char(' ')));
        const int length = close - open + 1;
        if (name.hasMatch() && buildsViews(name.captured(1)) && length > kMaxLines)
            found.append(QStringLiteral("%1 (%2 lines)").arg(name.captured(1)).arg(length));
        open = close;
    }
    return found;
}

QString definition(const QString &head, int bodyLines, const QString &end = QStringLiteral("}"))
{
    return head + QStringLiteral("\n{\n") + QStringLiteral("    step();\n").repeated(bodyLines) + end
           + QStringLiteral("\n");
}

struct SourceCase
{
    std::string name;
    QString source;
    bool long_;
    friend void PrintTo(const SourceCase &source, std::ostream *out) { *out << source.name; }
};

class ScreenBuilders : public ::testing::TestWithParam<SourceCase>
{};

TEST_P(ScreenBuilders, AreFoundWhenTheyGrowPastAScreenful)
{
    EXPECT_EQ(!longBuildersIn(GetParam().source).isEmpty(), GetParam().long_) << GetParam().source.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ScreenBuilders,
    ::testing::Values(
        SourceCase{"LongInitView", definition(QStringLiteral("void Screen::initView()"), 70), true},
        SourceCase{"LongBuilder", definition(QStringLiteral("QWidget *Screen::buildFilterView()"), 70), true},
        SourceCase{"LongLayout", definition(QStringLiteral("void Cell::layoutLabels()"), 70), true},
        SourceCase{"WrappedSignature",
                   definition(QStringLiteral("void Screen::buildRow(QGridLayout *grid,\n    int row)"), 70), true},
        SourceCase{"AfterAClass",
                   definition(QStringLiteral("class Keys : public QObject"), 3, QStringLiteral("};"))
                       + definition(QStringLiteral("void Screen::initView()"), 70),
                   true},
        SourceCase{"ShortInitView", definition(QStringLiteral("void Screen::initView()"), 40), false},
        SourceCase{"LongFunctionThatBuildsNoView", definition(QStringLiteral("void registerAll()"), 70), false},
        SourceCase{"LongClass", definition(QStringLiteral("class Keys : public QObject"), 70, QStringLiteral("};")),
                   false}),
    NamedCases::ByName());

TEST(SourceTree, NoScreenIsBuiltInOneLongFunction)
{
    const QDir root(QStringLiteral(STAFFRIDE_SOURCE_DIR));
    QStringList found;
    int read = 0;
    for (const char *layer : {"core", "mobility", "shell"}) {
        QDirIterator files(root.filePath(QLatin1String(layer)), {QStringLiteral("*.cpp")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            ++read;
            for (const QString &builder : longBuildersIn(QString::fromUtf8(file.readAll())))
                found.append(root.relativeFilePath(file.fileName()) + QLatin1Char(' ') + builder);
        }
    }
    EXPECT_GT(read, 100) << "the screens' sources were read";
    EXPECT_TRUE(found.isEmpty()) << "split by the parts they build, at most " << kMaxLines << " lines each:\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// The look lives in the style code alone: no source of the screens (core/, mobility/, shell/)
// writes a colour, a type size or a style sheet, but the files that hold the application's look,
// and the sizes that recur are written by their names, never as numbers; no source of the
// platform (platform/) writes a look, but the files that hold the phone's.

#include "support/NamedCases.h"

#include "core/ui/AppStyle.h"
#include "platform/ui/ScreenSize.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The style code: the one table of colours and sizes, and the one place that applies a sheet.
const QStringList kStyleFiles = {QStringLiteral("core/ui/AppStyle.h"), QStringLiteral("core/ui/AppTheme.cpp")};
const QStringList kScreenFolders = {QStringLiteral("core"), QStringLiteral("mobility"), QStringLiteral("shell")};
// The phone's: the table of its colours and sizes, and the place that builds its controls' sheet.
const QStringList kPhoneStyleFiles = {QStringLiteral("platform/ui/PhoneLook.h"),
                                      QStringLiteral("platform/ui/PhoneSheet.cpp")};
const QStringList kPlatformFolders = {QStringLiteral("platform")};

struct Rule
{
    const char *what;
    QRegularExpression pattern;
};

const QList<Rule> &rules()
{
    static const QList<Rule> all = {
        {"a colour", QRegularExpression(QStringLiteral("#[0-9A-Fa-f]{3}(?:[0-9A-Fa-f]{3}(?:[0-9A-Fa-f]{2})?)?\\b"))},
        {"a colour", QRegularExpression(QStringLiteral("\\b0x[0-9A-Fa-f]{6}\\b"))},
        {"a colour", QRegularExpression(QStringLiteral("\\bQRgb\\b[^;=]*=\\s*0x|\\bqRgba?\\s*\\("))},
        {"a colour", QRegularExpression(QStringLiteral("\\bQColor\\s*[({]\\s*\\d|\\bQColor::fromRgb|\\brgba?\\s*\\("))},
        {"a colour", QRegularExpression(QStringLiteral("\\bQt::(white|black|red|green|blue|cyan|magenta|yellow|gray|"
                                                       "darkGray|lightGray|dark[A-Z]\\w*)\\b"))},
        {"a style sheet", QRegularExpression(QStringLiteral("\\bsetStyleSheet\\s*\\("))},
        {"a style sheet",
         QRegularExpression(QStringLiteral("\"[^\"]*\\b(color|background|border|font-size|font-weight)[\\w-]*\\s*:"))},
        {"a type size", QRegularExpression(QStringLiteral("\\bset(Pixel|Point)Size\\s*\\(\\s*\\d"))},
    };
    return all;
}

// The line without its comment. A comment may speak of colours and sizes; a "//" inside a string
// (an address) is not one.
QString codeOf(QString line)
{
    const QLatin1String slashes("//");
    for (qsizetype at = line.indexOf(slashes); at >= 0; at = line.indexOf(slashes, at + 2)) {
        if (line.left(at).count(QLatin1Char('"')) % 2 == 0) {
            line.truncate(at);
            break;
        }
    }
    return line;
}

// What of the look a source writes, one "line N: what (text)" each.
QStringList lookWrittenIn(const QString &source)
{
    QStringList found;
    const QStringList lines = source.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = codeOf(lines.at(n));
        for (const Rule &rule : rules()) {
            if (rule.pattern.match(line).hasMatch()) {
                found.append(
                    QStringLiteral("line %1: %2 (%3)").arg(n + 1).arg(QLatin1String(rule.what), lines.at(n).trimmed()));
            }
        }
    }
    return found;
}

// The sizes that recur on the screens, by the names a layout reads them from. A bar as high as the
// title bar reads PhoneLook::kBarHeight, a touch target's height.
struct NamedSize
{
    int pixels;
    const char *name;
};
const NamedSize kNamedSizes[] = {
    {AppStyle::kTouchTarget, "AppStyle::kTouchTarget"},
    {AppStyle::kRowHeight, "AppStyle::kRowHeight"},
    {ScreenSize::kWidth, "ScreenSize::kWidth"},
    {ScreenSize::kHeight, "ScreenSize::kHeight"},
};

// A call that lays a widget out, with the places of its arguments that are sizes (the others
// are positions, which may hold the same number by chance).
struct LayoutCall
{
    const char *name;
    int arguments;
    QList<int> sizes;
};
const LayoutCall kLayoutCalls[] = {
    {"setGeometry", 4, {2, 3}},    {"QRect", 4, {2, 3}},          {"resize", 2, {0, 1}},
    {"setFixedSize", 2, {0, 1}},   {"setMinimumSize", 2, {0, 1}}, {"QSize", 2, {0, 1}},
    {"setFixedHeight", 1, {0}},    {"setMinimumHeight", 1, {0}},  {"setFixedWidth", 1, {0}},
    {"setMinimumWidth", 1, {0}},   {"setRowHeight", 1, {0}},      {"setContentsMargins", 4, {0, 1, 2, 3}},
    {"QMargins", 4, {0, 1, 2, 3}},
};

// The arguments of the call whose "(" is at `open`, split at its own commas.
QStringList argumentsAt(const QString &code, qsizetype open)
{
    QStringList arguments;
    int depth = 0;
    qsizetype from = open + 1;
    for (qsizetype at = open; at < code.size(); ++at) {
        const QChar c = code.at(at);
        if (c == u'(' || c == u'{' || c == u'[') {
            ++depth;
        } else if (c == u')' || c == u'}' || c == u']') {
            if (--depth == 0) {
                arguments.append(code.sliced(from, at - from).trimmed());
                return arguments;
            }
        } else if (c == u',' && depth == 1) {
            arguments.append(code.sliced(from, at - from).trimmed());
            from = at + 1;
        }
    }
    return {};
}

// The named sizes a source's layout calls write as bare numbers, one "line N: ..." each.
QStringList sizesWrittenIn(const QString &source)
{
    QStringList lines = source.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = codeOf(line);
    const QString code = lines.join(QLatin1Char('\n'));
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    QStringList found;
    for (const LayoutCall &call : kLayoutCalls) {
        const QRegularExpression opening(QStringLiteral("\\b%1\\s*\\(").arg(QLatin1String(call.name)));
        for (const QRegularExpressionMatch &match : opening.globalMatch(code)) {
            const QStringList arguments = argumentsAt(code, match.capturedEnd() - 1);
            if (arguments.size() != call.arguments)
                continue;
            for (int place : call.sizes) {
                if (!number.match(arguments.at(place)).hasMatch())
                    continue;
                for (const NamedSize &size : kNamedSizes) {
                    if (arguments.at(place).toInt() == size.pixels) {
                        const int line = int(code.left(match.capturedStart()).count(QLatin1Char('\n')));
                        found.append(QStringLiteral("line %1: %2 is %3 (%4)")
                                         .arg(line + 1)
                                         .arg(size.pixels)
                                         .arg(QLatin1String(size.name), lines.at(line).trimmed()));
                    }
                }
            }
        }
    }
    return found;
}

// The sources under the folders, by their paths from the source root, the style files left out.
QMap<QString, QString> sourcesUnder(const QStringList &folders, const QStringList &styleFiles)
{
    const QDir root(QStringLiteral(STAFFRIDE_SOURCE_DIR));
    QMap<QString, QString> sources;
    for (const QString &folder : folders) {
        QDirIterator files(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = root.relativeFilePath(files.next());
            if (styleFiles.contains(path))
                continue;
            QFile file(root.filePath(path));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            sources.insert(path, QString::fromUtf8(file.readAll()));
        }
    }
    return sources;
}

QMap<QString, QString> screenSources()
{
    return sourcesUnder(kScreenFolders, kStyleFiles);
}

struct SourceCase
{
    std::string name;
    const char *source;
    bool writesLook;
    friend void PrintTo(const SourceCase &source, std::ostream *out) { *out << source.name; }
};

class LookInStyleCode : public ::testing::TestWithParam<SourceCase>
{};

TEST_P(LookInStyleCode, IsFoundWhereASourceWritesIt)
{
    EXPECT_EQ(!lookWrittenIn(QString::fromUtf8(GetParam().source)).isEmpty(), GetParam().writesLook)
        << GetParam().source;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, LookInStyleCode,
    ::testing::Values(
        SourceCase{"HashColour", R"(label->setText(QStringLiteral("#333333"));)", true},
        SourceCase{"ShortHashColour", R"(const char *grey = "#ccc";)", true},
        SourceCase{"NumberColour", "constexpr quint32 kBar = 0xf8f8f8;", true},
        SourceCase{"ArgbNumberColour", "static constexpr QRgb kBoxColor = 0xFF333333;", true},
        SourceCase{"QtRgbFunction", "painter.setPen(qRgb(136, 136, 136));", true},
        SourceCase{"QColorOfNumbers", "painter.setPen(QColor(0xB2, 0xB2, 0xB2));", true},
        SourceCase{"QColorFromRgbF", "view->fillColor = QColor::fromRgbF(0, 1, 1, 1);", true},
        SourceCase{"NamedQtColour", "palette.setColor(QPalette::Window, Qt::white);", true},
        SourceCase{"StyleSheetCall", "button->setStyleSheet(sheet);", true},
        SourceCase{"StyleSheetText", R"(CellLabels::text(this, QStringLiteral("font-size: 12px;"));)", true},
        SourceCase{"LiteralTypeSize", "font.setPixelSize(13);", true},
        SourceCase{"NamedColour", "palette.setColor(QPalette::Window, AppStyle::color(AppStyle::kWhite));", false},
        SourceCase{"Role", "StyleRole::set(label, StyleRole::Text, StyleRole::Body);", false},
        SourceCase{"NamedTypeSize", "font.setPixelSize(AppStyle::kSmallFontPixels);", false},
        SourceCase{"PhoneColour", "painter.setPen(Color::fromRGB(PhoneLook::kMapRoadName));", false},
        SourceCase{"PhonePart", "PhoneSheet::set(button, PhoneSheet::DialogButton);", false},
        SourceCase{"ClearedPixmap", "pixmap.fill(Qt::transparent);", false},
        SourceCase{"Include", "#include \"core/ui/AppStyle.h\"", false},
        SourceCase{"Comment", "// the grey (#666666) of quiet text", false},
        SourceCase{"Address", R"(const QUrl url(QStringLiteral("http://host/a#b"));)", false},
        SourceCase{"Mask", "const quint32 low = value & 0xFFFFFFFF;", false}),
    NamedCases::ByName());

// What `find` finds in each of the sources, one "path line N: ..." each.
QStringList foundIn(const QMap<QString, QString> &sources, QStringList (*find)(const QString &source))
{
    QStringList found;
    for (auto source = sources.begin(); source != sources.end(); ++source) {
        for (const QString &finding : find(source.value()))
            found.append(source.key() + QLatin1Char(' ') + finding);
    }
    return found;
}

TEST(LookInStyleCodeOnly, NoScreenSourceWritesALook)
{
    const QMap<QString, QString> sources = screenSources();
    const QStringList found = foundIn(sources, lookWrittenIn);
    EXPECT_GT(sources.size(), 100) << "the screens' sources were read";
    EXPECT_TRUE(found.isEmpty()) << "the look belongs in " << kStyleFiles.join(QStringLiteral(", ")).toStdString()
                                 << " and resources/style/app.qss, not in:\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

class SizesInStyleCode : public ::testing::TestWithParam<SourceCase>
{};

TEST_P(SizesInStyleCode, AreFoundWhereALayoutWritesANamedSizeAsANumber)
{
    EXPECT_EQ(!sizesWrittenIn(QString::fromUtf8(GetParam().source)).isEmpty(), GetParam().writesLook)
        << GetParam().source;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, SizesInStyleCode,
    ::testing::Values(SourceCase{"ButtonHeight", "button->setGeometry(15, 84, 120, 44);", true},
                      SourceCase{"ScreenWidth", "header->resize(320, kHeight);", true},
                      SourceCase{"RowHeight", "table->setRowHeight(50);", true},
                      SourceCase{"FixedHeight", "bar->setFixedHeight(44);", true},
                      SourceCase{"Margins", "bar->setContentsMargins(44, 0, 44, 0);", true},
                      SourceCase{"WrappedRect", "makeLine(popup, QRect(0, 0, std::max(0, w),\n    44), role);", true},
                      SourceCase{"NamedHeight", "button->setGeometry(15, 84, 120, AppStyle::kTouchTarget);", false},
                      SourceCase{"PositionOfTheSameNumber", "label->setGeometry(44, y, kWidth - 64, 40);", false},
                      SourceCase{"OneOffSize", "badge->setGeometry(w - 55, 10, 40, 40);", false},
                      SourceCase{"ZeroMargins", "layout->setContentsMargins(0, 0, 0, 0);", false},
                      SourceCase{"Comment", "// a 44-point square, as setGeometry(0, 0, 44, 44) would make", false}),
    NamedCases::ByName());

TEST(SizesInStyleCodeOnly, NoScreenSourceWritesANamedSizeAsANumber)
{
    const QMap<QString, QString> sources = screenSources();
    const QStringList found = foundIn(sources, sizesWrittenIn);
    EXPECT_GT(sources.size(), 100) << "the screens' sources were read";
    EXPECT_TRUE(found.isEmpty()) << "a size that recurs is read from its name, not written as a number:\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

TEST(LookInStyleCodeOnly, NoPlatformSourceWritesALook)
{
    const QMap<QString, QString> sources = sourcesUnder(kPlatformFolders, kPhoneStyleFiles);
    const QStringList found = foundIn(sources, lookWrittenIn);
    EXPECT_GT(sources.size(), 100) << "the platform's sources were read";
    EXPECT_TRUE(found.isEmpty()) << "the phone's look belongs in "
                                 << kPhoneStyleFiles.join(QStringLiteral(", ")).toStdString() << ", not in:\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
    // The phone's style files are found writing it, as any other source would be.
    const QDir root(QStringLiteral(STAFFRIDE_SOURCE_DIR));
    for (const QString &path : kPhoneStyleFiles) {
        QFile file(root.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_FALSE(lookWrittenIn(QString::fromUtf8(file.readAll())).isEmpty()) << path.toStdString();
    }
}

} // namespace

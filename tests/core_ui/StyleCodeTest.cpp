// The look lives in the style code alone: no source of the screens (core/, mobility/, shell/)
// writes a colour, a type size or a style sheet, but the files that hold the application's look;
// no source of the platform (platform/) does, but the files that hold the phone's.

#include "support/NamedCases.h"

#include <QDirIterator>
#include <QFile>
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

// What of the look a source writes, one "line N: what (text)" each.
QStringList lookWrittenIn(const QString &source)
{
    QStringList found;
    const QStringList lines = source.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines.at(n);
        // A comment may speak of colours; a "//" inside a string (an address) is not one.
        const QLatin1String slashes("//");
        for (qsizetype at = line.indexOf(slashes); at >= 0; at = line.indexOf(slashes, at + 2)) {
            if (line.left(at).count(QLatin1Char('"')) % 2 == 0) {
                line.truncate(at);
                break;
            }
        }
        for (const Rule &rule : rules()) {
            if (rule.pattern.match(line).hasMatch()) {
                found.append(
                    QStringLiteral("line %1: %2 (%3)").arg(n + 1).arg(QLatin1String(rule.what), lines.at(n).trimmed()));
            }
        }
    }
    return found;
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

// What of the look the sources under the folders write, one "path line N: what (text)" each,
// the style files left out; `read` counts the sources read.
QStringList lookWrittenUnder(const QStringList &folders, const QStringList &styleFiles, int &read)
{
    const QDir root(QStringLiteral(STAFFRIDE_SOURCE_DIR));
    QStringList found;
    for (const QString &folder : folders) {
        QDirIterator files(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = root.relativeFilePath(files.next());
            if (styleFiles.contains(path))
                continue;
            QFile file(root.filePath(path));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            ++read;
            for (const QString &finding : lookWrittenIn(QString::fromUtf8(file.readAll())))
                found.append(path + QLatin1Char(' ') + finding);
        }
    }
    return found;
}

TEST(LookInStyleCodeOnly, NoScreenSourceWritesALook)
{
    int read = 0;
    const QStringList found = lookWrittenUnder(kScreenFolders, kStyleFiles, read);
    EXPECT_GT(read, 100) << "the screens' sources were read";
    EXPECT_TRUE(found.isEmpty()) << "the look belongs in " << kStyleFiles.join(QStringLiteral(", ")).toStdString()
                                 << " and resources/style/app.qss, not in:\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

TEST(LookInStyleCodeOnly, NoPlatformSourceWritesALook)
{
    int read = 0;
    const QStringList found = lookWrittenUnder(kPlatformFolders, kPhoneStyleFiles, read);
    EXPECT_GT(read, 100) << "the platform's sources were read";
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

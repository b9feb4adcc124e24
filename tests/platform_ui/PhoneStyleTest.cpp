/*
 * Checks how a label too small for its text is drawn once PhoneStyle is installed: only lines that
 * fit whole are painted, and text that is cut ends in an ellipsis. Each case sizes a
 * 150-pixel-wide label in lines of its own font, reads back the painted lines, and compares what
 * is shown with the written text, its line breaks taken out.
 */
#include "support/NamedCases.h"
#include "support/PaintedText.h"
#include "support/UiTest.h"

#include "platform/ui/PhoneStyle.h"

#include <QLabel>

// Text in a box too small for it, as the phone draws it.
namespace {

constexpr int kWidth = 150;
const QString kLongText =
    QStringLiteral("下周一起，晚班车发车时间改为十八点三十分，请各位同事相互转告，如有疑问请联系人事部。");

struct FitCase
{
    const char *name;
    QString text;
    bool wordWrap;
    // The box's height in lines of its font.
    double lines;
    // How many painted lines the case expects to read back.
    int shownLines;
    // Whether the shown text must end in an ellipsis, meaning some of the written text is left
    // out.
    bool cut;
};

void PrintTo(const FitCase &c, std::ostream *out)
{
    *out << c.name;
}

class TextInABox : public ::testing::TestWithParam<FitCase>
{
protected:
    void SetUp() override { PhoneStyle::install(); }
};

} // namespace

TEST_P(TextInABox, ShowsTheLinesThatFitWholeAndEndsACutOneInAnEllipsis)
{
    const FitCase &c = GetParam();
    QLabel label(c.text);
    label.setWordWrap(c.wordWrap);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int lineSpacing = label.fontMetrics().lineSpacing();
    // The height is truncated to whole pixels: with a line spacing of 20, 2.5 lines give 50
    // pixels, room for two whole lines and half of a third.
    label.resize(kWidth, int(c.lines * lineSpacing));

    const QList<PaintedText::Line> lines = PaintedText::of(&label);
    ASSERT_EQ(lines.size(), c.shownLines);
    QString shown;
    for (const PaintedText::Line &line : lines) {
        // No line is cut through by the box, unless the box is lower than one line.
        if (c.lines >= 1) {
            // Half a pixel of slack allows for line boxes with fractional edges.
            EXPECT_LE(line.box.bottom(), label.height() + 0.5) << line.text.toStdString();
        }
        EXPECT_LE(line.box.right(), kWidth + 0.5) << line.text.toStdString();
        shown += line.text;
    }
    // U+2026 is the one-character horizontal ellipsis.
    EXPECT_EQ(shown.endsWith(QChar(0x2026)), c.cut) << shown.toStdString();
    if (c.cut)
        shown.chop(1);
    QString written = c.text;
    // The painted lines are joined without breaks, so the written breaks are dropped before the
    // two are compared.
    written.remove(QLatin1Char('\n'));
    EXPECT_TRUE(written.startsWith(shown)) << shown.toStdString();
    if (!c.cut) {
        EXPECT_EQ(shown, written);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PhoneStyle, TextInABox,
    ::testing::Values(FitCase{"WrappedTextThatFitsShowsWhole", QStringLiteral("晚班车改为18:30"), true, 2.5, 1, false},
                      FitCase{"WrappedTextShowsTwoWholeLinesInTwoAndAHalf", kLongText, true, 2.5, 2, true},
                      FitCase{"WrappedTextShowsOneLineInALowBox", kLongText, true, 0.6, 1, true},
                      FitCase{"WrittenLinesShowWhileTheyFitAndEachLongOneEnds", kLongText + QStringLiteral("\n第二行"),
                              false, 1.8, 1, true},
                      FitCase{"ShortWrittenLinesShowWhole", QStringLiteral("第一行\n第二行"), false, 2.2, 2, false}),
    NamedCases::ByName());

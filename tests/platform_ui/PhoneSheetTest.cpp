// The phone's controls in one sheet: it styles every part and no other, each part draws in
// PhoneLook's values, and the sheet stays on the controls that hold it.

#include "support/NamedCases.h"
#include "support/UiTest.h"

#include "platform/ui/Color.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/PhoneSheet.h"
#include "platform/ui/TextField.h"

#include <QApplication>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace {

QSet<QString> partsInTheSheet()
{
    const QRegularExpression selector(QStringLiteral("\\[phonePart=\"(\\w+)\"\\]"));
    QSet<QString> parts;
    for (const QRegularExpressionMatch &match : selector.globalMatch(PhoneSheet::styleSheet()))
        parts.insert(match.captured(1));
    return parts;
}

QSet<QString> partNames()
{
    const QMetaEnum parts = QMetaEnum::fromType<PhoneSheet::Part>();
    QSet<QString> names;
    for (int i = 0; i < parts.keyCount(); ++i)
        names.insert(QLatin1StringView(parts.key(i)));
    return names;
}

TEST(PhoneSheet, StylesEveryPartAndNoOther)
{
    EXPECT_EQ(partsInTheSheet(), partNames());
}

// A control as a screen shows it, and the colours of PhoneLook it shows: its ground (inside,
// clear of text and corners) and its top edge. Those left out are not checked.
struct PartCase
{
    std::string name;
    std::function<QWidget *(QWidget *host)> make;
    std::optional<quint32> ground;
    std::optional<quint32> topEdge;
    friend void PrintTo(const PartCase &part, std::ostream *out) { *out << part.name; }
};

class PartLook : public UiTest::InstantAnimations, public ::testing::WithParamInterface<PartCase>
{
protected:
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        host.resize(320, 568);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    QWidget host;
};

TEST_P(PartLook, IsDrawnInPhoneLooksColoursByTheSheetOfItsControl)
{
    const PartCase &c = GetParam();
    QWidget *widget = c.make(&host);
    const QImage picture = widget->grab().toImage();
    const int middle = widget->width() / 2;
    if (c.ground) {
        EXPECT_EQ(picture.pixelColor(middle, 4).name(), Color::fromRGB(*c.ground).name());
    }
    if (c.topEdge) {
        EXPECT_EQ(picture.pixelColor(middle, 0).name(), Color::fromRGB(*c.topEdge).name());
    }
    // The sheet goes with the control alone: neither the screen under it nor the application
    // holds it.
    EXPECT_TRUE(host.styleSheet().isEmpty());
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

QWidget *field(QWidget *host, bool focused)
{
    auto *field = new TextField(host);
    field->setGeometry(30, 130, 260, 40);
    field->show();
    if (focused) {
        field->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
    }
    return field;
}

INSTANTIATE_TEST_SUITE_P(Parts, PartLook,
                         ::testing::Values(PartCase{"TextField", [](QWidget *host) { return field(host, false); },
                                                    PhoneLook::kWhite, PhoneLook::kSeparator},
                                           PartCase{"FocusedTextField", [](QWidget *host) { return field(host, true); },
                                                    PhoneLook::kWhite, PhoneLook::kSecondaryLabel}),
                         NamedCases::ByName());

} // namespace

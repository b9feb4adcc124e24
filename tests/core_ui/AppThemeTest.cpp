// The application's look in one sheet: it names only values of AppStyle and only the roles the
// screens can take, each role draws its colours (also when set on a widget already shown), and
// nothing of it reaches a toast or the phone's own drawing.

#include "support/NamedCases.h"
#include "support/RoleColours.h"
#include "support/ToastPicture.h"
#include "support/UiTest.h"

#include "core/ui/AppStyle.h"
#include "core/ui/AppTheme.h"
#include "core/ui/FocusRing.h"
#include "core/ui/StyleRole.h"
#include "platform/ui/Color.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/PhoneStyle.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionFocusRect>

namespace {

// Collects every key name of a Qt enum, to compare against the values the sheet selects on.
QSet<QString> keysOf(const QMetaEnum &meta)
{
    QSet<QString> keys;
    for (int i = 0; i < meta.keyCount(); ++i)
        keys.insert(QLatin1StringView(meta.key(i)));
    return keys;
}

// What the sheet selects on by `property`, as it is written in the resource.
QSet<QString> selectedValues(const QString &property)
{
    // Reads the sheet as written in the resource, before any @name in it is replaced.
    QFile file(QStringLiteral(":/style/app.qss"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // Matches attribute selectors such as [role="Text"] and captures the value; values with
    // characters other than word characters are not counted.
    const QRegularExpression selector(QStringLiteral("\\[%1=\"(\\w+)\"\\]").arg(property));
    QSet<QString> values;
    for (const QRegularExpressionMatch &match : selector.globalMatch(QString::fromUtf8(file.readAll())))
        values.insert(match.captured(1));
    return values;
}

// Turns an AppStyle colour constant into a QColor for comparing pixels.
QColor rgb(quint32 value)
{
    return AppStyle::color(value);
}

class AppThemeTest : public UiTest::InstantAnimations
{
protected:
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        // The sheet is installed before the host is shown, so every widget the tests make under it
        // is styled.
        AppTheme::install();
        host.resize(320, 200);
        host.show();
    }

    QWidget host;
};

TEST_F(AppThemeTest, TheSheetNamesOnlyValuesOfAppStyle)
{
    EXPECT_FALSE(AppTheme::styleSheet().isEmpty());
    EXPECT_FALSE(AppTheme::styleSheet().contains(QLatin1Char('@'))) << "every @name has its value";
    // Known @names become their AppStyle values, for example #333333 for @text, and an unknown
    // @name stays as written.
    EXPECT_EQ(AppTheme::resolve(QStringLiteral("a { color: @text; font-size: @body; b: @dimming; c: @nowhere; }")),
              QStringLiteral("a { color: #333333; font-size: 14px; b: rgba(26, 26, 26, 153); c: @nowhere; }"));
    // Comments and the @names inside them are removed, @text2 is not taken for @text, and an
    // unclosed comment is kept to the end.
    EXPECT_EQ(AppTheme::resolve(QStringLiteral("/* @nowhere */a{color:@text2}/**/b{color:@text}/* open")),
              QStringLiteral("a{color:@text2}b{color:#333333}/* open"));
}

TEST_F(AppThemeTest, TheSheetStylesEveryRoleAndSizeAndNoOther)
{
    // Set equality checks both directions: no role or size is left unstyled, and no selector names
    // a value that does not exist.
    EXPECT_EQ(selectedValues(QStringLiteral("role")), keysOf(QMetaEnum::fromType<StyleRole::Role>()));
    EXPECT_EQ(selectedValues(QStringLiteral("textSize")), keysOf(QMetaEnum::fromType<StyleRole::TextSize>()));
}

TEST_F(AppThemeTest, ATextSizeIsTheTypeSizeOfAppStyle)
{
    const struct
    {
        StyleRole::TextSize size;
        int pixels;
    } cases[] = {{StyleRole::Tiny, AppStyle::kTinyFontPixels},
                 {StyleRole::Body, AppStyle::kBodyFontPixels},
                 {StyleRole::Display, AppStyle::kDisplayFontPixels}};
    for (const auto &c : cases) {
        auto *label = new QLabel(QStringLiteral("文字"), &host);
        StyleRole::set(label, StyleRole::Text, c.size);
        // ensurePolished applies the sheet now, without showing the label, so its font can be
        // read.
        label->ensurePolished();
        EXPECT_EQ(label->font().pixelSize(), c.pixels);
    }
}

// A widget in a role and the role's colours as a screen shows them.
struct RoleCase
{
    std::string name;
    // Makes the widget in its role on the given host and returns it shown.
    std::function<QWidget *(QWidget *host)> make;
    UiTest::RoleColours colours;
    // Lets gtest print a case by its name.
    friend void PrintTo(const RoleCase &role, std::ostream *out) { *out << role.name; }
};

// Gives a factory for a widget of the given type at a fixed geometry, in the role with the Callout
// size, with an optional step that puts it in a state before it is shown.
template <typename Widget>
std::function<QWidget *(QWidget *)> made(StyleRole::Role role, std::function<void(Widget *)> then = {})
{
    return [role, then](QWidget *host) {
        auto *widget = new Widget(host);
        widget->setGeometry(10, 10, 200, 44);
        StyleRole::set(widget, role, StyleRole::Callout);
        if (then)
            then(widget);
        widget->show();
        return widget;
    };
}

// States a button is shown in.
const std::function<void(QPushButton *)> pressed = [](QPushButton *b) { b->setDown(true); };
const std::function<void(QPushButton *)> disabled = [](QPushButton *b) { b->setEnabled(false); };
const std::function<void(QPushButton *)> chosen = [](QPushButton *b) { StyleRole::setSelected(b, true); };

class RoleColours : public AppThemeTest, public ::testing::WithParamInterface<RoleCase>
{};

TEST_P(RoleColours, AreTheColoursOfAppStyle)
{
    const RoleCase &c = GetParam();
    UiTest::expectRoleColours(c.make(&host), c.colours);
}

// PrimaryButton pressed takes the pressed red while SteadyPrimaryButton pressed keeps the brand
// red, and ExpiredButton, though disabled, draws white on dark text colour rather than the
// disabled colour.
INSTANTIATE_TEST_SUITE_P(
    Roles, RoleColours,
    ::testing::Values(
        RoleCase{"Text", made<QLabel>(StyleRole::Text), {AppStyle::kText, {}, {}, {}}},
        RoleCase{"SecondaryText", made<QLabel>(StyleRole::SecondaryText), {AppStyle::kSecondaryText, {}, {}, {}}},
        RoleCase{"AccentText", made<QLabel>(StyleRole::AccentText), {AppStyle::kBrandRed, {}, {}, {}}},
        RoleCase{"PrimaryButton",
                 made<QPushButton>(StyleRole::PrimaryButton),
                 {AppStyle::kWhite, AppStyle::kBrandRed, {}, {}}},
        RoleCase{"PrimaryButtonPressed",
                 made<QPushButton>(StyleRole::PrimaryButton, pressed),
                 {{}, AppStyle::kBrandRedPressed, {}, {}}},
        RoleCase{"PrimaryButtonDisabled",
                 made<QPushButton>(StyleRole::PrimaryButton, disabled),
                 {{}, AppStyle::kDisabledButton, {}, {}}},
        RoleCase{"SteadyPrimaryButtonPressed",
                 made<QPushButton>(StyleRole::SteadyPrimaryButton, pressed),
                 {{}, AppStyle::kBrandRed, {}, {}}},
        RoleCase{"ExpiredButton",
                 made<QPushButton>(StyleRole::ExpiredButton, disabled),
                 {AppStyle::kWhite, AppStyle::kDarkText, {}, {}}},
        RoleCase{"OutlineButton",
                 made<QPushButton>(StyleRole::OutlineButton),
                 {AppStyle::kBrandRed, AppStyle::kWhite, AppStyle::kBrandRed, {}}},
        RoleCase{"SecondaryButton",
                 made<QPushButton>(StyleRole::SecondaryButton),
                 {AppStyle::kText, AppStyle::kPressedRow, {}, {}}},
        RoleCase{"OptionButton",
                 made<QPushButton>(StyleRole::OptionButton),
                 {AppStyle::kText, AppStyle::kWhite, AppStyle::kHairline, {}}},
        RoleCase{"OptionButtonChosen",
                 made<QPushButton>(StyleRole::OptionButton, chosen),
                 {{}, AppStyle::kWhite, AppStyle::kBrandRed, {}}},
        RoleCase{"FormField",
                 made<QLineEdit>(StyleRole::FormField),
                 {AppStyle::kText, AppStyle::kWhite, AppStyle::kFieldBorder, {}}},
        RoleCase{"FormRow", made<QWidget>(StyleRole::FormRow), {{}, AppStyle::kWhite, {}, AppStyle::kHairline}},
        RoleCase{"FormBackground", made<QWidget>(StyleRole::FormBackground), {{}, AppStyle::kFormBackground, {}, {}}},
        RoleCase{"BrandPanel", made<QWidget>(StyleRole::BrandPanel), {{}, AppStyle::kBrandRed, {}, {}}}),
    NamedCases::ByName());

TEST_F(AppThemeTest, ARoleOrChoiceGivenToAShownWidgetShowsAtOnce)
{
    auto *button = new QPushButton(QStringLiteral("叫车"), &host);
    button->setGeometry(10, 10, 200, 44);
    StyleRole::set(button, StyleRole::PrimaryButton);
    button->show();
    // The pixel near the top middle lies in the background, so it shows the role's background
    // colour.
    ASSERT_EQ(UiTest::ownPicture(button).pixelColor(100, 4), rgb(AppStyle::kBrandRed));
    // The carpool detail's buttons once the carpool is over.
    StyleRole::set(button, StyleRole::ExpiredButton);
    // Changing the role of a widget already shown redraws it at once.
    EXPECT_EQ(UiTest::ownPicture(button).pixelColor(100, 4), rgb(AppStyle::kDarkText));

    auto *option = new QPushButton(QStringLiteral("2-4个空位"), &host);
    option->setGeometry(10, 60, 200, 44);
    StyleRole::set(option, StyleRole::OptionButton);
    option->show();
    StyleRole::setSelected(option, true);
    // Row 0 is the top border: brand red while chosen and the hairline colour again once unchosen.
    EXPECT_EQ(UiTest::ownPicture(option).pixelColor(100, 0), rgb(AppStyle::kBrandRed));
    StyleRole::setSelected(option, false);
    EXPECT_EQ(UiTest::ownPicture(option).pixelColor(100, 0), rgb(AppStyle::kHairline));
}

TEST_F(AppThemeTest, TheToastLooksAsWithoutTheSheet)
{
    // A screen's parts under the toast: a red panel with labels and buttons in roles.
    const auto screen = [](QWidget *parent) {
        auto *panel = new QWidget(parent);
        panel->resize(320, 568);
        StyleRole::set(panel, StyleRole::BrandPanel);
        StyleRole::set(new QLabel(QStringLiteral("标题"), panel), StyleRole::HeadingText, StyleRole::Display);
        StyleRole::set(new QPushButton(QStringLiteral("确定"), panel), StyleRole::PrimaryButton);
        parent->show();
        return panel;
    };
    // The reference picture is made with no sheet at all.
    qApp->setStyleSheet(QString());
    QWidget plain;
    const QImage expected = UiTest::toastOn(screen(&plain));
    const QRgb *pixels = reinterpret_cast<const QRgb *>(expected.constBits());
    // Guards against a blank reference: the toast's box colour has to appear in it.
    ASSERT_GT(
        std::count(pixels, pixels + expected.width() * expected.height(), Color::fromRGB(PhoneLook::kHudBox).rgba()), 0)
        << "the toast's dark box is drawn";
    AppTheme::install();
    QWidget themed;
    // With the sheet installed the same screen's toast must match pixel for pixel, so no rule of
    // the sheet reaches the toast.
    EXPECT_EQ(UiTest::toastOn(screen(&themed)), expected);
}

TEST_F(AppThemeTest, ThePhonesDrawingStaysUnderTheSheet)
{
    QStyle *style = QApplication::style();
    PhoneStyle::install(); // as every new window does
    // Installing the phone style again must not replace the application style that the sheet sits
    // on.
    EXPECT_EQ(QApplication::style(), style) << "the phone's style is in place under the sheet";
    // The scroll bar extent comes from PhoneLook, which shows the phone's style is the one under
    // the sheet.
    EXPECT_EQ(style->pixelMetric(QStyle::PM_ScrollBarExtent), PhoneLook::kScrollIndicatorExtent);
}

TEST_F(AppThemeTest, TheFocusRingIsTheOnlyFocusLookAfterAWindowIsMade)
{
    FocusRing::install();
    PhoneStyle::install(); // as every new window does
    QPushButton button(QStringLiteral("登录"));
    button.resize(120, 44);
    QStyleOptionFocusRect option;
    option.initFrom(&button);
    option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    QImage picture(button.size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Asks the application style to draw a focus frame for a button focused from the keyboard.
    QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &button);
    painter.end();
    QImage nothing(button.size(), QImage::Format_ARGB32);
    nothing.fill(Qt::transparent);
    // A picture left fully transparent means the style drew no frame, so after PhoneStyle is
    // installed again FocusRing remains the only focus look.
    EXPECT_EQ(picture, nothing);
}

} // namespace

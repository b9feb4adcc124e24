#pragma once

#include <QObject>

class QWidget;

// The parts of the look that the application's style sheet (AppTheme) names. A screen gives a
// widget its role, and the sheet gives the widget its colours, frame and weight; the text size
// is named apart, so that one role serves texts of several sizes. No screen writes a selector
// or a colour. The first role taken puts a sheet that waits for one in place (AppTheme).
namespace StyleRole {
Q_NAMESPACE

enum Role {
    // Text
    Text,
    DarkText,
    SecondaryText,
    TertiaryText,
    QuietText,
    FaintText,
    PlaceholderText,
    StrongText,
    AccentText,
    OnBrandText,
    ChevronText,
    HeadingText,
    PopupTitle,
    AccentHeading,
    RankNumber,
    RemarkText,
    FormValueText,
    CardText,
    DrawerTitle,
    TimerBadge,
    PlaceRowText,
    PlaceName,
    PlaceAddress,
    BannerTitle,
    // Buttons
    PrimaryButton,
    SteadyPrimaryButton,
    ExpiredButton,
    OutlineButton,
    SecondaryButton,
    PopupButton,
    PopupMutedButton,
    PopupGreyButton,
    LinkButton,
    InlineLinkButton,
    QuietLinkButton,
    BarTextButton,
    BubbleButton,
    BareButton,
    OptionButton,
    RowButton,
    PopupOption,
    RankButton,
    WelcomeButton,
    AppraiseButton,
    AppraisedButton,
    AppraisalClosedButton,
    // Fields
    FilterField,
    FormField,
    PlainField,
    RemarkField,
    NoteField,
    MapField,
    // Grounds, panels and lines
    Panel,
    Card,
    Dialog,
    FormBackground,
    GroupedBackground,
    BrandPanel,
    BottomBar,
    Dimming,
    StarPill,
    ClearList,
    AvatarFrame,
    FormRow,
    SectionGap,
    Hairline,
    RowLine,
    PlaceLine,
    SearchBar,
    BubbleDivider,
    NameFrame,
};
Q_ENUM_NS(Role)

// The type scale (AppStyle's type sizes).
enum TextSize { Tiny, Small, Footnote, Body, Callout, Headline, Title, Large, Glyph, Display };
Q_ENUM_NS(TextSize)

// The widget takes the role (and the text size): at once, also when it is already shown.
void set(QWidget *widget, Role role);
void set(QWidget *widget, Role role, TextSize size);
void setTextSize(QWidget *widget, TextSize size);
// Shown as the chosen one of its kind (a filter option, the drawer's row), or not.
void setSelected(QWidget *widget, bool selected);

} // namespace StyleRole

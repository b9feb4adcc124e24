#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/ScreenSize.h"

#include <QColor>
#include <QMargins>
#include <QSize>
#include <QString>

// The application's look in one place, as a widget toolkit's theme would hold it: every colour,
// type size and recurring size, each value written once. Painting code, palettes and layouts
// read them here; the style sheet (resources/style/app.qss) writes them as "@name", filled in
// from the tables at the end. Colours are 0xRRGGBB numbers.
namespace AppStyle {

// --- Colours -------------------------------------------------------------------------------

// The company's red: navigation bars, primary buttons, links, accents.
inline constexpr quint32 kBrandRed = 0xE83537;
// The brand red under a finger.
inline constexpr quint32 kBrandRedPressed = 0xB8292B;
// An outlined red button under a finger.
inline constexpr quint32 kBrandRedTint = 0xFBE3E3;
// Panels, cards and fields; text and icons on the brand red.
inline constexpr quint32 kWhite = 0xFFFFFF;
// The strongest text, the map bubble's titles, the web page's tool bar, the popup backdrop.
inline constexpr quint32 kBlack = 0x000000;

// Text, from the darkest to the lightest grey.
inline constexpr quint32 kText = 0x333333;
inline constexpr quint32 kDarkText = 0x555555; // also the buttons of a carpool that is over
inline constexpr quint32 kSecondaryText = 0x666666;
inline constexpr quint32 kTertiaryText = 0x888888;
inline constexpr quint32 kQuietText = 0x999999;
inline constexpr quint32 kFaintText = 0x9C9C9C;
// Placeholder text, and a button that backs out (cancel beside a confirm).
inline constexpr quint32 kMuted = 0xAAAAAA;

// Lines, fields and grounds.
inline constexpr quint32 kDisabledButton = 0xC8C8C8;
inline constexpr quint32 kHairline = 0xECECEC;
// The grey behind the white rows of a form; the frame of a remark.
inline constexpr quint32 kFormBackground = 0xF5F5F5;
// The grey of a grouped page, of a read-only field and of the gap between two sections.
inline constexpr quint32 kGroupedBackground = 0xF2F2F2;
// A row under a finger; the light button beside a red one.
inline constexpr quint32 kPressedRow = 0xEEEEEE;
// A text field's frame; the light button under a finger.
inline constexpr quint32 kFieldBorder = 0xDDDDDD;
inline constexpr quint32 kSeparator = 0xE5E5E5;
inline constexpr quint32 kChevron = 0xC7C7CC;
inline constexpr quint32 kMessageBackground = 0xE8E8E8;
inline constexpr quint32 kBarBackground = 0xF8F8F8;

// The drawer's dark panel, and the yellow of what is chosen on it (and of the rank page).
inline constexpr quint32 kDrawerBackground = 0x2B2F36;
inline constexpr quint32 kGold = 0xFED219;
inline constexpr quint32 kGoldPressed = 0xE5BC16;
inline constexpr quint32 kRankRed = 0xC42A2C;
inline constexpr quint32 kNearBlack = 0x1A1A1A;

// The place-selection view's rows, search list and renaming popup.
inline constexpr quint32 kPlaceRowText = 0x2F2F2F;
inline constexpr quint32 kPlaceName = 0x3D3D3D;
inline constexpr quint32 kPlaceAddress = 0x959595;
inline constexpr quint32 kPlaceLine = 0xE0E0E0;
inline constexpr quint32 kSearchBar = 0xE6E6E6;
inline constexpr quint32 kNameFrame = 0xDEDEDE;
inline constexpr quint32 kPopupGrey = 0x7F7F7F;
inline constexpr quint32 kPopupGreyPressed = 0x6E6E6E;
// The driving route on a map: its fill and its line, the line a little see-through.
inline constexpr quint32 kRouteFill = 0x00FFFF;
inline constexpr quint32 kRouteStroke = 0x0000FF;
inline constexpr qreal kRouteStrokeAlpha = 0.7;

// What the painting code draws them as.
// The ring around what the keyboard has reached: dark outside, white inside, so that it shows on
// the red buttons and on white alike.
inline constexpr quint32 kFocusRingOuter = kNearBlack;
inline constexpr quint32 kFocusRingInner = kWhite;
inline constexpr int kFocusRingWidth = 2;
inline constexpr int kFocusRingRadius = 5;
// The ring round the user's picture on the drawer's dark panel.
inline constexpr quint32 kPictureRing = kWhite;
// The shade behind a popup: black, darker towards the edges.
inline constexpr quint32 kBackdrop = kBlack;
inline constexpr qreal kBackdropEdgeAlpha = 0.75;
// The rank page's shade behind its animation.
inline constexpr qreal kDimmingAlpha = 0.6;
// A control that cannot be used until the user has done something first is drawn faded.
inline constexpr qreal kWaitingControlAlpha = 0.4;

// --- Type sizes, in pixels -----------------------------------------------------------------

inline constexpr int kTinyFontPixels = 11;
inline constexpr int kSmallFontPixels = 12;
inline constexpr int kFootnoteFontPixels = 13;
inline constexpr int kBodyFontPixels = 14;
inline constexpr int kCalloutFontPixels = 15;
inline constexpr int kHeadlineFontPixels = 16;
inline constexpr int kTitleFontPixels = 17;
inline constexpr int kLargeFontPixels = 18;
inline constexpr int kGlyphFontPixels = 22;
inline constexpr int kDisplayFontPixels = 72;

// --- Sizes, in pixels ----------------------------------------------------------------------
// The screens are laid out for the phone's screen (ScreenSize) below the platform's title bar
// (PhoneLook::kBarHeight); these are the sizes that recur on them. A position met once stays
// where it is drawn.

// The least height of what a finger taps: buttons, fields in a row.
inline constexpr int kTouchTarget = 44;
// A text field of the account forms.
inline constexpr int kFieldHeight = 40;
// A row of a menu or a list: the personal pages' tables, the place rows, the feedback kind.
inline constexpr int kRowHeight = 50;
// The corners of buttons, fields and cards.
inline constexpr int kCornerRadius = 4;

// Rows, cells and bars keep their content this far from the screen's sides, and a row a little
// from its top and bottom; a bar around a full-width button keeps a little more.
inline constexpr int kRowInset = 12;
inline constexpr QMargins kRowMargins{kRowInset, 6, kRowInset, 6};
inline constexpr QMargins kButtonBarMargins{kRowInset, 8, kRowInset, 8};
// Text and buttons placed on a page or a popup keep this far from its sides.
inline constexpr int kContentInset = 15;
// The account forms, and the buttons below the personal pages' tables: this far from the
// screen's sides, as wide as the rest.
inline constexpr int kFormMargin = 20;
inline constexpr int kFormWidth = ScreenSize::kWidth - 2 * kFormMargin;

// The date panel every screen that asks for a date opens.
inline constexpr QSize kDatePanelSize{300, 249};
// The date panel and the renaming popup: their parts keep this far from the panel's sides, and
// the two buttons along its bottom this far apart.
inline constexpr int kPanelMargin = 8;
inline constexpr int kPanelButtonGap = 10;
// A popup's cancel and confirm side by side, each this wide.
inline constexpr int kPopupButtonWidth = 115;

// Parts the sheet draws round, half their height: the white pill behind the profile's stars and
// a driver's picture in the driver chooser (the rank page's button is a touch target high).
inline constexpr int kStarPillHeight = 26;
inline constexpr int kDriverPictureSize = 50;

// --- The names the style sheet writes them by ----------------------------------------------

struct SheetColour
{
    const char *name;
    quint32 rgb;
    qreal alpha = 1.0;
};
inline constexpr SheetColour kSheetColours[] = {
    {"brandRed", kBrandRed},
    {"brandRedPressed", kBrandRedPressed},
    {"brandRedTint", kBrandRedTint},
    {"white", kWhite},
    {"black", kBlack},
    {"text", kText},
    {"darkText", kDarkText},
    {"secondaryText", kSecondaryText},
    {"tertiaryText", kTertiaryText},
    {"quietText", kQuietText},
    {"faintText", kFaintText},
    {"muted", kMuted},
    {"disabledButton", kDisabledButton},
    {"hairline", kHairline},
    {"formBackground", kFormBackground},
    {"groupedBackground", kGroupedBackground},
    {"pressedRow", kPressedRow},
    {"fieldBorder", kFieldBorder},
    {"separator", kSeparator},
    {"chevron", kChevron},
    {"barBackground", kBarBackground},
    {"gold", kGold},
    {"goldPressed", kGoldPressed},
    {"rankRed", kRankRed},
    {"dimming", kNearBlack, kDimmingAlpha},
    {"placeRowText", kPlaceRowText},
    {"placeName", kPlaceName},
    {"placeAddress", kPlaceAddress},
    {"placeLine", kPlaceLine},
    {"searchBar", kSearchBar},
    {"nameFrame", kNameFrame},
    {"popupGrey", kPopupGrey},
    {"popupGreyPressed", kPopupGreyPressed},
};

struct SheetSize
{
    const char *name;
    int pixels;
};
inline constexpr SheetSize kSheetSizes[] = {
    {"tiny", kTinyFontPixels},
    {"small", kSmallFontPixels},
    {"footnote", kFootnoteFontPixels},
    {"body", kBodyFontPixels},
    {"callout", kCalloutFontPixels},
    {"headline", kHeadlineFontPixels},
    {"title", kTitleFontPixels},
    {"large", kLargeFontPixels},
    {"glyph", kGlyphFontPixels},
    {"display", kDisplayFontPixels},
    {"cornerRadius", kCornerRadius},
    {"rankButtonRadius", kTouchTarget / 2},
    {"starPillRadius", kStarPillHeight / 2},
    {"driverPictureRadius", kDriverPictureSize / 2},
};

inline QColor color(quint32 rgb, qreal alpha = 1.0)
{
    return Color::fromRGB(rgb, alpha);
}
inline QColor brand()
{
    return color(kBrandRed);
}
// "#RRGGBB", for style sheets.
inline QString css(quint32 rgb)
{
    return Color::css(rgb);
}

} // namespace AppStyle

#pragma once

#include "platform/ui/Color.h"

#include <QColor>

// The phone's own look in one place: the colours, type sizes and recurring sizes its controls
// are drawn in whatever application runs on them, each value written once. Painting code and
// layouts read them here; the controls' style sheet (PhoneSheet) is built from them. Colours
// are 0xRRGGBB numbers (Color::fromRGB). An application's look is its own (its style code).
namespace PhoneLook {

// --- Colours -------------------------------------------------------------------------------

inline constexpr quint32 kWhite = 0xFFFFFF;
inline constexpr quint32 kBlack = 0x000000;
// The system tint: bar items, dialog buttons, the wheel turned by the keyboard.
inline constexpr quint32 kTint = 0x007AFF;
// What destroys: a delete button, a destructive action.
inline constexpr quint32 kDestructive = 0xFF3B30;
inline constexpr quint32 kBarBackground = 0xF7F7F7;
inline constexpr quint32 kBarLine = 0xB2B2B2;
// Cell separators, text field frames, the wheel's band lines.
inline constexpr quint32 kSeparator = 0xC8C7CC;
inline constexpr quint32 kChevron = 0xC7C7CC;
// Secondary labels: a focused field's frame, the wheel's rows away from the band.
inline constexpr quint32 kSecondaryLabel = 0x8E8E93;
inline constexpr quint32 kSelectedCell = 0xD9D9D9;
inline constexpr quint32 kGroupedBackground = 0xEFEFF4;
inline constexpr quint32 kPickerBand = 0xF2F2F7;
inline constexpr quint32 kDialogHairline = 0xDBDBDB;
inline constexpr quint32 kDialogPressed = 0xE5E5E5;
inline constexpr quint32 kSheetTitle = 0x8F8F8F;
inline constexpr quint32 kRefreshText = 0x666666;
inline constexpr quint32 kSpinnerGrey = 0x808080;

// A toast or loading box: solid, so nothing behind it ever shows through its white text.
inline constexpr quint32 kHudBox = 0x333333;
inline constexpr quint32 kHudText = kWhite;

// The map: land and water; roads by class, the smaller the lighter; the names of districts, roads
// and places; a place's dot ringed in white, blue for a metro station; the user's blue dot with
// its faint circle of accuracy; the red pin; a route unless its overlay gives another colour; the
// bubble of a chosen marker.
inline constexpr quint32 kMapLand = 0xF2EFE9;
inline constexpr quint32 kMapWater = 0xAAD3DF;
inline constexpr quint32 kMapExpressway = 0xF4A83C;
inline constexpr quint32 kMapArterial = 0xFFE08A;
inline constexpr quint32 kMapStreet = kWhite;
inline constexpr quint32 kMapDistrictName = 0x8A7F8E;
inline constexpr quint32 kMapRoadName = 0x555555;
inline constexpr quint32 kMapPlace = 0xD96B3A;
inline constexpr quint32 kMapPlaceName = 0x4A3B30;
inline constexpr quint32 kMapStation = 0x1E6FD9;
inline constexpr quint32 kMapStationName = 0x1E4F99;
inline constexpr quint32 kMapPlaceRing = kWhite;
inline constexpr quint32 kMapNoDataText = 0x888888;
inline constexpr quint32 kMapUserLocation = 0x3A8BF0;
inline constexpr qreal kMapAccuracyAlpha = 48 / 255.0;
inline constexpr quint32 kMapUserLocationRing = kWhite;
inline constexpr quint32 kPinRed = 0xE83537;
inline constexpr quint32 kPinEdge = 0xB01F22;
inline constexpr quint32 kPinHead = kWhite;
inline constexpr quint32 kMapRoute = 0x0000FF;
inline constexpr quint32 kCalloutText = 0x333333;
inline constexpr quint32 kCalloutBorder = 0xCCCCCC;

// The black behind a dialog, at this opacity.
inline constexpr qreal kDialogBackdropAlpha = 0.4;
// The black of a scroll indicator (seen on light and dark screens alike), and the darkest of the
// shadow the centre casts on an open drawer.
inline constexpr qreal kScrollIndicatorAlpha = 0.35;
inline constexpr qreal kDrawerShadowAlpha = 0.35;
// A bar item that cannot be used shows its tint at this opacity, out of 255.
inline constexpr int kDisabledItemAlpha = 100;

// --- Type sizes, in pixels -----------------------------------------------------------------

inline constexpr int kBarTitleFontPixels = 17;
inline constexpr int kBarItemFontPixels = 16;
inline constexpr int kAlertTitleFontPixels = 17;
inline constexpr int kAlertMessageFontPixels = 13;
inline constexpr int kDialogButtonFontPixels = 17;
inline constexpr int kSheetTitleFontPixels = 13;
inline constexpr int kFieldFontPixels = 15;
inline constexpr int kRefreshFontPixels = 14;
inline constexpr int kDeleteFontPixels = 15;
inline constexpr int kHudFontPixels = 16;
inline constexpr int kPickerFontPixels = 18;
inline constexpr int kMapLabelFontPixels = 11;
inline constexpr int kMapDistrictFontPixels = 13;

// --- Sizes -------------------------------------------------------------------------------

// The least square a finger hits reliably: a bar item however small its image or title.
inline constexpr int kTouchTarget = 44;
// The navigation bar and the toolbar: their height, the room between their edges and their
// items, the widest an item grows with its title and the largest its image is shown.
inline constexpr int kBarHeight = 44;
inline constexpr int kBarMargin = 8;
inline constexpr int kBarItemMaxWidth = 100;
inline constexpr int kBarItemImageSize = 30;

// An alert: its width, its rounded corners, the room above its title, between its texts and
// below them, and the texts kept in from its sides.
inline constexpr int kAlertWidth = 270;
inline constexpr int kAlertCornerRadius = 8;
inline constexpr int kAlertTopPadding = 18;
inline constexpr int kAlertTextSpacing = 6;
inline constexpr int kAlertTextBottomPadding = 12;
inline constexpr int kAlertTextInset = 16;
// A button of an alert or an action sheet, and the title row of a sheet.
inline constexpr int kDialogButtonHeight = 44;
// An action sheet's room around its buttons and before its cancel button.
inline constexpr int kSheetMargin = 8;
// A table's row unless its delegate says otherwise; a cell's margin from its sides, the room a
// disclosure chevron takes on the right.
inline constexpr int kRowHeight = 44;
inline constexpr int kCellMargin = 15;
inline constexpr int kCellAccessoryWidth = 30;
// The delete button a row shows when swiped.
inline constexpr int kDeleteButtonWidth = 74;
// Pull-to-refresh above a table (also how far the content is pulled to start it) and
// load-more below it.
inline constexpr int kRefreshHeight = 60;
inline constexpr int kLoadMoreHeight = 60;
// A picker wheel's row (the phone's touch-row height) and its text kept in from the sides.
inline constexpr int kPickerRowHeight = 44;
inline constexpr int kPickerTextInset = 4;
// A scroll indicator: the strip it takes along the edge, the thickness of its knob and the
// shortest the knob gets.
inline constexpr int kScrollIndicatorExtent = 6;
inline constexpr int kScrollIndicatorThickness = 3;
inline constexpr int kScrollIndicatorMinLength = 36;
// The shadow the centre casts on the open drawer.
inline constexpr int kDrawerShadowWidth = 8;
// A chosen marker's bubble on the map: the widest it grows, its corners, the room above and
// below its text and on its sides.
inline constexpr int kCalloutMaxWidth = 240;
inline constexpr int kCalloutCornerRadius = 4;
inline constexpr int kCalloutPadding = 4;
inline constexpr int kCalloutTextInset = 6;
// A toast or loading box: the room around and between its spinner or icon and its text, its
// spinner, the least it measures either way (but for a box of text alone) and its corners.
inline constexpr int kHudPadding = 20;
inline constexpr int kHudSpacing = 8;
inline constexpr int kHudSpinnerSize = 37;
inline constexpr int kHudMinimumSize = 100;
inline constexpr int kHudCornerRadius = 10;
// A text field's rounded frame, and its text and cursor kept in from the frame's sides, so the
// cursor never sits on the first character.
inline constexpr int kFieldCornerRadius = 5;
inline constexpr int kFieldTextInset = 8;

// --- How they are drawn -------------------------------------------------------------------

// A metro line on the map, faint: its own colour mixed into the land's, and opaque, since
// see-through strokes cost many times more to draw.
inline QColor metroLine(const QColor &line)
{
    constexpr float kShare = 0.35f;
    const QColor land = Color::fromRGB(kMapLand);
    return QColor::fromRgbF(kShare * line.redF() + (1 - kShare) * land.redF(),
                            kShare * line.greenF() + (1 - kShare) * land.greenF(),
                            kShare * line.blueF() + (1 - kShare) * land.blueF());
}

} // namespace PhoneLook

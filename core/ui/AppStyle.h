#pragma once

#include "platform/ui/Color.h"

#include <QColor>
#include <QString>

// The application's look in one place, as a widget toolkit's theme would hold it: the brand
// colours and the type sizes the screens use. Colours are 0xRRGGBB numbers.
namespace AppStyle {

// The company's red: navigation bars, primary buttons, links.
inline constexpr quint32 kBrandRed = 0xE83537;
// The brand red under a finger.
inline constexpr quint32 kBrandRedPressed = 0xB8292B;
// Secondary text and quiet links.
inline constexpr quint32 kSecondaryText = 0x666666;
// A button that backs out (cancel beside a confirm).
inline constexpr quint32 kMutedButton = 0xAAAAAA;
// The ring around what the keyboard has reached: dark outside, white inside, so that it shows on
// the red buttons and on white alike.
inline constexpr quint32 kFocusRingOuter = 0x1A1A1A;
inline constexpr quint32 kFocusRingInner = 0xFFFFFF;
inline constexpr int kFocusRingWidth = 2;
inline constexpr int kFocusRingRadius = 5;

// A control that cannot be used until the user has done something first is drawn faded.
inline constexpr qreal kWaitingControlAlpha = 0.4;
// The ring round the user's picture on the drawer's dark panel.
inline constexpr quint32 kPictureRing = 0xFFFFFF;
// The grey behind the white rows of a form.
inline constexpr quint32 kFormBackground = 0xF5F5F5;

// Type sizes in pixels.
inline constexpr int kSmallFontPixels = 12;
inline constexpr int kCaptionButtonFontPixels = 15;
inline constexpr int kButtonFontPixels = 16;
inline constexpr int kLargeButtonFontPixels = 18;

inline QColor color(quint32 rgb)
{
    return Color::fromRGB(rgb);
}
inline QColor brand()
{
    return color(kBrandRed);
}
// "#RRGGBB", for style sheets.
inline QString css(quint32 rgb)
{
    return color(rgb).name(QColor::HexRgb).toUpper();
}

} // namespace AppStyle

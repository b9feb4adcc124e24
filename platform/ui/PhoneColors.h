#pragma once

#include <QtGlobal>

// The phone's own colours, the ones its controls are drawn in whatever application runs on
// them; 0xRRGGBB numbers (Color::fromRGB). An application's look is its own (its style code).
namespace PhoneColors {

enum : quint32 {
    kWhite = 0xFFFFFF,
    kBlack = 0x000000,
    // The system tint: bar items, dialog buttons, the wheel turned by the keyboard.
    kTint = 0x007AFF,
    // What destroys: a delete button, a destructive action.
    kDestructive = 0xFF3B30,
    kBarBackground = 0xF7F7F7,
    kBarLine = 0xB2B2B2,
    // Cell separators, text field frames, the wheel's band lines.
    kSeparator = 0xC8C7CC,
    kChevron = 0xC7C7CC,
    // Secondary labels: a focused field's frame, the wheel's rows away from the band.
    kSecondaryLabel = 0x8E8E93,
    kSelectedCell = 0xD9D9D9,
    kGroupedBackground = 0xEFEFF4,
    kPickerBand = 0xF2F2F7,
    kDialogHairline = 0xDBDBDB,
    kDialogPressed = 0xE5E5E5,
    kSheetTitle = 0x8F8F8F,
    kRefreshText = 0x666666,
    kSpinnerGrey = 0x808080,
};

// The black behind a dialog, at this opacity.
inline constexpr qreal kDialogBackdropAlpha = 0.4;

} // namespace PhoneColors

#pragma once

#include <QColor>
#include <QString>

// Colours are written as 0xRRGGBB numbers throughout the screens.
namespace Color {
inline QColor fromRGB(quint32 rgb, qreal alpha = 1.0)
{
    QColor c(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
    c.setAlphaF(float(alpha));
    return c;
}
// "#RRGGBB", for style sheets.
inline QString css(quint32 rgb)
{
    return fromRGB(rgb).name(QColor::HexRgb).toUpper();
}
} // namespace Color

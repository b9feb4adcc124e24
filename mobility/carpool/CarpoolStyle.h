#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The look the carpool screens share: touch-sized buttons, the red action button, captions.
namespace CarpoolStyle {
constexpr int kTouchHeight = 44;
// The dark grey of a button that no longer reacts.
inline const QString kDisabledGrey = QStringLiteral("#555555");

QPushButton *redButton(const QString &title, QWidget *parent);
QPushButton *plainButton(const QString &title, QWidget *parent);
// A seat-range button, with the brand-red border when chosen.
QString filterButtonStyle(bool selected);
QLabel *captionLabel(const QString &text, QWidget *parent);
} // namespace CarpoolStyle

#pragma once

#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

// The look of the account screens' forms: text fields with a light frame and the red buttons.
namespace FormStyle {

inline constexpr int kFieldHeight = 40;
inline constexpr int kButtonHeight = 44;

QLineEdit *textField(const QString &placeholder, QWidget *parent);
// The style sheet of a filled red button with white text of fontPixels.
QString primaryButtonStyle(int fontPixels);
// A filled red button (the commit buttons and the code buttons), 15-pixel text.
QPushButton *primaryButton(const QString &title, QWidget *parent);

} // namespace FormStyle

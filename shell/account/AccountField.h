#pragma once

#include <QString>

class QLineEdit;
class QPushButton;
class QRect;
class QWidget;

// The framed text field of the account forms (and of the password prompt), with its hint.
namespace AccountField {

QLineEdit *make(const QString &placeholder, QWidget *parent);

// The code field and the button that asks for a code, side by side in one row of the form: a
// field's height each, so their frames and their text line up.
void placeCodeRow(QLineEdit *field, QPushButton *button, const QRect &row);

} // namespace AccountField

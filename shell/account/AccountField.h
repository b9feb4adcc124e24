#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The framed text field of the account forms (and of the password prompt), with its hint.
namespace AccountField {

QLineEdit *make(const QString &placeholder, QWidget *parent);

} // namespace AccountField

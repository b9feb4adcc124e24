#pragma once

#include <QList>

class QAbstractButton;
class QWidget;

// A form's desktop keys, as the phone's keyboard works it. Return in a one-line field moves to
// the next field that takes focus, as the keyboard's "Next" key does; in the last one it presses
// the form's main button, as "Go" does, so the button's own checks run. A multi-line text keeps
// Return for a new line and Tab for leaving it; Ctrl+Return there does what Return does in a
// one-line field.
namespace FormKeys {

// `fields` in their order on screen; the keys live as long as `mainButton`.
void attach(const QList<QWidget *> &fields, QAbstractButton *mainButton);
// Tab walks `widgets` in this order: for forms whose widgets are not made in the order they
// are seen, top to bottom and left to right.
void setTabOrder(const QList<QWidget *> &widgets);

} // namespace FormKeys

#pragma once

#include "core/ui/StyleRole.h"

#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The small widgets the place-selection view's rows and popups are made of.
namespace SelectMapWidgets {

QLabel *makeLabel(QWidget *parent, const QRect &frame, StyleRole::TextSize size, StyleRole::Role role);
QLabel *makeImage(QWidget *parent, const QString &name, const QRect &frame);
// A filled strip (separators, the search bar).
QWidget *makeLine(QWidget *parent, const QRect &frame, StyleRole::Role role);
QLineEdit *makeField(QWidget *parent);
QPushButton *makeButton(QWidget *parent, const QString &title, StyleRole::Role role);

} // namespace SelectMapWidgets

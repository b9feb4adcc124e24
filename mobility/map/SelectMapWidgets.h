#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The small widgets the place-selection view's rows and popups are made of.
namespace SelectMapWidgets {

QLabel *makeLabel(QWidget *parent, const QRect &frame, int pixelSize, quint32 rgb);
QLabel *makeImage(QWidget *parent, const QString &name, const QRect &frame);
// A filled strip (separators, the search bar); a style sheet, so cells' own styles leave it be.
QWidget *makeLine(QWidget *parent, const QRect &frame, quint32 rgb);
QLineEdit *makeField(QWidget *parent, int pixelSize = 15);
QPushButton *makeButton(QWidget *parent, const QString &title, quint32 rgb);

} // namespace SelectMapWidgets

#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

class QWidget;

// The text a widget paints, read from its drawing rather than its pixels: each line as the
// characters drawn along one baseline, in the colour it is drawn in, with the box its font
// gives that line (from the baseline's start to the end of its last character, ascent above
// the baseline and descent below), in the widget's coordinates, top to bottom.
namespace PaintedText {

struct Line
{
    QString text;
    QRectF box;
    QColor colour;
};

QList<Line> of(QWidget *widget);

} // namespace PaintedText

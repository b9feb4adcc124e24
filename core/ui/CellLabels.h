#pragma once

#include <QSize>
#include <QString>
#include <Qt>

class QLabel;
class QWidget;

// The labels list cells are built from: styled text, and a named picture at a fixed size.
namespace CellLabels {

QLabel *text(QWidget *parent, const QString &style, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
QLabel *image(QWidget *parent, const QString &name, QSize size);

} // namespace CellLabels

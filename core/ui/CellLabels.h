#pragma once

#include "core/ui/StyleRole.h"

#include <QSize>
#include <QString>
#include <Qt>

class QLabel;
class QWidget;

// The labels list cells are built from: text in a role of the look, and a named picture at a
// fixed size.
namespace CellLabels {

QLabel *text(QWidget *parent, StyleRole::Role role, StyleRole::TextSize size,
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
QLabel *image(QWidget *parent, const QString &name, QSize size);

} // namespace CellLabels

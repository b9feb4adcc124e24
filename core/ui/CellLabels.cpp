/*
 * Makes the QLabels that cells are built from, each owned by the given parent.
 */
#include "core/ui/CellLabels.h"

#include "platform/ui/Images.h"

#include <QLabel>

namespace CellLabels {

QLabel *text(QWidget *parent, StyleRole::Role role, StyleRole::TextSize size, Qt::Alignment alignment)
{
    auto *label = new QLabel(parent);
    StyleRole::set(label, role, size);
    label->setAlignment(alignment);
    return label;
}

QLabel *image(QWidget *parent, const QString &name, QSize size)
{
    auto *label = new QLabel(parent);
    // The picture is fitted inside size keeping its proportions, while the label itself takes
    // exactly that size.
    label->setPixmap(Images::named(name).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    label->setFixedSize(size);
    return label;
}

} // namespace CellLabels

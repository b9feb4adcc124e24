#include "mobility/map/TapRowView.h"

#include <QMouseEvent>

void TapRowView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void TapRowView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
}

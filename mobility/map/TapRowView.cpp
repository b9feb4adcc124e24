#include "mobility/map/TapRowView.h"

#include <QKeyEvent>
#include <QMouseEvent>

TapRowView::TapRowView(QWidget *parent) : QWidget(parent)
{
    // A tap on the row leaves the focus where it was, as on the phone.
    setFocusPolicy(Qt::TabFocus);
}

void TapRowView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void TapRowView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
}

void TapRowView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && !event->isAutoRepeat()) {
        emit tapped();
        return;
    }
    QWidget::keyPressEvent(event);
}

#include "core/ui/TTPopupView.h"

#include <QPainter>
#include <QRadialGradient>

TTPopupView::TTPopupView(QWidget *parent) : QWidget(parent) {}

void TTPopupView::setAlpha(qreal alpha)
{
    m_alpha = qBound(0.0, alpha, 1.0);
    update();
}

void TTPopupView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(m_alpha);
    painter.fillRect(rect(), Qt::black);
    QRadialGradient gradient(QRectF(rect()).center(), qMin(width(), height()));
    gradient.setColorAt(0, QColor(0, 0, 0, 0));
    gradient.setColorAt(1, QColor(0, 0, 0, 191));
    gradient.setSpread(QGradient::PadSpread);
    painter.fillRect(rect(), gradient);
}

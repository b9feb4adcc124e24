/*
 * Paints the popup backdrop: a flat fill, then a radial gradient over it, both at the view's
 * alpha, which setAlpha keeps within 0 to 1 and repaints on.
 */
#include "core/ui/TTPopupView.h"

#include "core/ui/AppStyle.h"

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
    painter.fillRect(rect(), AppStyle::color(AppStyle::kBackdrop));
    // The radius is the shorter side; PadSpread holds the edge colour beyond it.
    QRadialGradient gradient(QRectF(rect()).center(), qMin(width(), height()));
    gradient.setColorAt(0, AppStyle::color(AppStyle::kBackdrop, 0));
    gradient.setColorAt(1, AppStyle::color(AppStyle::kBackdrop, AppStyle::kBackdropEdgeAlpha));
    gradient.setSpread(QGradient::PadSpread);
    painter.fillRect(rect(), gradient);
}

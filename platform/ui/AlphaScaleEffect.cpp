#include "platform/ui/AlphaScaleEffect.h"

#include <QPainter>

void AlphaScaleEffect::setOpacity(qreal opacity)
{
    m_opacity = qBound(0.0, opacity, 1.0);
    update();
}

void AlphaScaleEffect::setScale(qreal scale)
{
    m_scale = scale;
    updateBoundingRect();
    update();
}

void AlphaScaleEffect::setTranslateX(qreal translateX)
{
    m_translateX = translateX;
    updateBoundingRect();
    update();
}

QRectF AlphaScaleEffect::boundingRectFor(const QRectF &rect) const
{
    const qreal s = qMax<qreal>(1.0, qAbs(m_scale));
    const QPointF c = rect.center();
    return QRectF(c.x() - rect.width() * s / 2 + m_translateX, c.y() - rect.height() * s / 2, rect.width() * s,
                  rect.height() * s);
}

void AlphaScaleEffect::draw(QPainter *painter)
{
    if (m_opacity <= 0.0)
        return;
    // Always from a picture of the widget: drawing the live widget here would open a second
    // painter on the window whenever a child of the widget animates with an effect of its own,
    // and that child would not be drawn at all.
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    painter->save();
    painter->setOpacity(painter->opacity() * m_opacity);
    painter->translate(m_translateX, 0);
    if (!qFuzzyCompare(m_scale, 1.0)) {
        const QPointF c = QRectF(offset, pixmap.deviceIndependentSize()).center();
        painter->translate(c);
        painter->scale(m_scale, m_scale);
        painter->translate(-c);
    }
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

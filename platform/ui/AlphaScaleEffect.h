#pragma once

#include <QGraphicsEffect>

// Draws a widget with an opacity, a scale about its centre and a sideways shift, the way a
// phone view has an alpha and a transform; the widget keeps its real geometry and its input
// while drawn scaled or shifted.
class AlphaScaleEffect : public QGraphicsEffect
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(qreal scale READ scale WRITE setScale)
    Q_PROPERTY(qreal translateX READ translateX WRITE setTranslateX)
public:
    explicit AlphaScaleEffect(QObject *parent = nullptr) : QGraphicsEffect(parent) {}

    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);
    // Uniform, about the centre.
    qreal scale() const { return m_scale; }
    void setScale(qreal scale);
    // Pixels to the right (negative: to the left) of where the widget is.
    qreal translateX() const { return m_translateX; }
    void setTranslateX(qreal translateX);

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    qreal m_opacity = 1.0;
    qreal m_scale = 1.0;
    qreal m_translateX = 0.0;
};

/*
 * Paints an annotation's image over the widget, sizes the widget to the image's size in points,
 * and emits tapped when a press is released inside it. The pin subclass draws its own pixmap.
 */
#include "platform/map/AnnotationView.h"

#include "platform/ui/Color.h"
#include "platform/ui/PhoneLook.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

AnnotationView::AnnotationView(const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent), m_reuseIdentifier(reuseIdentifier)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The default size until an image is set.
    resize(22, 22);
}

void AnnotationView::setImage(const QPixmap &image)
{
    m_image = image;
    // The size is in points, not pixels: the 44×64-pixel pin pixmap at ratio 2 gives a 22×32
    // widget. A null image keeps the current size.
    if (!image.isNull())
        resize((QSizeF(image.size()) / image.devicePixelRatio()).toSize());
    update();
}

void AnnotationView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_image);
}

void AnnotationView::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press keeps it from passing to the map beneath and makes the release come back
    // to this view.
    event->accept();
}

void AnnotationView::mouseReleaseEvent(QMouseEvent *event)
{
    // A release after dragging off the view emits nothing.
    if (rect().contains(event->position().toPoint()))
        emit tapped(this);
    event->accept();
}

PinAnnotationView::PinAnnotationView(const QString &reuseIdentifier, QWidget *parent)
    : AnnotationView(reuseIdentifier, parent)
{
    // Drawn at ratio 2 whatever the screen, so the pin stays sharp on high-density displays.
    const qreal dpr = 2.0;
    QPixmap pin(QSize(22, 32) * dpr);
    pin.setDevicePixelRatio(dpr);
    pin.fill(Qt::transparent);
    QPainter painter(&pin);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The outline runs from the tip at the bottom, up the left side, clockwise over the top half
    // of the 20-point circle, and down the right side back to the tip.
    path.moveTo(11, 31);
    path.cubicTo(4, 20, 1, 16, 1, 11);
    path.arcTo(QRectF(1, 1, 20, 20), 180, -180);
    path.cubicTo(21, 16, 18, 20, 11, 31);
    painter.setPen(QPen(Color::fromRGB(PhoneLook::kPinEdge), 1));
    painter.setBrush(Color::fromRGB(PhoneLook::kPinRed));
    painter.drawPath(path);
    painter.setBrush(Color::fromRGB(PhoneLook::kPinHead));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(11, 11), 4, 4);
    painter.end();
    // The widget becomes 22×32 points. The offset of -16 below is half that height, so
    // frameAroundPoint puts the bottom edge, where the tip lies, on the point.
    setImage(pin);
    // The pin's tip, not its middle, marks the point.
    setCenterOffset(QPointF(0, -16));
}

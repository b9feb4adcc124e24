/*
 * Turns one view into another on a temporary FlipView that covers the host. The constructor takes
 * pictures of both views. flip animates fromScaleX from 1 to 0, then toScaleX from 0 to 1, and
 * paintEvent draws whichever side is active, squeezed horizontally about its middle line. After
 * the second half the view hides and is deleted later. done runs once, whether the turn is
 * skipped, cut short by the view's deletion, or completed.
 */
#include "platform/ui/FlipView.h"

#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

#include <QPainter>
#include <QPointer>

// With no from view, the first scale starts at 0, so painting goes straight to the second side.
FlipView::FlipView(QWidget *from, QWidget *to, QWidget *host)
    : QWidget(host), m_from(pictureOf(from, host)), m_to(pictureOf(to, host)), m_fromScaleX(from ? 1.0 : 0.0)
{
    // It paints every pixel, so what lies under it is not drawn while it turns.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(host->rect());
    show();
    raise();
    View::raiseTopLayers(host);
}

void FlipView::flip(QWidget *from, QWidget *to, QWidget *host, double halfSeconds, std::function<void()> done)
{
    // Without a host, or when animations take no time, no view is created and done runs at once.
    if (!host || Animation::scaledMs(halfSeconds) <= 0) {
        done();
        return;
    }
    auto *view = new FlipView(from, to, host);
    QPointer<FlipView> guard(view);
    auto second = [guard, halfSeconds, done] {
        // If the flip view is already gone, done still runs so the caller is not left waiting.
        if (!guard) {
            done();
            return;
        }
        auto *anim = new ViewAnimation(guard, halfSeconds, QEasingCurve::OutQuad);
        anim->animate(guard, "toScaleX", 0.0, 1.0);
        anim->start([guard, done] {
            // The animation that calls this belongs to the flip view: it goes afterwards.
            if (guard) {
                guard->hide();
                guard->deleteLater();
            }
            done();
        });
    };
    // With no from view, the first half is skipped.
    if (!from) {
        second();
        return;
    }
    auto *anim = new ViewAnimation(view, halfSeconds, QEasingCurve::InQuad);
    anim->animate(view, "fromScaleX", 1.0, 0.0);
    anim->start(second);
}

FlipView::Side FlipView::pictureOf(QWidget *view, QWidget *host)
{
    if (!view)
        return {};
    // The frame is in host coordinates. These are also the flip view's own coordinates, since it
    // covers the host from its origin.
    return {view->grab(), QRect(view->mapTo(host, QPoint(0, 0)), view->size())};
}

void FlipView::setFromScaleX(qreal scaleX)
{
    m_fromScaleX = scaleX;
    update();
}

void FlipView::setToScaleX(qreal scaleX)
{
    m_toScaleX = scaleX;
    update();
}

void FlipView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The window background is filled first because the widget is marked as painting every pixel.
    painter.fillRect(rect(), palette().window());
    const bool first = m_fromScaleX > 0.0;
    const Side &side = first ? m_from : m_to;
    const qreal scaleX = first ? m_fromScaleX : m_toScaleX;
    if (side.picture.isNull() || scaleX <= 0.0)
        return;
    const qreal width = side.frame.width() * scaleX;
    // For example, a frame at x 0 and width 400 at scale 0.25 becomes 100 wide at x 150, so it
    // stays centred.
    const QRectF squeezed(side.frame.x() + (side.frame.width() - width) / 2.0, side.frame.y(), width,
                          side.frame.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(squeezed, side.picture, QRectF(side.picture.rect()));
}

/*
 * Draws a label's pixmap clipped to a centred circle, scaled to cover it, with an optional ring on
 * top. showUser picks a cartoon placeholder from the user's sex and loads the head picture over it
 * through RemoteImage.
 */
#include "core/ui/RoundPicture.h"

#include "core/util/NumericText.h"
#include "platform/ui/Images.h"
#include "platform/ui/RemoteImage.h"

#include <QPainter>
#include <QPainterPath>

RoundPicture::RoundPicture(QWidget *parent) : QLabel(parent) {}

QPixmap RoundPicture::placeholder(const McUserModel &user, Placeholder rule)
{
    const int sex = NumericText::intValue(user.sex);
    // For a sex of "2", ManOnlyForOne gives the woman and WomanOnlyForZero gives the man.
    const bool man = rule == Placeholder::ManOnlyForOne ? sex == 1 : sex != 0;
    return Images::named(man ? QStringLiteral("katong_man_img") : QStringLiteral("katong_woman_img"));
}

void RoundPicture::setRing(int width, const QColor &color)
{
    m_ringWidth = width;
    m_ringColor = color;
    update();
}

void RoundPicture::load(const QString &url, const QPixmap &placeholder)
{
    RemoteImage::setImage(this, QUrl(url), placeholder);
}

void RoundPicture::showUser(const McUserModel &user, Placeholder rule)
{
    load(user.headPicUrl, placeholder(user, rule));
}

void RoundPicture::paintEvent(QPaintEvent *)
{
    // The circle is the largest one that fits, centred: a 60×40 label gives a diameter of 40
    // starting at x = 10.
    const qreal diameter = qMin(width(), height());
    const QRectF circle((width() - diameter) / 2, (height() - diameter) / 2, diameter, diameter);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QPixmap picture = pixmap();
    if (!picture.isNull()) {
        QPainterPath round;
        round.addEllipse(circle);
        painter.setClipPath(round);
        // Scaling keeps the aspect ratio and covers the circle. A 200×100 picture in a circle of
        // 40 becomes 80×40, centred, with 20 cut from each side. The device-independent size keeps
        // high-DPI pictures from drawing oversized.
        const QSizeF cover = picture.deviceIndependentSize().scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawPixmap(QRectF(circle.center() - QPointF(cover.width(), cover.height()) / 2, cover), picture,
                           QRectF(picture.rect()));
        // Clipping is turned off so that the ring is not cut by the same circle.
        painter.setClipping(false);
    }
    if (m_ringWidth > 0) {
        painter.setPen(QPen(m_ringColor, m_ringWidth));
        painter.setBrush(Qt::NoBrush);
        // Half the pen width is inset so that the ring stays inside the circle. A width of 4
        // insets it by 2.
        const qreal inset = m_ringWidth / 2.0;
        painter.drawEllipse(circle.adjusted(inset, inset, -inset, -inset));
    }
}

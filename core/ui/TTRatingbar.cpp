/*
 * Draws a row of star slots, lit or dark by the rating, and maps scores, touches and keys onto
 * that rating. Both star pixmaps are made once in initialization, from the frame the bar has then,
 * and are stretched into each slot when painting. Touches and keys go through setLitStars and then
 * setRating, which repaints, reports the lit count to accessibility when it is active, and emits
 * ratingChanged, but only when the rating really changes.
 */
#include "core/ui/TTRatingbar.h"

#include "core/ui/RatingbarAccessible.h"
#include "core/util/NumericText.h"
#include "platform/ui/Images.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {

// Score points per rating step; together with kMaxRating this caps scores at 120.
constexpr qint64 kScorePerRating = 20;
// The highest rating a touch gives: all five stars lit.
constexpr unsigned kMaxRating = 6;

qreal screenScale()
{
    // Without a primary screen the images are made at scale 1.
    return QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0;
}

} // namespace

TTRatingbar::TTRatingbar(QWidget *parent) : QWidget(parent)
{
    initialization();
}

TTRatingbar::TTRatingbar(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    initialization();
}

void TTRatingbar::initialization()
{
    m_numStarts = 5;
    m_rating = 0;
    setFocusPolicy(Qt::StrongFocus);
    RatingbarAccessible::install();
    // Example: a 150x30 bar at pixel ratio 2 has 30x30 slots, and the images are loaded at 60x60
    // pixels.
    const QSizeF slot(width() / qreal(m_numStarts), height());
    // The stars are drawn at the size of their slot on this screen, so they stay sharp.
    const QSize box = (slot * screenScale()).toSize();
    m_lightImage = scaleImage_toSize(Images::named(QStringLiteral("star_light"), box), slot);
    m_darkImage = scaleImage_toSize(Images::named(QStringLiteral("star_dark"), box), slot);
}

unsigned TTRatingbar::ratingForScore(const QString &score)
{
    // Beyond the highest rating every star is lit already.
    const qint64 value = std::clamp<qint64>(NumericText::intValue(score), 0, kScorePerRating * kMaxRating);
    // Rounds to the nearest step: "75" gives (75 + 10) / 20 = 4, three lit stars; "200" is clamped
    // to 120 and gives 6.
    return unsigned((value + kScorePerRating / 2) / kScorePerRating);
}

std::optional<unsigned> TTRatingbar::scoreForRating(unsigned rating)
{
    // Ratings 0 and 1 light no star; any rating above 6 still sends 120.
    if (rating < 2)
        return std::nullopt;
    return std::min(rating, kMaxRating) * unsigned(kScorePerRating);
}

void TTRatingbar::setRating(unsigned rating)
{
    // An unchanged rating sends no repaint, accessibility event or signal.
    if (rating == m_rating)
        return;
    m_rating = rating;
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, litStars());
        QAccessible::updateAccessibility(&changed);
    }
    emit ratingChanged(rating);
}

int TTRatingbar::litStars() const
{
    return m_rating < 2 ? 0 : int(std::min<unsigned>(m_rating - 1, unsigned(m_numStarts)));
}

void TTRatingbar::setLitStars(int lit)
{
    // Lit 0 gives rating 1, not 0; a count outside 0 to m_numStarts is clamped first.
    setRating(unsigned(std::clamp(lit, 0, m_numStarts)) + 1);
}

void TTRatingbar::setNumStarts(int numStarts)
{
    m_numStarts = numStarts;
    update();
}

void TTRatingbar::drawRect(QPainter &painter, const QRectF &rect)
{
    for (int i = 0; i < m_numStarts; ++i) {
        const qreal slot = rect.width() / m_numStarts;
        drawStart_position(painter, i, QRectF(i * slot, 0, slot, rect.height()));
    }
}

void TTRatingbar::drawStart_position(QPainter &painter, int index, const QRectF &rect)
{
    const QPixmap &image = index < litStars() ? m_lightImage : m_darkImage;
    painter.drawPixmap(rect, image, QRectF(QPointF(0, 0), QSizeF(image.size())));
}

QPixmap TTRatingbar::scaleImage_toSize(const QPixmap &image, const QSizeF &size)
{
    // A bar made before it has a size keeps the artwork as it is; drawing stretches it.
    if (image.isNull() || size.isEmpty())
        return image;
    const qreal imageWidth = image.width();
    const qreal imageHeight = image.height();
    // Wide images take the full width and tall ones the full height: a 60x40 image in a 30x30 slot
    // becomes 30x20.
    const QSizeF fitted = imageWidth > imageHeight ? QSizeF(size.width(), size.height() / (imageWidth / imageHeight))
                                                   : QSizeF(size.width() / (imageHeight / imageWidth), size.height());
    const qreal scale = screenScale();
    // The pixmap holds fitted times scale pixels but reports the fitted size through its pixel
    // ratio.
    QPixmap out((fitted * scale).toSize());
    out.setDevicePixelRatio(scale);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(QPointF(0, 0), fitted), image, QRectF(image.rect()));
    return out;
}

qreal TTRatingbar::getRelativePosition(qreal x) const
{
    return qMax<qreal>(0, x / width() * m_numStarts);
}

void TTRatingbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawRect(painter, QRectF(rect()));
}

void TTRatingbar::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press keeps it from reaching the parent, so the release comes back to this
    // bar.
    event->accept();
}

void TTRatingbar::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A touch that ends past the right edge is on the last star, not beyond it.
    const qreal stars = qMin(std::ceil(getRelativePosition(event->position().x())), qreal(m_numStarts));
    // Example: on a 150-wide bar, x = 65 is 2.17 stars, rounded up to 3, giving rating 4; x = 0
    // gives rating 1.
    setLitStars(int(stars));
}

void TTRatingbar::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // The arrow keys step one star, clamped by setLitStars; the keys 1 up to the star count light
    // that many stars.
    if (key == Qt::Key_Left)
        setLitStars(litStars() - 1);
    else if (key == Qt::Key_Right)
        setLitStars(litStars() + 1);
    else if (key >= Qt::Key_1 && key < Qt::Key_1 + m_numStarts)
        setLitStars(key - Qt::Key_0);
    else
        QWidget::keyPressEvent(event);
}

#pragma once

#include <QPixmap>
#include <QWidget>

#include <optional>

class QPainter;

// The five-star bar. Its rating is one more than the number of lit stars: 0 and 1 light
// none, 2 lights one, 6 lights all five. A touch sets the rating from where it ends; a touch
// past the right edge counts as the last star, so the rating never goes above 6 by touch.
// Owners that only show a score switch the bar off with setEnabled(false).
class TTRatingbar : public QWidget
{
    Q_OBJECT
public:
    explicit TTRatingbar(QWidget *parent = nullptr);
    // The star images are sized to the frame given here.
    explicit TTRatingbar(const QRect &frame, QWidget *parent = nullptr);

    // The one scale of scores, which the server keeps for drivers and users alike: a rating r
    // travels as r x 20 (one lit star 40, five 120) and a score s shows as the rating
    // (s + 10) / 20, so a score the user sent comes back as the stars they lit. A score that
    // is no number shows no star.
    static unsigned ratingForScore(const QString &score);
    // The score an appraisal sends; none while no star is lit, as there is nothing to send.
    static std::optional<unsigned> scoreForRating(unsigned rating);

    unsigned rating() const { return m_rating; }
    void setRating(unsigned rating);
    // The stars the rating lights: one fewer than the rating, at most all of them.
    int litStars() const;
    void setNumStarts(int numStarts);

    // Draws all stars into the rectangle.
    void drawRect(QPainter &painter, const QRectF &rect);
    void drawStart_position(QPainter &painter, int index, const QRectF &rect);
    // The image fitted into size, keeping its aspect ratio, at the screen's pixel density.
    static QPixmap scaleImage_toSize(const QPixmap &image, const QSizeF &size);
    // The position x in stars from the left edge; never negative.
    qreal getRelativePosition(qreal x) const;

signals:
    // The rating changed, by a touch or by setRating.
    void ratingChanged(unsigned rating);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void initialization();

    unsigned m_rating = 0;
    int m_numStarts = 5;
    QPixmap m_lightImage;
    QPixmap m_darkImage;
};

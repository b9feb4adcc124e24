#pragma once

#include <QPixmap>
#include <QWidget>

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

    // Scores travel as 20 per lit star (20 to 100), so five lit stars are worth 100 and a
    // received score lights its nearest whole number of stars.
    static unsigned ratingForScore(const QString &score);
    // 0 when no star is lit: the server refuses that score.
    static unsigned scoreForRating(unsigned rating);

    unsigned rating() const { return m_rating; }
    void setRating(unsigned rating);
    int numStarts() const { return m_numStarts; }
    void setNumStarts(int numStarts);

    // Draws all stars into the rectangle.
    void drawRect(QPainter &painter, const QRectF &rect);
    void drawStart_position(QPainter &painter, int index, const QRectF &rect);
    // The image fitted into size, keeping its aspect ratio, at the screen's pixel density.
    static QPixmap scaleImage_toSize(const QPixmap &image, const QSizeF &size);
    // The position x in stars from the left edge; never negative.
    qreal getRelativePosition(qreal x) const;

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

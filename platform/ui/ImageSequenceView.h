#pragma once

#include <QLabel>
#include <QList>
#include <QPixmap>

class QTimer;

// An image view that plays a sequence of frames: the whole sequence takes animationDuration
// seconds (on the animation time scale), played animationRepeatCount times, 0 meaning without
// end. The last frame stays when a finite run ends.
class ImageSequenceView : public QLabel
{
    Q_OBJECT
public:
    explicit ImageSequenceView(QWidget *parent = nullptr);

    void setAnimationImages(const QList<QPixmap> &frames);
    QList<QPixmap> animationImages() const { return m_frames; }
    void setAnimationDuration(double seconds) { m_duration = seconds; }
    void setAnimationRepeatCount(int count) { m_repeatCount = count; }
    int animationRepeatCount() const { return m_repeatCount; }

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;

signals:
    void animationFinished();

private:
    void advance();

    QList<QPixmap> m_frames;
    double m_duration = 0;
    int m_repeatCount = 0;
    int m_index = 0;
    int m_played = 0;
    QTimer *m_timer = nullptr;
};

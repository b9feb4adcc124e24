/*
 * Plays frames on a timer from MainQueue::repeating(). Each tick of advance() shows the next
 * frame, counts a pass at the last frame, and then either wraps to the first or stops and emits
 * animationFinished().
 */
#include "platform/ui/ImageSequenceView.h"

#include "platform/ui/MainQueue.h"

#include <QTimer>

ImageSequenceView::ImageSequenceView(QWidget *parent) : QLabel(parent)
{
    setScaledContents(true);
}

void ImageSequenceView::setAnimationImages(const QList<QPixmap> &frames)
{
    stopAnimating();
    m_frames = frames;
    m_index = 0;
    setPixmap(frames.isEmpty() ? QPixmap() : frames.first());
}

void ImageSequenceView::startAnimating()
{
    stopAnimating();
    if (m_frames.isEmpty())
        return;
    m_index = 0;
    m_played = 0;
    setPixmap(m_frames.first());
    // Per-frame interval: 1.2 seconds over 12 frames ticks every 0.1 seconds.
    m_timer = MainQueue::repeating(m_duration / m_frames.size(), this, [this] { advance(); });
}

void ImageSequenceView::stopAnimating()
{
    delete m_timer;
    m_timer = nullptr;
}

bool ImageSequenceView::isAnimating() const
{
    return m_timer != nullptr;
}

void ImageSequenceView::advance()
{
    if (m_index + 1 < m_frames.size()) {
        setPixmap(m_frames.at(++m_index));
        return;
    }
    ++m_played;
    // A repeat count of 0 never stops here.
    if (m_repeatCount > 0 && m_played >= m_repeatCount) {
        stopAnimating();
        emit animationFinished();
        return;
    }
    m_index = 0;
    setPixmap(m_frames.first());
}

#pragma once

#include <QEvent>
#include <QImage>
#include <QScreen>
#include <QWidget>

// Counts the frames a window shows while it lives: each time the window is about to be
// repainted, the picture it shows (what it last painted) is compared with the one before, and
// each new picture is a frame. A repaint that leaves the picture as it was draws no frame.
class FrameCounter : public QObject
{
public:
    explicit FrameCounter(QWidget *window) : m_window(window)
    {
        m_shown = picture();
        window->installEventFilter(this);
    }
    ~FrameCounter() override { m_window->removeEventFilter(this); }

    // The frames shown so far, the last painted picture included.
    int frames()
    {
        look();
        return m_frames;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::UpdateRequest)
            look();
        return false;
    }

private:
    QImage picture() const { return m_window->screen()->grabWindow(m_window->winId()).toImage(); }
    void look()
    {
        QImage now = picture();
        if (now != m_shown) {
            ++m_frames;
            m_shown = std::move(now);
        }
    }

    QWidget *m_window;
    QImage m_shown;
    int m_frames = 0;
};

#pragma once

#include <QEvent>
#include <QImage>
#include <QScreen>
#include <QWidget>

// Looks at the picture a window shows each time it is about to be repainted (what it last
// painted), and when asked; a subclass says what it looks for.
class ShownPictureWatch : public QObject
{
public:
    explicit ShownPictureWatch(QWidget *window) : m_window(window) { window->installEventFilter(this); }
    ~ShownPictureWatch() override { m_window->removeEventFilter(this); }

protected:
    virtual void look(const QImage &shown) = 0;
    void lookNow() { look(picture()); }
    QImage picture() const { return m_window->screen()->grabWindow(m_window->winId()).toImage(); }
    QWidget *window() const { return m_window; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::UpdateRequest)
            lookNow();
        return false;
    }

private:
    QWidget *m_window;
};

// Counts the frames a window shows while it lives: each picture it shows is compared with the
// one before, and each new picture is a frame. A repaint that leaves the picture as it was draws
// no frame.
class FrameCounter : public ShownPictureWatch
{
public:
    explicit FrameCounter(QWidget *window) : ShownPictureWatch(window) { m_shown = picture(); }

    // The frames shown so far, the last painted picture included.
    int frames()
    {
        lookNow();
        return m_frames;
    }

protected:
    void look(const QImage &now) override
    {
        if (now != m_shown) {
            ++m_frames;
            m_shown = now;
        }
    }

private:
    QImage m_shown;
    int m_frames = 0;
};

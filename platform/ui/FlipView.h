#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

// Stands in for two views while the window turns from one to the other: over the window's
// background it draws a picture of the first squeezed towards its middle line, then a picture
// of the second opening from it. The views are not turned through a graphics effect of their
// own: Qt repaints nothing of a widget whose opaque children cover it when only its effect
// changes, and a turning screen would show no frame at all.
class FlipView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal fromScaleX READ fromScaleX WRITE setFromScaleX)
    Q_PROPERTY(qreal toScaleX READ toScaleX WRITE setToScaleX)
public:
    // Pictures of `from` and `to` (either may be null: nothing on that side) as they are now,
    // over the whole of `host`, their parent, on top of everything in it. It starts with the
    // first whole and the second edge-on.
    FlipView(QWidget *from, QWidget *to, QWidget *host);

    // The whole turn on a flip view over `host`: `from` squeezed to nothing in `halfSeconds`,
    // then `to` opened from nothing in as long (either may be `host` itself, or null); then the
    // flip view goes and `done` runs. At once without a host, or while animations take no time.
    static void flip(QWidget *from, QWidget *to, QWidget *host, double halfSeconds, std::function<void()> done);

    // The first picture is drawn while its width is above 0, then the second.
    qreal fromScaleX() const { return m_fromScaleX; }
    void setFromScaleX(qreal scaleX);
    qreal toScaleX() const { return m_toScaleX; }
    void setToScaleX(qreal scaleX);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Side
    {
        QPixmap picture;
        QRect frame;
    };
    static Side pictureOf(QWidget *view, QWidget *host);

    Side m_from;
    Side m_to;
    qreal m_fromScaleX;
    qreal m_toScaleX = 0.0;
};

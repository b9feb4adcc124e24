#pragma once

#include <QObject>
#include <QSize>
#include <QString>

#include <xcb/damage.h>
#include <xcb/xcb.h>

// Tells when a program first draws a window on an X display: through the X DAMAGE extension,
// the server reports every rectangle drawn on its screen. Small ones (the pointer's image) do
// not count: the first frame of a window covers most of it.
class FirstFrameWatch : public QObject
{
    Q_OBJECT
public:
    FirstFrameWatch(const QString &display, QSize smallestFrame, QObject *parent = nullptr);
    ~FirstFrameWatch() override;

    // False, with a reason, when the display or its DAMAGE extension cannot be reached.
    bool isValid() const { return m_error.isEmpty(); }
    QString errorString() const { return m_error; }

    // Forgets what was drawn so far: the next frame drawn reports painted(), once.
    void arm();

signals:
    void painted();

private:
    void readEvents();
    void dropDamage();

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_damage_damage_t m_damage = 0;
    uint8_t m_notifyEvent = 0;
    QSize m_smallestFrame;
    bool m_armed = false;
    QString m_error;
};

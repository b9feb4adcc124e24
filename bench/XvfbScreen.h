#pragma once

#include <QProcess>
#include <QSize>
#include <QString>

// A private X server (Xvfb) for the benches that need a real one: started on a display number
// it picks itself, reachable by no network, stopped when this goes.
class XvfbScreen
{
public:
    explicit XvfbScreen(QSize size);
    ~XvfbScreen();
    XvfbScreen(const XvfbScreen &) = delete;
    XvfbScreen &operator=(const XvfbScreen &) = delete;

    // Empty when the server could not be started (Xvfb missing, or it did not come up).
    QString display() const { return m_display; }
    QString errorString() const { return m_error; }

private:
    QProcess m_server;
    QString m_display;
    QString m_error;
};

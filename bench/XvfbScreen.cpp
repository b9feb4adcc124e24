/*
 * Starts Xvfb in the constructor and reads the display number it prints. Afterwards either
 * display() or errorString() is set. The destructor asks a running server to stop, kills it if it
 * is still alive after the same ten seconds, and then waits for it to exit.
 */
#include "XvfbScreen.h"

namespace {
constexpr int startMs = 10000;
}

XvfbScreen::XvfbScreen(QSize size)
{
    // -displayfd: the server writes the display number it took to standard output once it
    // accepts connections.
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
    if (!m_server.waitForStarted(startMs)) {
        m_error = QStringLiteral("Xvfb did not start: ") + m_server.errorString();
        return;
    }
    // Waits until a whole line is ready, the server exits, or a single wait passes ten seconds.
    while (!m_server.canReadLine() && m_server.state() == QProcess::Running && m_server.waitForReadyRead(startMs)) {}
    const QByteArray number = m_server.readLine().trimmed();
    if (number.isEmpty()) {
        m_error =
            QStringLiteral("Xvfb gave no display number: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
        return;
    }
    // A line reading "99", for example, becomes ":99".
    m_display = QLatin1Char(':') + QString::fromLatin1(number);
}

XvfbScreen::~XvfbScreen()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(startMs))
        m_server.kill();
    m_server.waitForFinished();
}

/*
 * Loads the launch picture once, reading its canvas size and ground colour from the PNG's "Canvas"
 * ("WxH") and "Ground" text entries, then paints the ground and scales the picture from canvas to
 * view.
 */
#include "shell/app/LaunchArtView.h"

#include <QImageReader>
#include <QPainter>
#include <QtDebug>

namespace {
// Drawn from images/launch_bg.svg at build time (resources/tools/RasterizeSvg.cpp).
constexpr QLatin1String kResourcePath(":/launch/launch_bg.png");
} // namespace

LaunchArtView::LaunchArtView(QWidget *parent) : QWidget(parent)
{
    // Qt's own PNG reader, without asking every image plugin first.
    QImageReader reader(kResourcePath, "png");
    reader.setAutoDetectImageFormat(false);
    QImage picture = reader.read();
    const QStringList canvas = picture.text(QStringLiteral("Canvas")).split(QLatin1Char('x'));
    // Any text that does not split into exactly two parts at 'x' gives an empty size, which fails
    // the check below.
    m_canvas = canvas.size() == 2 ? QSize(canvas[0].toInt(), canvas[1].toInt()) : QSize();
    m_ground = QColor::fromString(picture.text(QStringLiteral("Ground")));
    if (picture.isNull() || m_canvas.isEmpty() || !m_ground.isValid()) {
        qWarning().noquote() << "launch artwork unreadable:" << reader.errorString();
        return;
    }
    m_picture = std::move(picture);
    // Qt may skip clearing under the paint only when the ground is fully opaque.
    setAttribute(Qt::WA_OpaquePaintEvent, m_ground.alpha() == 255);
}

void LaunchArtView::paintEvent(QPaintEvent *)
{
    // If the artwork could not be read, the view paints nothing.
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_ground);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Example: a 375x667 canvas in a 750x1334 view scales by 2 in both directions, so the
    // picture's offset and size double.
    painter.scale(width() / double(m_canvas.width()), height() / double(m_canvas.height()));
    painter.drawImage(m_picture.offset(), m_picture);
}

#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Artwork is compiled in as Qt resources under ":/images/"; screens name images without an
// extension, as the phone's asset catalogue does.
namespace Images {
// ":/images/<name>.png", else ".svg" (rendered at its own size), else a null pixmap.
QPixmap named(const QString &name);
QIcon icon(const QString &name);
// The image's shape filled with one colour (bar items are tinted this way).
QPixmap tinted(const QPixmap &pixmap, const QColor &color);
} // namespace Images

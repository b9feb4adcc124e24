#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// Artwork is compiled in as Qt resources under ":/images/"; screens name images without an
// extension, as the phone's asset catalogue does.
namespace Images {
// ":/images/<name>.png", else ".svg", else a null pixmap. Without a box the picture has its own
// size; with one (in device pixels) it is fitted inside it, keeping its shape, and a vector
// picture is drawn at that size rather than scaled.
QPixmap named(const QString &name, const QSize &box = {});
QIcon icon(const QString &name);
// The image's shape filled with one colour (bar items are tinted this way).
QPixmap tinted(const QPixmap &pixmap, const QColor &color);
} // namespace Images

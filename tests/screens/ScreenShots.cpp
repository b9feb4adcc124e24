/*
 * Paints a window into an image at ScreenShots::kPixelRatio and saves it as NAME.png in a folder
 * held in one function-local static that setFolder sets. An empty folder means smoke mode: shoot
 * still paints the window, so a screen that cannot paint still fails, but writes nothing.
 */
#include "ScreenShots.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {
QString &folderPath()
{
    static QString folder;
    return folder;
}
} // namespace

void ScreenShots::setFolder(const QString &folder)
{
    folderPath() = folder;
}

bool ScreenShots::isSmoke()
{
    return folderPath().isEmpty();
}

QImage ScreenShots::render(QWidget *window)
{
    QImage image(window->size() * kPixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kPixelRatio);
    // The white fill gives whatever the window leaves unpainted a fixed background instead of the
    // image's uninitialised pixels.
    image.fill(Qt::white);
    window->render(&image);
    return image;
}

bool ScreenShots::shoot(QWidget *window, const QString &name)
{
    // Layouts and fades of the moment settle first.
    QApplication::processEvents();
    const QImage image = render(window);
    if (image.isNull())
        return false;
    if (isSmoke())
        return true;
    // mkpath creates any missing parent folders on each call; a folder that cannot be made shows
    // up only as save returning false.
    QDir().mkpath(folderPath());
    return image.save(QDir(folderPath()).filePath(name + QStringLiteral(".png")));
}

std::string ScreenShots::unreachable(const QString &name)
{
    return "could not reach the screen \"" + name.toStdString() + "\"";
}

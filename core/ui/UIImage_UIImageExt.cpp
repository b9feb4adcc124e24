/*
 * Straightens a photo by mirroring and turning its bitmap as its orientation tag says, then tags
 * it upright; also turns a marker about its centre on a transparent canvas of the same size.
 */
#include "core/ui/UIImage_UIImageExt.h"

#include <QPainter>
#include <QTransform>

namespace {

// Mirror first, then turn clockwise: the order in which a camera's orientation tag is undone.
struct Straightening
{
    bool mirrorHorizontally = false;
    bool flipVertically = false;
    int clockwiseDegrees = 0;
};

// For example, Right turns 90 degrees clockwise, and LeftMirrored flips vertically and then turns
// 90.
Straightening straighteningFor(Image::Orientation orientation)
{
    switch (orientation) {
    case Image::Orientation::Up:
        return {};
    case Image::Orientation::Down:
        return {false, false, 180};
    case Image::Orientation::Left:
        return {false, false, 270};
    case Image::Orientation::Right:
        return {false, false, 90};
    case Image::Orientation::UpMirrored:
        return {true, false, 0};
    case Image::Orientation::DownMirrored:
        return {false, true, 0};
    case Image::Orientation::LeftMirrored:
        return {false, true, 90};
    case Image::Orientation::RightMirrored:
        return {true, false, 90};
    }
    return {};
}

} // namespace

Image UIImage_UIImageExt::fixOrientation(const Image &image)
{
    if (image.orientation() == Image::Orientation::Up || image.isNull())
        return image;
    const Straightening step = straighteningFor(image.orientation());
    // mirrored takes the horizontal flag first, then the vertical one.
    QImage bitmap = image.bitmap().mirrored(step.mirrorHorizontally, step.flipVertically);
    // transformed re-fits the result, so a 90-degree turn swaps the sides: 400x300 becomes
    // 300x400.
    if (step.clockwiseDegrees != 0)
        bitmap = bitmap.transformed(QTransform().rotate(step.clockwiseDegrees));
    // Keep the source's pixel layout, as a redraw into a like bitmap would.
    if (bitmap.format() != image.bitmap().format())
        bitmap = bitmap.convertToFormat(image.bitmap().format());
    // Same scale and orientation Up, so calling it again returns the image at once.
    return Image(bitmap, image.scale(), Image::Orientation::Up);
}

Image UIImage_UIImageExt::imageRotatedByDegrees(const Image &image, qreal degrees)
{
    const QImage &source = image.bitmap();
    // A 100x50 marker turned 90 degrees stays 100x50 and loses whatever leaves the canvas.
    QImage canvas(source.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(source.width() / 2.0, source.height() / 2.0);
    painter.rotate(degrees);
    painter.drawImage(QRectF(-source.width() / 2.0, -source.height() / 2.0, source.width(), source.height()), source);
    painter.end();
    // The result has scale 1, whatever the source's scale.
    return Image(canvas, 1.0, Image::Orientation::Up);
}

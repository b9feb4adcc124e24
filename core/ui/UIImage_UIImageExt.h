#pragma once

#include "platform/ui/Image.h"

// Image operations the screens share: straightening a photo and rotating a marker.
namespace UIImage_UIImageExt {

// The image drawn upright: a bitmap turned and mirrored as its orientation says, with the
// same size in points and orientation up. An upright image comes back unchanged.
Image fixOrientation(const Image &image);

// The bitmap turned about its centre by `degrees`, clockwise on screen for a positive angle,
// on a canvas of the same pixel size at scale 1, so corners that leave it are cut off.
Image imageRotatedByDegrees(const Image &image, qreal degrees);

} // namespace UIImage_UIImageExt

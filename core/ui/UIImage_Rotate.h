#pragma once

#include "core/ui/UIImage_UIImageExt.h"

// The rotation under the name the map markers use; one implementation serves both names.
namespace UIImage_Rotate {
inline Image imageRotatedByDegrees(const Image &image, qreal degrees)
{
    return UIImage_UIImageExt::imageRotatedByDegrees(image, degrees);
}
} // namespace UIImage_Rotate

/*
 * Tests UIImage_UIImageExt::fixOrientation and the imageRotatedByDegrees functions of
 * UIImage_UIImageExt and UIImage_Rotate on small marked bitmaps. Two top corners of the 3 by 2
 * bitmap are coloured differently, so each orientation case can say where they land once the
 * bitmap is redrawn upright. The expected size shows whether width and height swap. The rotation
 * tests check the scale, the format and the canvas size; a 90 degree turn keeps the canvas, so
 * pixels it uncovers are transparent.
 */
#include "core/ui/UIImage_Rotate.h"
#include "core/ui/UIImage_UIImageExt.h"
#include "support/NamedCases.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

// A 3 by 2 bitmap, stored top-left red and stored top-right green, the rest blue.
QImage marked()
{
    // An opaque format lets the test compare the upright bitmap's format with the source's.
    QImage bitmap(3, 2, QImage::Format_RGB32);
    bitmap.fill(Qt::blue);
    // Two different markers on one edge tell a mirror apart from a turn.
    bitmap.setPixelColor(0, 0, Qt::red);
    bitmap.setPixelColor(2, 0, Qt::green);
    return bitmap;
}

} // namespace

// Where the stored top corners are seen once the photo is upright (orientation tag rules).
struct OrientationCase
{
    std::string name;
    Image::Orientation orientation;
    // size is the upright bitmap's size; red and green are where the stored top-left and top-right
    // pixels end up.
    QSize size;
    QPoint red;
    QPoint green;
};

// Prints only the name, so a failing case shows as its orientation.
void PrintTo(const OrientationCase &c, std::ostream *out)
{
    *out << c.name;
}

class FixOrientation : public ::testing::TestWithParam<OrientationCase>
{};

TEST_P(FixOrientation, TurnsThePhotoUpright)
{
    const OrientationCase &c = GetParam();
    // A scale of 2.0 checks that fixing the orientation keeps the scale.
    const Image photo(marked(), 2.0, c.orientation);
    const Image upright = UIImage_UIImageExt::fixOrientation(photo);
    EXPECT_EQ(upright.orientation(), Image::Orientation::Up);
    EXPECT_EQ(upright.scale(), 2.0);
    // The reported size stays the tagged photo's, while the bitmap itself may swap width and
    // height.
    EXPECT_EQ(upright.size(), photo.size());
    ASSERT_EQ(upright.bitmap().size(), c.size);
    EXPECT_EQ(upright.bitmap().format(), photo.bitmap().format());
    EXPECT_EQ(upright.bitmap().pixelColor(c.red), QColor(Qt::red));
    EXPECT_EQ(upright.bitmap().pixelColor(c.green), QColor(Qt::green));
}

using O = Image::Orientation;
// Example, Right: the turn is clockwise, so pixel (x, y) of the 3 by 2 bitmap goes to (1 - y, x)
// in a 2 by 3 one. Red (0, 0) lands at (1, 0) and green (2, 0) at (1, 2). Up is left out here
// because it is tested below.
INSTANTIATE_TEST_SUITE_P(ImageExt, FixOrientation,
                         ::testing::Values(OrientationCase{"UpMirrored", O::UpMirrored, {3, 2}, {2, 0}, {0, 0}},
                                           OrientationCase{"Down", O::Down, {3, 2}, {2, 1}, {0, 1}},
                                           OrientationCase{"DownMirrored", O::DownMirrored, {3, 2}, {0, 1}, {2, 1}},
                                           OrientationCase{"LeftMirrored", O::LeftMirrored, {2, 3}, {0, 0}, {0, 2}},
                                           OrientationCase{"Right", O::Right, {2, 3}, {1, 0}, {1, 2}},
                                           OrientationCase{"RightMirrored", O::RightMirrored, {2, 3}, {1, 2}, {1, 0}},
                                           OrientationCase{"Left", O::Left, {2, 3}, {0, 2}, {0, 0}}),
                         NamedCases::ByName());

TEST(ImageExt, UprightImageComesBackUnchanged)
{
    const Image photo(marked(), 2.0, Image::Orientation::Up);
    // An upright photo comes back equal to the one passed in.
    EXPECT_EQ(UIImage_UIImageExt::fixOrientation(photo), photo);
}

TEST(ImageExt, RotationByZeroKeepsThePixelsAtScaleOne)
{
    const Image source(marked(), 2.0, Image::Orientation::Up);
    // A turn of zero still goes through the rotation path, so the scale drops to 1.0 and the
    // format may change. Hence the conversion before the pixels are compared.
    const Image rotated = UIImage_UIImageExt::imageRotatedByDegrees(source, 0);
    EXPECT_EQ(rotated.scale(), 1.0);
    EXPECT_EQ(rotated.bitmap().convertToFormat(QImage::Format_RGB32), source.bitmap());
}

TEST(ImageExt, RotationTurnsClockwiseAboutTheCentreAndCutsTheCorners)
{
    // Left half red, right half blue, 40 by 20.
    QImage bitmap(40, 20, QImage::Format_ARGB32);
    // The first 20 columns are painted red, so the left half is red.
    bitmap.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            bitmap.setPixelColor(x, y, Qt::red);
    // Both implementations must agree on the direction of the turn and on the size of the canvas.
    for (const auto rotate : {&UIImage_UIImageExt::imageRotatedByDegrees, &UIImage_Rotate::imageRotatedByDegrees}) {
        const Image rotated = rotate(Image(bitmap), 90);
        // The turned picture is cut to the source canvas rather than grown to 20 by 40.
        ASSERT_EQ(rotated.bitmap().size(), QSize(40, 20));
        // Turned clockwise, the left half stands on top.
        EXPECT_EQ(rotated.bitmap().pixelColor(20, 4), QColor(Qt::red));
        // A clockwise turn about (20, 10) moves a point left of the centre to above it. So (20, 4)
        // is red and (20, 15) is blue.
        EXPECT_EQ(rotated.bitmap().pixelColor(20, 15), QColor(Qt::blue));
        // The turned picture is 20 wide and centred, covering x 10 to 30. Points at x 2 and 37 lie
        // outside it and are transparent.
        EXPECT_EQ(rotated.bitmap().pixelColor(2, 10).alpha(), 0);
        EXPECT_EQ(rotated.bitmap().pixelColor(37, 10).alpha(), 0);
    }
}

#pragma once

#include <QImage>
#include <QMetaType>
#include <QSizeF>

// A bitmap with the orientation in which it is meant to be seen and its scale (pixels per
// point), as photos come from a camera: a portrait photo is usually stored sideways with the
// orientation telling how to turn it.
class Image
{
public:
    enum class Orientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

    Image() = default;
    explicit Image(QImage bitmap, qreal scale = 1.0, Orientation orientation = Orientation::Up)
        : m_bitmap(std::move(bitmap)), m_scale(scale), m_orientation(orientation)
    {}

    bool isNull() const { return m_bitmap.isNull(); }
    const QImage &bitmap() const { return m_bitmap; }
    qreal scale() const { return m_scale; }
    Orientation orientation() const { return m_orientation; }

    // In points, as seen: width and height are swapped for the four sideways orientations.
    QSizeF size() const
    {
        const QSizeF stored = QSizeF(m_bitmap.size()) / m_scale;
        return isSideways() ? stored.transposed() : stored;
    }

    bool isSideways() const
    {
        return m_orientation == Orientation::Left || m_orientation == Orientation::Right
               || m_orientation == Orientation::LeftMirrored || m_orientation == Orientation::RightMirrored;
    }

    friend bool operator==(const Image &a, const Image &b)
    {
        return a.m_scale == b.m_scale && a.m_orientation == b.m_orientation && a.m_bitmap == b.m_bitmap;
    }

private:
    QImage m_bitmap;
    qreal m_scale = 1.0;
    Orientation m_orientation = Orientation::Up;
};
Q_DECLARE_METATYPE(Image)

#pragma once

#include <QSize>

// The phone screen the application is laid out for, in points: the window and every
// full-screen view start at this size.
namespace ScreenSize {
inline constexpr int kWidth = 320;
inline constexpr int kHeight = 568;
inline constexpr QSize size()
{
    return {kWidth, kHeight};
}
} // namespace ScreenSize

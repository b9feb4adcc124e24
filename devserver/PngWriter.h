#pragma once
// A minimal PNG encoder (8-bit greyscale or RGB, no interlace) over zlib.

#include <cstdint>
#include <string>
#include <vector>

class PngWriter
{
public:
    // pixels: rows top to bottom, channels (1 or 3) bytes per pixel.
    static std::string encode(int width, int height, int channels, const std::vector<std::uint8_t> &pixels);
};

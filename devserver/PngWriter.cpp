/*
 * Builds an 8-bit greyscale or RGB PNG in memory. Each row gets a filter byte, the whole image is
 * deflated by zlib at best compression, and the signature, IHDR, IDAT and IEND chunks are written
 * with big-endian lengths and CRCs.
 */
#include "PngWriter.h"

#include <zlib.h>

#include <stdexcept>

namespace {

void put32(std::string &out, std::uint32_t v)
{
    // Big-endian, as PNG requires: 300 becomes 00 00 01 2C.
    out += char(v >> 24);
    out += char(v >> 16);
    out += char(v >> 8);
    out += char(v);
}

void chunk(std::string &out, const char *type, const std::string &data)
{
    put32(out, std::uint32_t(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    // The CRC covers the type and data, not the length.
    put32(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef *>(body.data()), uInt(body.size()))));
}

} // namespace

std::string PngWriter::encode(int width, int height, int channels, const std::vector<std::uint8_t> &pixels)
{
    const size_t stride = size_t(width) * size_t(channels);
    // Example: width 4 with RGB gives a stride of 12, so height 2 needs 24 bytes.
    if (pixels.size() != stride * size_t(height) || (channels != 1 && channels != 3))
        throw std::invalid_argument("bad image size");
    std::string raw;
    // One filter byte per row: (12 + 1) × 2 = 26.
    raw.reserve((stride + 1) * size_t(height));
    for (int y = 0; y < height; ++y) {
        raw += '\0'; // filter type "none"
        raw.append(reinterpret_cast<const char *>(pixels.data()) + size_t(y) * stride, stride);
    }
    // Sized for zlib's worst case, then trimmed to the actual size.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef *>(packed.data()), &packedSize, reinterpret_cast<const Bytef *>(raw.data()),
                  uLong(raw.size()), Z_BEST_COMPRESSION)
        != Z_OK)
        throw std::runtime_error("zlib failed");
    packed.resize(packedSize);

    std::string header;
    put32(header, std::uint32_t(width));
    put32(header, std::uint32_t(height));
    header += char(8); // bit depth
    // Colour type 0 is greyscale, 2 is RGB.
    header += char(channels == 1 ? 0 : 2); // greyscale or RGB
    header += std::string(3, '\0'); // deflate, adaptive filtering, no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", {});
    return png;
}

/*
 * Encodes text as a QR symbol through libqrencode, then paints each dark module as a moduleSize
 * square, inside a white margin of border modules, into one greyscale PNG.
 */
#include "QrImage.h"

#include "PngWriter.h"

#include <qrencode.h>

#include <memory>
#include <stdexcept>
#include <vector>

std::string QrImage::png(const std::string &text, int moduleSize, int border)
{
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), QRcode_free);
    if (!code)
        throw std::runtime_error("QR encoding failed");
    const int modules = code->width + 2 * border;
    // With width 21 and the defaults, (21 + 2 * 4) * 8 = 232 pixels a side.
    const int size = modules * moduleSize;
    std::vector<std::uint8_t> pixels(size_t(size) * size_t(size), 255);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // Bit 0 of each module byte marks it dark.
            if (!(code->data[y * code->width + x] & 1))
                continue;
            for (int dy = 0; dy < moduleSize; ++dy) {
                const size_t row = size_t((y + border) * moduleSize + dy) * size_t(size);
                for (int dx = 0; dx < moduleSize; ++dx)
                    pixels[row + size_t((x + border) * moduleSize + dx)] = 0;
            }
        }
    }
    return PngWriter::encode(size, size, 1, pixels);
}

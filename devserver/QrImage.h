#pragma once
// A scannable QR code of a text, as a PNG.

#include <string>

class QrImage
{
public:
    static std::string png(const std::string &text, int moduleSize = 8, int border = 4);
};

#pragma once
// Whether an uploaded file is a picture the server can show: a PNG or a JPEG that decodes from
// end to end without an error or a warning (a cut or damaged one does not), at most 8192 pixels
// wide and high. It is decoded a row at a time: a picture costs a row of memory (a progressive
// JPEG its coefficients too, at most 64 MB), whatever its size.

#include <string>

class PictureCheck
{
public:
    enum class Verdict { Picture, NotPicture, TooLarge };

    static Verdict of(const std::string &path);

    static constexpr unsigned maxSide = 8192;
    static constexpr long maxDecoderMemory = 64L << 20;
};

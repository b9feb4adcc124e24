#include "PictureCheck.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

struct CloseFile
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};

// The decoders report a fault by a long jump back to the function that set it up: each such
// function keeps its state in the struct it is given and makes no object that needs
// destroying after the jump point.

struct PngDecode
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_byte> row;
    PictureCheck::Verdict verdict = PictureCheck::Verdict::NotPicture;
};

void decodePng(std::FILE *file, PngDecode &d)
{
    if (setjmp(png_jmpbuf(d.png)))
        return;
    png_init_io(d.png, file);
    png_read_info(d.png, d.info);
    if (png_get_image_width(d.png, d.info) > PictureCheck::maxSide
        || png_get_image_height(d.png, d.info) > PictureCheck::maxSide) {
        d.verdict = PictureCheck::Verdict::TooLarge;
        return;
    }
    const int passes = png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);
    d.row.resize(png_get_rowbytes(d.png, d.info));
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < png_get_image_height(d.png, d.info); ++y)
            png_read_row(d.png, d.row.data(), nullptr);
    }
    png_read_end(d.png, nullptr);
    d.verdict = PictureCheck::Verdict::Picture;
}

PictureCheck::Verdict png(std::FILE *file)
{
    PngDecode d;
    // Errors jump back without a word; warnings (an odd colour profile) change nothing.
    d.png = png_create_read_struct(
        PNG_LIBPNG_VER_STRING, nullptr, [](png_structp png, png_const_charp) { png_longjmp(png, 1); },
        [](png_structp, png_const_charp) {});
    if (!d.png)
        return PictureCheck::Verdict::NotPicture;
    d.info = png_create_info_struct(d.png);
    if (d.info)
        decodePng(file, d);
    png_destroy_read_struct(&d.png, d.info ? &d.info : nullptr, nullptr);
    return d.verdict;
}

struct JpegDecode
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf fault{};
    std::vector<JSAMPLE> row;
    PictureCheck::Verdict verdict = PictureCheck::Verdict::NotPicture;
};

[[noreturn]] void jpegFault(j_common_ptr info)
{
    std::longjmp(static_cast<JpegDecode *>(info->client_data)->fault, 1);
}

void decodeJpeg(std::FILE *file, JpegDecode &d)
{
    if (setjmp(d.fault))
        return;
    jpeg_create_decompress(&d.info);
    d.info.mem->max_memory_to_use = PictureCheck::maxDecoderMemory;
    jpeg_stdio_src(&d.info, file);
    jpeg_read_header(&d.info, TRUE);
    if (d.info.image_width > PictureCheck::maxSide || d.info.image_height > PictureCheck::maxSide) {
        d.verdict = PictureCheck::Verdict::TooLarge;
        return;
    }
    jpeg_start_decompress(&d.info);
    d.row.resize(size_t(d.info.output_width) * size_t(d.info.output_components));
    JSAMPROW rows[] = {d.row.data()};
    while (d.info.output_scanline < d.info.output_height)
        jpeg_read_scanlines(&d.info, rows, 1);
    jpeg_finish_decompress(&d.info);
    d.verdict = PictureCheck::Verdict::Picture;
}

PictureCheck::Verdict jpeg(std::FILE *file)
{
    JpegDecode d;
    d.info.err = jpeg_std_error(&d.errors);
    d.info.client_data = &d;
    d.errors.error_exit = jpegFault;
    // A warning (data cut short, a damaged segment) makes the picture one the server cannot
    // show as it is; nothing is printed.
    d.errors.emit_message = [](j_common_ptr info, int level) {
        if (level < 0)
            jpegFault(info);
    };
    d.errors.output_message = [](j_common_ptr) {};
    decodeJpeg(file, d);
    jpeg_destroy_decompress(&d.info);
    return d.verdict;
}

} // namespace

PictureCheck::Verdict PictureCheck::of(const std::string &path)
{
    const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
    unsigned char start[8] = {};
    if (!file || std::fread(start, 1, sizeof start, file.get()) != sizeof start)
        return Verdict::NotPicture;
    std::rewind(file.get());
    if (png_sig_cmp(start, 0, sizeof start) == 0)
        return png(file.get());
    if (start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF)
        return jpeg(file.get());
    return Verdict::NotPicture;
}

// JPEG photographs through libjpeg.
#include "toolkit/Decode.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace tk {
namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void onError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr, int) {
    // Warnings are counted by libjpeg itself; nothing is printed.
}

} // namespace

std::optional<Bitmap> decodeJpeg(std::string_view bytes) {
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.emit_message = onMessage;
    Bitmap out;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return std::nullopt;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return std::nullopt;
    }
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    out.resize(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
    while (cinfo.output_scanline < cinfo.output_height) {
        auto* rowPtr = reinterpret_cast<JSAMPROW>(out.row(static_cast<int>(cinfo.output_scanline)));
        jpeg_read_scanlines(&cinfo, &rowPtr, 1);
    }
    jpeg_finish_decompress(&cinfo);
    // A truncated file decodes "successfully" with a warning and grey rows: refuse it.
    const bool damaged = err.pub.num_warnings > 0;
    jpeg_destroy_decompress(&cinfo);
    if (damaged) {
        return std::nullopt;
    }
    for (auto& p : out.pixels()) {
        p &= 0xFFFFFF;
    }
    return out;
}

} // namespace tk

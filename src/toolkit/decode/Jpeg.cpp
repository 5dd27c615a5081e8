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

void onMessage(j_common_ptr cinfo, int level) {
    // Nothing is printed; a warning (level -1: corrupt data, a premature end) is counted, as libjpeg's own
    // handler would, so that a damaged photo is refused below.
    if (level < 0) {
        ++cinfo->err->num_warnings;
    }
}

// A progressive photo is decoded scan by scan; a real one has about ten. A damaged file with thousands of tiny
// scans would keep the program busy for minutes.
constexpr int kMaxScans = 200;

// A photo's compressed data holds far fewer pixels per byte than this (a flat 8x8 block takes a few bits).
constexpr std::int64_t kMaxPixelsPerByte = 1024;

void onProgress(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) {
        cinfo->err->error_exit(cinfo);
    }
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
    cinfo.mem->max_memory_to_use = 1024L * 1024 * 1024;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = onProgress;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return std::nullopt;
    }
    const std::int64_t w = cinfo.image_width;
    const std::int64_t h = cinfo.image_height;
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide || w * h > kMaxPicturePixels ||
        w * h > static_cast<std::int64_t>(bytes.size()) * kMaxPixelsPerByte) {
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

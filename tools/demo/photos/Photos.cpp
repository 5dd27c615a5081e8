#include "Photos.h"

#include "MapGeo.h"

#include "MapGeo.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <fstream>
#include <jpeglib.h>
#include <mutex>
#include <thread>
#include <vector>

namespace kvo::photos {

Sources defaultSources() {
    return {KVORANA_EARTH_IMAGES, KVORANA_FLAGS_DIR, maps::DefaultGeoDataDir()};
}

cairo_surface_t* render(const Photo& photo, const Sources& sources) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    try {
        photo.paint(cr, sources);
    } catch (...) {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

std::string encodeJpeg(cairo_surface_t* surface, int quality, bool fullColour) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);

    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    if (fullColour) {
        // Drawings keep sharp coloured edges: no halving of the colour planes.
        info.comp_info[0].h_samp_factor = 1;
        info.comp_info[0].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(std::size_t(w) * 3);
    while (info.next_scanline < info.image_height) {
        const auto* px = reinterpret_cast<const std::uint32_t*>(data + std::size_t(info.next_scanline) * stride);
        for (int x = 0; x < w; ++x) {
            row[std::size_t(x) * 3] = (px[x] >> 16) & 0xFF;
            row[std::size_t(x) * 3 + 1] = (px[x] >> 8) & 0xFF;
            row[std::size_t(x) * 3 + 2] = px[x] & 0xFF;
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(out), outSize);
    std::free(out);
    return bytes;
}

namespace {

struct JpegError {
    jpeg_error_mgr mgr;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void throwJpeg(j_common_ptr info) {
    auto* e = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, e->message);
    throw std::runtime_error(e->message);
}

} // namespace

cairo_surface_t* decodeJpegFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        error = "cannot read " + path;
        return nullptr;
    }
    jpeg_decompress_struct info{};
    JpegError err{};
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = throwJpeg;
    cairo_surface_t* surface = nullptr;
    try {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        jpeg_read_header(&info, TRUE);
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        const int w = int(info.output_width);
        const int h = int(info.output_height);
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        std::vector<unsigned char> row(std::size_t(w) * 3);
        while (info.output_scanline < info.output_height) {
            auto* px = reinterpret_cast<std::uint32_t*>(data + std::size_t(info.output_scanline) * stride);
            JSAMPROW r = row.data();
            jpeg_read_scanlines(&info, &r, 1);
            for (int x = 0; x < w; ++x) {
                px[x] = 0xFF000000u | (std::uint32_t(row[std::size_t(x) * 3]) << 16) |
                        (std::uint32_t(row[std::size_t(x) * 3 + 1]) << 8) | row[std::size_t(x) * 3 + 2];
            }
        }
        cairo_surface_mark_dirty(surface);
        jpeg_finish_decompress(&info);
    } catch (const std::exception& e) {
        error = path + ": " + e.what();
        if (surface) {
            cairo_surface_destroy(surface);
            surface = nullptr;
        }
    }
    jpeg_destroy_decompress(&info);
    return surface;
}

bool writeAll(const std::string& dir, const Sources& sources, unsigned threads, std::string& error,
              std::function<void(const std::string&, cairo_surface_t*)> keep) {
    const std::vector<Photo>& table = photoTable();
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    bool failed = false;
    auto worker = [&] {
        for (;;) {
            const std::size_t i = next.fetch_add(1);
            if (i >= table.size()) {
                return;
            }
            const Photo& p = table[i];
            std::string why;
            cairo_surface_t* surface = nullptr;
            try {
                surface = render(p, sources);
                if (!dir.empty()) {
                    const std::string bytes = encodeJpeg(surface, p.drawing ? 88 : 84, p.drawing);
                    const std::string path = dir + "/" + p.name;
                    std::ofstream out(path, std::ios::binary | std::ios::trunc);
                    out.write(bytes.data(), std::streamsize(bytes.size()));
                    out.close();
                    if (!out) {
                        why = "cannot write " + path;
                    }
                }
            } catch (const std::exception& e) {
                why = p.name + ": " + e.what();
            }
            std::lock_guard<std::mutex> guard(lock);
            if (!why.empty()) {
                failed = true;
                error = why;
            }
            if (surface && keep && why.empty()) {
                keep(p.name, surface);
            } else if (surface) {
                cairo_surface_destroy(surface);
            }
        }
    };
    threads = std::clamp(threads, 1u, 16u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    worker();
    for (std::thread& t : pool) {
        t.join();
    }
    return !failed;
}

} // namespace kvo::photos

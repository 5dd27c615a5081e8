// The photographs of the photo tasks: every picture that the demo's "obr.dat" names, made by code from free
// sources (NASA's Blue Marble and city lights, public-domain national flags) and from drawings, and written as
// JPEG pictures of 625x345 pixels, the size of the photo task's picture area.
#pragma once

#include <cairo.h>
#include <functional>
#include <string>
#include <vector>

namespace kvo::photos {

inline constexpr int kWidth = 625;
inline constexpr int kHeight = 345;

/// Where the generator finds its sources.
struct Sources {
    std::string earthDir; ///< the folder with NASA's earth.jpg (day) and night.jpg (city lights), 2:1 maps
    std::string flagsDir; ///< the folder with the flags as SVG files named by ISO code ("sk.svg")
    /// the map generator's geodata extracts, along whose coasts the views of the Earth are cut sharp (none: the
    /// coasts stay as NASA's maps blur them)
    std::string geoDataDir;
};

/// The sources as this build found them (the Debian package xplanet-images, the flags of this tool and the map
/// generator's geodata).
Sources defaultSources();

/// One picture: its file name in the photo folder and how it is painted on an opaque 625x345 surface.
struct Photo {
    std::string name;     ///< e.g. "zem_afrika.jpg"
    bool drawing = false; ///< a drawing with sharp edges: encoded without colour subsampling
    std::function<void(cairo_t*, const Sources&)> paint;
};

/// Every picture of the photo tasks.
const std::vector<Photo>& photoTable();

/// A painted picture in memory (cairo's RGB24 surface, owned by the caller).
cairo_surface_t* render(const Photo& photo, const Sources& sources);

/// The JPEG file of an RGB24/ARGB32 surface.
std::string encodeJpeg(cairo_surface_t* surface, int quality, bool fullColour);

/// A JPEG file decoded into an RGB24 surface; nullptr when it cannot be read. `error` says why.
cairo_surface_t* decodeJpegFile(const std::string& path, std::string& error);

/// Paints and writes every picture of the table into `dir` on `threads` threads; `keep`, when given, receives
/// each painted surface under its name (for the gallery). False with `error` set when a picture fails.
bool writeAll(const std::string& dir, const Sources& sources, unsigned threads, std::string& error,
              std::function<void(const std::string&, cairo_surface_t*)> keep = {});

} // namespace kvo::photos

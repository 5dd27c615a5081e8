// The gallery's screen previews: the pictures put together as the screens place them, with sample texts in
// the labels, so that a person sees at a glance whether the pieces fit.
#pragma once

#include "Draw.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kvo::demo {

/// The rendered pictures by their path under the media root ("BMP/setup/bckg6.bmp").
using RenderedPictures = std::map<std::string, std::shared_ptr<Canvas>>;

/// Writes the previews as PNG into `dir`; returns their file names (relative to `dir`) with a caption each.
std::vector<std::pair<std::string, std::string>> writeScreenPreviews(const RenderedPictures& pictures,
                                                                     const std::string& dir);

} // namespace kvo::demo

// Sharp coasts for the views of the Earth. NASA's maps have about 5.7 pixels a degree, so that a close view of an
// island shows a blurred blot; the land of the geodata (Natural Earth's states and lakes at 1:50m, the ice shelves of
// the relief grid) cuts each view's pixels into land and sea, and each side takes its colours from its own side of
// the texture: the texture's land spread out over its sea, and its sea spread in under its land.
#pragma once

#include "Paint.h"

#include <cstdint>
#include <vector>

namespace kvo::photos::paint {

/// One of NASA's maps of the whole Earth, plate carrée from 180 W and 90 N, RGB rows.
struct EarthMap {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    /// The colour at a point, bilinear between the four nearest pixels.
    Col at(double lat, double lon) const;
};

/// A map split along the coasts: `land` holds the land's colours everywhere, `sea` the sea's.
struct SplitMap {
    EarthMap land;
    EarthMap sea;
};

/// Which pixels of a map of `width` x `height` (plate carrée as EarthMap) are land: 255 land, 0 water. Lakes are
/// water, the ice shelves land. Empty when the sources name no geodata.
std::vector<std::uint8_t> LandOfMap(const Sources& s, int width, int height);

/// Splits a map along the land of LandOfMap. The southern ocean's sea ice (white sea south of 50 S in the map) is
/// replaced by the open sea's colour, so that the coasts of Antarctica show; white or grey sea further north (ice,
/// clouds) by the sea next to it, up to the Arctic Ocean, which keeps its ice. The sea is slightly blurred.
SplitMap SplitAlongCoasts(const EarthMap& map, const std::vector<std::uint8_t>& land);

/// How much brighter or darker the relief makes the land at a point (1 on flat land), lit from the north-west as
/// on a physical map: the relief grid's slopes, raised `exaggeration` times. 1 on ice, and when the sources name no
/// geodata.
double HillShade(const Sources& s, double lat, double lon, double exaggeration);

/// How much of each pixel of a view (row by row, `width` x `height`) is land, from 0 to 1. Empty when the sources
/// name no geodata.
std::vector<float> LandOfView(const Sources& s, const View& v, int width, int height);

} // namespace kvo::photos::paint

// The program's one pseudo-random generator, seeded from the clock once.
#pragma once

#include <chrono>
#include <cstdint>
#include <random>

namespace kvo {

inline std::mt19937& SharedRandom() {
    static std::mt19937 rng(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return rng;
}

/// A uniformly distributed integer from `low` to `high`, both included.
inline int RandomInt(std::mt19937& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

/// A uniformly distributed real number in [0, 1).
inline double RandomReal(std::mt19937& rng) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng);
}

} // namespace kvo

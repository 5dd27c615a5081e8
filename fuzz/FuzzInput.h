// Small helpers shared by the fuzz targets: the first byte of an input picks a variant, the rest is the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Splits off the first byte (0 when the input is empty).
inline std::uint8_t takeByte(std::string_view& in) {
    if (in.empty()) {
        return 0;
    }
    const auto b = static_cast<std::uint8_t>(in[0]);
    in.remove_prefix(1);
    return b;
}

} // namespace fuzz

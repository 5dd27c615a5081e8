// WAV sound files: checked chunk by chunk and rewritten as a plain file before SDL's reader sees them.
#include "toolkit/Decode.h"
#include "toolkit/decode/Dib.h"

namespace tk {

namespace {

constexpr std::uint32_t kPcm = 1;
constexpr std::uint32_t kFloat = 3;
constexpr std::uint32_t kExtensible = 0xFFFE;

void put16(std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

} // namespace

std::optional<std::string> sanitizeWav(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return std::nullopt;
    }
    // The RIFF size is often wrong in files from simple recorders: the file's own size decides.
    std::optional<std::string_view> fmt;
    std::optional<std::string_view> data;
    std::size_t at = 12;
    while (bytes.size() - at >= 8 && !(fmt && data)) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = dib::le32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = bytes.size() - body;
        if (id == "data") {
            data = bytes.substr(body, std::min(size, available));
        } else if (id == "fmt ") {
            if (size > available) {
                return std::nullopt;
            }
            fmt = bytes.substr(body, size);
        }
        if (size >= available) {
            break;
        }
        at = body + size + (size & 1); // chunks are padded to an even size
    }
    if (!fmt || !data || fmt->size() < 16) {
        return std::nullopt;
    }
    std::uint32_t tag = dib::le16(*fmt, 0);
    const std::uint32_t channels = dib::le16(*fmt, 2);
    const std::uint32_t rate = dib::le32(*fmt, 4);
    const std::uint32_t bits = dib::le16(*fmt, 14);
    if (tag == kExtensible) {
        // The real format is the first word of the sub-format GUID.
        if (fmt->size() < 26) {
            return std::nullopt;
        }
        tag = dib::le16(*fmt, 24);
    }
    const bool known =
        (tag == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) || (tag == kFloat && bits == 32);
    if (!known || channels < 1 || channels > 8 || rate < kMinSoundRate || rate > kMaxSoundRate) {
        return std::nullopt;
    }
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * bits / 8;
    const std::size_t frames = data->size() / frameBytes;
    if (frames == 0 || frames / rate >= static_cast<std::size_t>(kMaxSoundSeconds) ||
        frames * frameBytes > kMaxSoundBytes) {
        return std::nullopt;
    }
    const auto dataBytes = static_cast<std::uint32_t>(frames * frameBytes);
    std::string out = "RIFF";
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, tag);
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * static_cast<std::uint32_t>(frameBytes));
    put16(out, static_cast<std::uint32_t>(frameBytes));
    put16(out, bits);
    out += "data";
    put32(out, dataBytes);
    out.append(data->data(), dataBytes);
    return out;
}

} // namespace tk

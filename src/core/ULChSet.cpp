#include "core/ULChSet.h"

#include <algorithm>

namespace kvo {

TLChSet::TLChSet(std::int32_t capacity) : Slots(static_cast<std::size_t>(std::max(0, capacity)), -1) {}

bool TLChSet::Contains(std::int32_t value) const {
    return std::find(Slots.begin(), Slots.end(), value) != Slots.end();
}

bool TLChSet::Add(std::int32_t value) {
    if (Contains(value)) {
        return true;
    }
    auto it = std::find(Slots.begin(), Slots.end(), -1);
    if (it == Slots.end()) {
        return false;
    }
    *it = value;
    return true;
}

void TLChSet::Clear() {
    std::fill(Slots.begin(), Slots.end(), -1);
}

std::vector<std::int32_t> TLChSet::Members() const {
    std::vector<std::int32_t> out;
    for (std::int32_t v : Slots) {
        if (v != -1) {
            out.push_back(v);
        }
    }
    return out;
}

bool TLChSet::AddAll(const TLChSet& other) {
    bool all = true;
    for (std::int32_t v : other.Members()) {
        all = Add(v) && all;
    }
    return all;
}

} // namespace kvo

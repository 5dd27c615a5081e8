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

} // namespace kvo

#include "rules/Pages.h"

#include <algorithm>

namespace kvo {

int PageSize(int remaining) {
    return std::clamp(remaining, 0, kFullPage);
}

int TakePage(std::uint8_t& remaining) {
    const int size = PageSize(remaining);
    remaining = static_cast<std::uint8_t>(remaining - size);
    return size;
}

std::vector<int> PageSizes(int count) {
    std::vector<int> pages;
    for (int left = std::max(count, 0); left > 0;) {
        const int size = PageSize(left);
        pages.push_back(size);
        left -= size;
    }
    return pages;
}

} // namespace kvo

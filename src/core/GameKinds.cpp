#include "core/GameKinds.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace kvo {

namespace {

constexpr std::array<GameKindInfo, 4> kKinds{{
    {GameKind::Test, 't', "Test", "Test", "test", "test.dat", "Test", "sampl_t", 1},
    {GameKind::Matching, 's', "Spájačky", "Spájačky", "spojacky", "spoj.dat", "Spoj", "sampl_s", 2},
    {GameKind::TrueFalse, 'r', "Správnosť", "Správnosť", "spravnost", "spr.dat", "Spr", "sampl_r", 3},
    {GameKind::Pictures, 'o', "Obrázkové úlohy", "Obrázky", "obrazky", "obr.dat", "", "sampl_o", 4},
}};

std::string lowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

std::span<const GameKindInfo> AllGameKinds() {
    return kKinds;
}

const GameKindInfo* FindGameKind(GameKind kind) {
    for (const auto& k : kKinds) {
        if (k.kind == kind) {
            return &k;
        }
    }
    return nullptr;
}

std::optional<GameKind> GameKindFromNumber(int number) {
    for (const auto& k : kKinds) {
        if (KindNumber(k.kind) == number) {
            return k.kind;
        }
    }
    return std::nullopt;
}

std::optional<GameKind> GameKindFromName(std::string_view name) {
    const std::string n = lowered(name);
    for (const auto& k : kKinds) {
        if (n == k.slug || (!k.printEntry.empty() && n == lowered(k.printEntry))) {
            return k.kind;
        }
    }
    return std::nullopt;
}

} // namespace kvo

// The four kinds of game and everything the rest of the system knows about each: one row per kind. The game, the
// results, the print library, the worksheet command and the content check all read this table; adding a kind is
// one row here plus its screen and its rules.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kvo {

/// The game kind as the setup screen numbers its buttons; None before one is chosen.
enum class GameKind : std::uint8_t { None = 0, Test = 1, Matching = 2, TrueFalse = 3, Pictures = 4 };

struct GameKindInfo {
    GameKind kind;
    char tableLetter;               ///< the kind letter of its top-ten tables in "tab.dat": "[2-3-t]"
    std::string_view title;         ///< UTF-8, as the setup screen and the worksheets name it
    std::string_view logTitle;      ///< UTF-8, after the topic in the results log: "Hra: Európa - Spájačky"
    std::string_view slug;          ///< ASCII, for file names and the command line: "spojacky"
    std::string_view contentFile;   ///< the content file its examples come from
    std::string_view printEntry;    ///< the print library's entry point; empty when the kind cannot be printed
    std::string_view samplePicture; ///< the setup screen's preview, "bmp\setup\" + this + ".bmp"
    int helpPage;                   ///< the help page its screens' title area opens
};

/// The kinds in their order, Test first.
std::span<const GameKindInfo> AllGameKinds();
/// The row of a kind; nothing for None or a number that is no kind.
const GameKindInfo* FindGameKind(GameKind kind);
/// The kind numbered 1..4 on the setup screen; nothing for any other number.
std::optional<GameKind> GameKindFromNumber(int number);
/// The kind named by its slug or its print entry point, in any letter case ("spoj", "spojacky").
std::optional<GameKind> GameKindFromName(std::string_view name);

inline int KindNumber(GameKind kind) {
    return static_cast<int>(kind);
}

} // namespace kvo

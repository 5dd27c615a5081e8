// What the screens share: the installation folders, the sound paths, the pupil's choices, the score of the game in
// progress, the two drawn-item sets and the content line lists. The program owns one and hands it to every screen.
#pragma once

#include "core/GameKinds.h"
#include "core/ULChSet.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kvo {

/// The application's title: the caption of every message box and the name of the single-instance lock.
inline constexpr const char* kAppTitle = "Kvorana Orbenik";

using LineList = std::vector<std::string>;

/// The capacities of the two drawn-item sets: the lines used in a whole game, the lines drawn for one page.
inline constexpr std::int32_t kDrawnSetLargeCapacity = 30;
inline constexpr std::int32_t kDrawnSetSmallCapacity = 10;

struct GameState {
    std::string MediaRoot; ///< ends with a separator
    std::string DataRoot;  ///< ends with a separator
    std::string ClickSoundPath;
    std::string EnterSoundPath;
    std::uint8_t TopicNumber = 1; ///< 1..18
    kvo::GameKind GameKind = kvo::GameKind::None;
    std::uint8_t ExampleCount = 5;    ///< the game's length; the paged games count it down page by page
    std::uint8_t CategoryNumber = 0;  ///< 1..5, 0 before a group is chosen
    std::uint8_t TopicInCategory = 0; ///< 1..6, 0 before a topic is chosen
    std::string PlayerName;
    std::uint8_t CorrectCount = 0;
    std::uint8_t WrongCount = 0;
    TLChSet DrawnSetLarge{kDrawnSetLargeCapacity};
    TLChSet DrawnSetSmall{kDrawnSetSmallCapacity};
    LineList TestLines;
    LineList SpojLines;
    LineList SprLines;
    LineList ObrLines;
    LineList TabLines;
    /// Results entered in this run that are not in "tab.dat" yet (a write failed): the table's header and the
    /// row line. They are written with the next result and at exit.
    std::vector<std::pair<std::string, std::string>> UnsavedResults;
    /// Log lines not yet in "Vysledky.dat".
    std::string UnsavedLog;
    /// The pupil has been told that results cannot be kept; a failed write during play is not told again.
    bool ResultsWarningShown = false;
};

} // namespace kvo

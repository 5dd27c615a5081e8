// The shell's shared pieces: the game state every screen reads and writes, the installation settings,
// the sound paths and pointers, the busy wait, and the content files with their scrambling.
#pragma once

#include "core/ContentText.h"
#include "core/Installation.h"
#include "core/ULChSet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tk {
class Application;
}

namespace kvo {

/// The application's title: the caption of every message box and the name of the single-instance lock.
inline constexpr const char* kAppTitle = "Kvorana Orbenik";
/// The message of a broken installation (Windows-1250).
const std::string& InstallationMessage();

using LineList = std::vector<std::string>;

/// The process-wide variables the screens share.
struct GameState {
    std::string MediaRoot;
    std::string DataRoot;
    std::string ClickSoundPath;
    std::string EnterSoundPath;
    std::uint8_t TopicNumber = 1;
    std::uint8_t GameKind = 0;
    std::uint8_t ExampleCount = 5;
    std::uint8_t CategoryNumber = 0;
    std::uint8_t TopicInCategory = 0;
    std::string PlayerName;
    std::uint8_t CorrectCount = 0;
    std::uint8_t WrongCount = 0;
    TLChSet DrawnSetLarge{30};
    TLChSet DrawnSetSmall{10};
    LineList TestLines;
    LineList SpojLines;
    LineList SprLines;
    LineList ObrLines;
    LineList TabLines;
};

/// The one game state of the process.
GameState& Game();
/// Puts the game state back to what it is before start-up (tests start from here).
void ResetGameState();

// ---------------------------------------------------------------- installation settings

/// Fills the two sound paths from MediaRoot.
void SetSoundPaths();

/// Fills the three pointer slots from "cur\hand.cur", "cur\arrow.cur", "cur\help.cur"; a missing or unreadable
/// file leaves the system's pointer of the same kind in its slot.
void LoadCursors(tk::Application& app);

/// Takes over the settings, sets the sound paths and loads the pointers, and empties the drawn-item sets.
void InitInstallation(tk::Application& app, const InstallationSettings& settings);

/// The busy wait: keeps dispatching events until `ms` have passed; 0 returns at once.
void WaitWithMessages(std::uint32_t ms);
/// The application WaitWithMessages dispatches for (set at start-up; tests set theirs).
void SetWaitApplication(tk::Application* app);

// ---------------------------------------------------------------- content files

/// Scrambles (or unscrambles: the same operation) an in-memory stream.
void ScrambleStream(std::string& stream);

/// Reads a content file of DataRoot, unscrambles it and splits it into lines.
/// Throws tk::FileOpenError when it cannot be opened.
LineList LoadContentFile(const std::string& name);

/// Loads "test.dat", "spoj.dat", "spr.dat" and "tab.dat" into their lists and empties ObrLines.
/// Throws tk::FileOpenError when one cannot be opened.
void LoadContentFiles();

/// Writes TabLines back to "tab.dat" (every line ended with CR LF, scrambled), replacing the file in one step
/// so that a failure leaves the previous store whole. False when it could not be written.
bool SaveResultsStore();

} // namespace kvo

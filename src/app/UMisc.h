// The shell's start-up pieces: the installation settings taken over into the game state, the sound paths and
// pointers, and the content files with their scrambling.
#pragma once

#include "core/GameState.h"
#include "core/Installation.h"

#include <string>

namespace tk {
class Application;
}

namespace kvo {

/// Fills the two sound paths from MediaRoot.
void SetSoundPaths(GameState& state);

/// Fills the three pointer slots from "cur\hand.cur", "cur\arrow.cur", "cur\help.cur" of `mediaRoot`; a missing
/// or unreadable file leaves the system's pointer of the same kind in its slot.
void LoadCursors(tk::Application& app, const std::string& mediaRoot);

/// Takes over the settings, sets the sound paths and loads the pointers, and empties the drawn-item sets.
void InitInstallation(tk::Application& app, GameState& state, const InstallationSettings& settings);

/// Scrambles (or unscrambles: the same operation) an in-memory stream.
void ScrambleStream(std::string& stream);

/// Reads a content file of `dataRoot`, unscrambles it and splits it into lines.
/// Throws tk::FileOpenError when it cannot be opened.
LineList LoadContentFile(const std::string& dataRoot, const std::string& name);

/// Loads "test.dat", "spoj.dat", "spr.dat" and "tab.dat" into their lists and empties ObrLines.
/// Throws tk::FileOpenError when one cannot be opened.
void LoadContentFiles(GameState& state);

/// Writes the results of this run that are not on disk yet (each result is written when it is entered; a failed
/// write is tried again here) into "tab.dat" as it is on disk now, and their log lines, and frees the content
/// lists. A run that entered nothing leaves the files alone. False, with the reason in `error`, when results
/// could not be written.
bool SaveResultsStore(GameState& state, std::string& error);

} // namespace kvo

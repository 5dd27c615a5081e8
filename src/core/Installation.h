// Where the installation is: the settings file and its two folders. Shared by the game and the print library
// (which is loaded into the game's process and must find the same installation).
#pragma once

#include <optional>
#include <string>

namespace kvo {

struct InstallationSettings {
    std::string MediaRoot;
    std::string DataRoot;
};

/// The folder where the settings file is looked for: `commandLineDir` when given, else $KVORANA_CONFIG_DIR,
/// else $XDG_CONFIG_HOME/kvorana (default ~/.config/kvorana) when the file is there, else the system's folder
/// KVORANA_SYSTEM_CONFIG_DIR (/etc/kvorana for a program installed under /usr).
std::string SettingsFolder(const std::optional<std::string>& commandLineDir);

/// The settings file "KVORANA.INI" (any letter case) in `folder`, if it exists.
std::optional<std::string> SettingsFile(const std::string& folder);

/// Reads section "OBK", keys "CD" and "HD" of the settings file in `folder`. Nothing when the file is missing,
/// either value is empty, or the data folder does not exist. Each root ends with a separator.
std::optional<InstallationSettings> ReadInstallationSettings(const std::string& folder);

} // namespace kvo

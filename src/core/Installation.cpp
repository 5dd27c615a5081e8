#include "core/Installation.h"

#include "base/Files.h"

#include <cstdlib>
#include <dirent.h>
#include <ini.h>
#include <strings.h>

namespace kvo {

namespace {

std::string withSeparator(std::string root) {
    if (!root.empty() && root.back() != '/' && root.back() != '\\') {
        root += '/';
    }
    return root;
}

} // namespace

std::string SettingsFolder(const std::optional<std::string>& commandLineDir) {
    if (commandLineDir && !commandLineDir->empty()) {
        return *commandLineDir;
    }
    if (const char* env = std::getenv("KVORANA_CONFIG_DIR"); env && *env) {
        return env;
    }
    std::string user;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        user = std::string(xdg) + "/kvorana";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        user = std::string(home) + "/.config/kvorana";
    }
    if (!user.empty() && SettingsFile(user)) {
        return user;
    }
    return KVORANA_SYSTEM_CONFIG_DIR;
}

std::optional<std::string> SettingsFile(const std::string& folder) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) {
        return std::nullopt;
    }
    std::optional<std::string> found;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, "KVORANA.INI") == 0) {
            found = folder + "/" + e->d_name;
            break;
        }
    }
    ::closedir(d);
    if (found && !tk::fileExists(*found)) {
        return std::nullopt;
    }
    return found;
}

std::optional<InstallationSettings> ReadInstallationSettings(const std::string& folder) {
    const auto file = SettingsFile(folder);
    if (!file) {
        return std::nullopt;
    }
    InstallationSettings s;
    auto handler = [](void* user, const char* section, const char* name, const char* value) -> int {
        auto* out = static_cast<InstallationSettings*>(user);
        if (::strcasecmp(section, "OBK") == 0) {
            if (::strcasecmp(name, "CD") == 0) {
                out->MediaRoot = value;
            } else if (::strcasecmp(name, "HD") == 0) {
                out->DataRoot = value;
            }
        }
        return 1;
    };
    if (ini_parse(file->c_str(), handler, &s) < 0) {
        return std::nullopt;
    }
    if (s.MediaRoot.empty() || s.DataRoot.empty() || !tk::directoryExists(s.DataRoot)) {
        return std::nullopt;
    }
    s.MediaRoot = withSeparator(s.MediaRoot);
    s.DataRoot = withSeparator(s.DataRoot);
    return s;
}

} // namespace kvo

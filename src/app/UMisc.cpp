#include "app/UMisc.h"

#include "toolkit/Application.h"
#include "toolkit/Decode.h"
#include "toolkit/Encoding.h"
#include "toolkit/Files.h"

#include <cstdlib>
#include <dirent.h>
#include <ini.h>
#include <strings.h>

namespace kvo {

const std::string& InstallationMessage() {
    static const std::string text =
        tk::W("Nie je možné načítať niektorý z nainštalovaných súborov. Nainštalujte aplikáciu znovu.");
    return text;
}

GameState& Game() {
    static GameState state;
    return state;
}

void ResetGameState() { Game() = GameState{}; }

// ---------------------------------------------------------------- installation settings

namespace {

tk::Application* gWaitApp = nullptr;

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
    return "/etc/kvorana";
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

void SetSoundPaths() {
    auto& g = Game();
    g.ClickSoundPath = g.MediaRoot + "sound\\click.wav";
    g.EnterSoundPath = g.MediaRoot + "sound\\enter.wav";
}

void LoadCursors(tk::Application& app) {
    using S = tk::CursorShape::System;
    struct SlotFile {
        int slot;
        const char* file;
        S fallback;
    };
    static const SlotFile kSlots[] = {
        {tk::CursorHand, "cur\\hand.cur", S::Hand},
        {tk::CursorArrow, "cur\\arrow.cur", S::Arrow},
        {tk::CursorHelp, "cur\\help.cur", S::Help},
    };
    for (const auto& s : kSlots) {
        std::optional<tk::CursorImage> image;
        const std::string name = Game().MediaRoot + s.file;
        if (tk::fileExists(name)) {
            try {
                image = tk::decodeCursor(tk::readFileOrThrow(name));
            } catch (const tk::FileOpenError&) {
                image.reset();
            }
        }
        app.setCursorSlot(s.slot, std::move(image), s.fallback);
    }
}

void InitInstallation(tk::Application& app, const InstallationSettings& settings) {
    auto& g = Game();
    g.MediaRoot = settings.MediaRoot;
    g.DataRoot = settings.DataRoot;
    SetSoundPaths();
    LoadCursors(app);
    g.DrawnSetLarge = TLChSet(30);
    g.DrawnSetSmall = TLChSet(10);
    SetWaitApplication(&app);
}

void SetWaitApplication(tk::Application* app) { gWaitApp = app; }

void WaitWithMessages(std::uint32_t ms) {
    if (gWaitApp) {
        gWaitApp->waitWithMessages(ms);
    }
}

// ---------------------------------------------------------------- content files

void ScrambleStream(std::string& stream) { scrambleBytes(stream); }

LineList LoadContentFile(const std::string& name) {
    std::string stream = tk::readFileOrThrow(Game().DataRoot + name);
    ScrambleStream(stream);
    return splitLines(stream);
}

void LoadContentFiles() {
    auto& g = Game();
    g.TestLines = LoadContentFile("test.dat");
    g.SpojLines = LoadContentFile("spoj.dat");
    g.SprLines = LoadContentFile("spr.dat");
    g.ObrLines.clear();
    g.TabLines = LoadContentFile("tab.dat");
}

bool SaveResultsStore() {
    auto& g = Game();
    std::string stream = joinLines(g.TabLines);
    ScrambleStream(stream);
    const std::string name = g.DataRoot + "tab.dat";
    const std::string path = tk::resolvePath(name).value_or(tk::resolvePath(g.DataRoot).value_or(g.DataRoot) + "/tab.dat");
    const bool ok = writeFileAtomically(path, stream);
    g.TestLines.clear();
    g.SpojLines.clear();
    g.SprLines.clear();
    g.ObrLines.clear();
    return ok;
}

} // namespace kvo

#include "app/UMisc.h"

#include "toolkit/Application.h"
#include "toolkit/Decode.h"
#include "base/Encoding.h"
#include "base/Files.h"

#include <cstdlib>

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

void ResetGameState() {
    Game() = GameState{};
}

// ---------------------------------------------------------------- installation settings

namespace {

tk::Application* gWaitApp = nullptr;

} // namespace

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

void SetWaitApplication(tk::Application* app) {
    gWaitApp = app;
}

void WaitWithMessages(std::uint32_t ms) {
    if (gWaitApp) {
        gWaitApp->waitWithMessages(ms);
    }
}

// ---------------------------------------------------------------- content files

void ScrambleStream(std::string& stream) {
    scrambleBytes(stream);
}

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
    const std::string path =
        tk::resolvePath(name).value_or(tk::resolvePath(g.DataRoot).value_or(g.DataRoot) + "/tab.dat");
    const bool ok = writeFileAtomically(path, stream);
    g.TestLines.clear();
    g.SpojLines.clear();
    g.SprLines.clear();
    g.ObrLines.clear();
    return ok;
}

} // namespace kvo

// The whole program on the headless backend and a private copy of the demo installation's data, started up,
// with the title page closed and the topic selection screen shown.
#pragma once

#include "TestInstall.h"
#include "app/UMisc.h"
#include "app/kvo_obk.h"
#include "games/test/UTest.h"
#include "games/test/UTestSum.h"
#include "games/test/UTestSum2.h"
#include "results/UTabulka.h"
#include "screens/USelect.h"
#include "screens/USelectLayout.h"
#include "screens/USetup.h"
#include "screens/USetupLayout.h"
#include "toolkit/headless/HeadlessBackend.h"
#include "ui/Layout.h"
#include "ui/UHelp.h"
#include "ui/UHint.h"

#include <gtest/gtest.h>
#include <memory>

namespace kvotest {

class GameFixture : public ::testing::Test {
protected:
    explicit GameFixture(TestInstall::Media media = TestInstall::Media::Demo) : install(media) {}

    void SetUp() override {
        kvo::ProgramOptions o;
        o.configDir = install.etc;
        program = std::make_unique<kvo::Program>(backend, o);
        ASSERT_TRUE(program->Startup());
        const kvo::Screens& s = program->screens;
        wndHelp = s.wndHelp.get();
        wndSelect = s.wndSelect.get();
        wndSetup = s.wndSetup.get();
        wndHint = s.wndHint.get();
        wndTabulka = s.wndTabulka.get();
        wndTest = s.wndTest.get();
        wndTestSum = s.wndTestSum.get();
        wndTestSum2 = s.wndTestSum2.get();
        program->ShowMainWindow();
        wndHelp->CloseHelp();
        app().processMessages();
    }
    void TearDown() override {
        if (program) {
            program->Shutdown();
        }
    }

    tk::Application& app() { return program->app; }
    /// The program's game state.
    kvo::GameState& Game() { return program->state; }
    void click(int x, int y, tk::MouseButton b = tk::MouseButton::Left) {
        backend.click({x, y}, b);
        app().processMessages();
    }
    /// A click in the middle of a control's place from its screen's layout table.
    void click(const kvo::layout::Box& box, tk::MouseButton b = tk::MouseButton::Left) {
        click(box.centreX(), box.centreY(), b);
    }
    void press(const kvo::layout::Box& box) { press(box.centreX(), box.centreY()); }
    void release(const kvo::layout::Box& box) { release(box.centreX(), box.centreY()); }
    void moveTo(const kvo::layout::Box& box) { moveTo(box.centreX(), box.centreY()); }
    void press(int x, int y) {
        backend.press({x, y});
        app().processMessages();
    }
    void release(int x, int y) {
        backend.release({x, y});
        app().processMessages();
    }
    void moveTo(int x, int y) {
        backend.moveTo({x, y});
        app().processMessages();
    }
    void type(const std::string& utf8) {
        backend.typeText(utf8);
        app().processMessages();
    }
    void advance(tk::Millis ms) { app().waitWithMessages(ms); }
    tk::Color pixel(int x, int y) {
        app().repaintNow();
        return backend.pixel(x, y);
    }
    /// From the topic selection: a group, a topic of it, the setup screen's count, kind and name, then continue.
    void startGame(kvo::GameKind kind, int count, const std::string& name = "Jana", int group = 1, int topic = 1) {
        click(kvo::layout::select::Typ[static_cast<std::size_t>(group - 1)]);
        const tk::Control* b = wndSelect->TopicButtons[static_cast<std::size_t>(topic - 1)];
        click(b->left() + 20, b->top() + 10);
        for (std::size_t c = 0; c < kvo::layout::setup::kCounts.size(); ++c) {
            if (kvo::layout::setup::kCounts[c] == count) {
                click(kvo::layout::setup::imgPocet[c]);
            }
        }
        click(kvo::layout::setup::imgHra[static_cast<std::size_t>(kvo::KindNumber(kind) - 1)]);
        type(name);
        click(kvo::layout::setup::Pokr);
    }
    /// The topmost visible screen.
    tk::Form* top() {
        auto v = app().visibleForms();
        return v.empty() ? nullptr : v.back();
    }

    TestInstall install;
    tk::HeadlessBackend backend;
    std::unique_ptr<kvo::Program> program;
    // The program's screens under their usual names, for the tests' convenience (set by SetUp).
    kvo::TwndHelp* wndHelp = nullptr;
    kvo::TwndSelect* wndSelect = nullptr;
    kvo::TwndSetup* wndSetup = nullptr;
    kvo::TwndHint* wndHint = nullptr;
    kvo::TwndTabulka* wndTabulka = nullptr;
    kvo::TwndTest* wndTest = nullptr;
    kvo::TwndTestSum* wndTestSum = nullptr;
    kvo::TwndTestSum2* wndTestSum2 = nullptr;
};

} // namespace kvotest

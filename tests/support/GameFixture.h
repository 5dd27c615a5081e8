// The whole program on the headless backend and a private copy of the demo installation's data, started up,
// with the title page closed and the topic selection screen shown.
#pragma once

#include "TestInstall.h"
#include "app/UMisc.h"
#include "app/kvo_obk.h"
#include "toolkit/headless/HeadlessBackend.h"
#include "ui/UHelp.h"

#include <gtest/gtest.h>
#include <memory>

namespace kvotest {

class GameFixture : public ::testing::Test {
protected:
    explicit GameFixture(TestInstall::Media media = TestInstall::Media::Demo) : install(media) {}

    void SetUp() override {
        kvo::ResetGameState();
        kvo::ProgramOptions o;
        o.configDir = install.etc;
        program = std::make_unique<kvo::Program>(backend, o);
        ASSERT_TRUE(program->Startup());
        program->ShowMainWindow();
        kvo::wndHelp->CloseHelp();
        app().processMessages();
    }
    void TearDown() override {
        if (program) {
            program->Shutdown();
        }
    }

    tk::Application& app() { return program->app; }
    void click(int x, int y, tk::MouseButton b = tk::MouseButton::Left) {
        backend.click({x, y}, b);
        app().processMessages();
    }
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
    /// The topmost visible screen.
    tk::Form* top() {
        auto v = app().visibleForms();
        return v.empty() ? nullptr : v.back();
    }

    TestInstall install;
    tk::HeadlessBackend backend;
    std::unique_ptr<kvo::Program> program;
};

} // namespace kvotest

// The toolkit in memory, for tests: no X server, no audio device. Input is injected at window coordinates,
// the clock is virtual and only moves when a loop waits, message boxes take scripted answers, and the last
// composed frame can be read back.
#pragma once

#include "toolkit/Application.h"
#include "toolkit/Backend.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tk {

/// Thrown (deliberately not a std::exception, so no error hook swallows it) when a loop waits for input
/// that the test's script never provides. The test fails instead of hanging.
struct ScriptDry {
    std::string what;
};

class HeadlessBackend : public Backend {
public:
    HeadlessBackend() = default;

    // ---- Backend ----
    std::optional<Event> pollEvent() override;
    void waitForEvent(int timeout) override;
    Millis now() const override { return now_; }
    void present(const Bitmap& frame) override;
    void setCursor(const CursorShape& shape) override { cursor_ = shape; }
    void setTextInput(bool on) override { textInput_ = on; }
    void playSound(const std::optional<std::string>& resolvedPath) override;
    std::optional<MessageResult> scriptedAnswer(const MessageBoxInfo& info) override;
    void messageBoxShown(const MessageBoxInfo& info) override { boxes_.push_back(info); }
    void setTitle(const std::string& title) override { title_ = title; }
    bool openWindow(std::string&) override {
        windowOpen_ = true;
        return true;
    }
    bool switchToGameMode() override {
        ++gameModeRequests_;
        inGameMode_ = gameModeAvailable;
        return gameModeAvailable;
    }
    void restoreDesktopMode() override { inGameMode_ = false; }
    void nativeMessageBox(const MessageBoxInfo& info) override { nativeBoxes_.push_back(info); }

    /// Whether the pretended display offers the game's mode.
    bool gameModeAvailable = true;

    // ---- script ----
    void push(Event e) { queue_.push_back(Queued{std::move(e), false}); }
    void moveTo(Point p);
    void press(Point p, MouseButton b = MouseButton::Left);
    void release(Point p, MouseButton b = MouseButton::Left);
    /// Move, press and release at one point.
    void click(Point p, MouseButton b = MouseButton::Left);
    /// Keys pressed on the keyboard that make the text. Like a real keyboard this depends on typed text being
    /// switched on when the keys are read: on, each key press is followed by the text as typed text; off, the
    /// key presses carry the characters themselves.
    void typeText(const std::string& utf8);
    void key(Key k, bool alt = false);
    /// The next message box is answered with `r` without waiting for input.
    void answerNextBox(MessageResult r) { answers_.push_back(r); }
    /// Runs `f` when a loop would wait for input with nothing queued and nothing scheduled.
    void whenIdle(std::function<void()> f) { idle_.push_back(std::move(f)); }
    /// Runs `f` when the virtual clock reaches `at` during a wait.
    void at(Millis at, std::function<void()> f);
    void after(Millis delta, std::function<void()> f) { at(now_ + delta, std::move(f)); }
    void setNow(Millis t) { now_ = t; }
    bool queueEmpty() const { return queue_.empty(); }

    // ---- read-back ----
    const Bitmap& frame() const { return frame_; }
    Color pixel(int x, int y) const { return frame_.pixelOr(x, y, kBlack); }
    int presentCount() const { return presents_; }
    const std::vector<MessageBoxInfo>& messageBoxes() const { return boxes_; }
    struct SoundPlay {
        std::optional<std::string> path; ///< nothing: the default sound
        Millis at;
    };
    const std::vector<SoundPlay>& sounds() const { return sounds_; }
    void clearSounds() { sounds_.clear(); }
    const CursorShape& cursor() const { return cursor_; }
    bool textInput() const { return textInput_; }
    const std::string& title() const { return title_; }
    bool windowOpen() const { return windowOpen_; }
    bool inGameMode() const { return inGameMode_; }
    int gameModeRequests() const { return gameModeRequests_; }
    const std::vector<MessageBoxInfo>& nativeBoxes() const { return nativeBoxes_; }

private:
    struct Queued {
        Event e;
        bool keyboard = false; ///< text typed on the keyboard, delivered as the typed-text switch says
    };
    std::deque<Queued> queue_;
    std::deque<std::function<void()>> idle_;
    struct Scheduled {
        Millis at;
        std::function<void()> f;
    };
    std::vector<Scheduled> scheduled_; // kept sorted by time
    std::deque<MessageResult> answers_;
    Millis now_ = 1000;
    Bitmap frame_;
    int presents_ = 0;
    std::vector<MessageBoxInfo> boxes_;
    std::vector<SoundPlay> sounds_;
    CursorShape cursor_;
    bool textInput_ = false;
    std::string title_;
    bool windowOpen_ = false;
    bool inGameMode_ = false;
    int gameModeRequests_ = 0;
    std::vector<MessageBoxInfo> nativeBoxes_;
};

/// A headless backend and an application on it, with helpers that inject input and let the loop run.
class Harness {
public:
    Harness() : app(backend) {}
    HeadlessBackend backend;
    Application app;

    void click(int x, int y, MouseButton b = MouseButton::Left) {
        backend.click({x, y}, b);
        app.processMessages();
    }
    void press(int x, int y, MouseButton b = MouseButton::Left) {
        backend.press({x, y}, b);
        app.processMessages();
    }
    void release(int x, int y, MouseButton b = MouseButton::Left) {
        backend.release({x, y}, b);
        app.processMessages();
    }
    void moveTo(int x, int y) {
        backend.moveTo({x, y});
        app.processMessages();
    }
    void type(const std::string& utf8) {
        backend.typeText(utf8);
        app.processMessages();
    }
    void key(Key k) {
        backend.key(k);
        app.processMessages();
    }
    /// Lets the virtual clock run `ms` milliseconds with the loop dispatching events and timers.
    void advance(Millis ms) { app.waitWithMessages(ms); }
    Color pixel(int x, int y) {
        app.repaintNow();
        return backend.pixel(x, y);
    }
};

} // namespace tk

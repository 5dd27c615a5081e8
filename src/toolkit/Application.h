// The application object: the forms in their z-order, the message loop and nested waits, timers,
// the composed frame, pointers, sounds, tooltips, modal message boxes and the error hook.
#pragma once

#include "toolkit/Backend.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Types.h"

#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tk {

class Control;
class Form;
class Timer;

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

class Application {
public:
    explicit Application(Backend& backend);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Backend& backend() { return backend_; }
    Millis now() const { return backend_.now(); }

    void setTitle(std::string titleCp1250);
    const std::string& title() const { return title_; }

    // ---- forms ----
    void setMainForm(Form* f) { main_ = f; }
    Form* mainForm() const { return main_; }
    /// Visible forms, bottom first.
    std::vector<Form*> visibleForms() const;
    /// The form that takes the keys: the topmost visible form that may be active.
    Form* activeForm() const;
    /// Gives back the memory of the pictures of every hidden form (Form::releasePictures): those that screens
    /// decoded while they were made and nobody sees yet.
    void releaseHiddenPictures();

    // ---- the loop ----
    /// Shows the main form and dispatches events until terminate().
    void run();
    /// Dispatches every waiting event and due timer, then repaints if needed; does not wait.
    void processMessages();
    /// Keeps dispatching events until `ms` have passed on the program's clock. Waits for events with a
    /// timeout instead of spinning. 0 returns at once without dispatching. Ends early when the program is
    /// asked to quit.
    void waitWithMessages(Millis ms);
    /// Asks the loop (and every nested loop) to end.
    void terminate();
    bool terminated() const { return terminated_; }

    // ---- errors ----
    /// Receives every exception that escapes an event handler (or a guarded call).
    std::function<void(const std::exception&)> onError;
    /// Runs `f`, passing an escaping exception to onError. Returns false when one escaped.
    bool guarded(const std::function<void()>& f);

    // ---- activation ----
    std::function<void()> onActivate;
    std::function<void()> onDeactivate;
    bool active() const { return active_; }

    // ---- painting ----
    void invalidate() { dirty_ = true; }
    /// Composes the frame and presents it at once.
    void repaintNow();
    /// The last composed frame.
    const Bitmap& frame() const { return frame_; }

    // ---- pointers ----
    /// Fills a cursor slot (1..3) with a picture, or with a system shape when `image` is nothing.
    void setCursorSlot(int slot, std::optional<CursorImage> image, CursorShape::System fallback);
    /// Hides the pointer everywhere (true) or lets each control's own pointer apply (false).
    void setCursorHidden(bool hidden);
    /// The pointer shape in force at the mouse position.
    CursorShape currentCursor() const;
    Point mousePos() const { return mouse_; }

    // ---- sound ----
    /// Plays a wave file by its installation name, asynchronously; a missing file plays the default sound.
    void playSound(const std::string& name);

    // ---- message boxes ----
    /// A modal message box drawn inside the game window. Returns when it is answered or the program quits
    /// (then Ok, or No for a question).
    MessageResult messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                             MessageButtons buttons = MessageButtons::Ok);
    bool modal() const { return box_.has_value(); }
    /// Where the open message box's buttons are (empty when none is open).
    std::vector<Rect> messageBoxButtons() const;
    /// The lines of text the open message box shows (wrapped to the box); empty when none is open.
    std::vector<std::string> messageBoxLines() const;

    // ---- tooltip ----
    /// The tooltip on screen (Windows-1250), empty when none.
    const std::string& tooltipText() const { return tooltipShown_ ? tooltip_ : kNoText; }
    static constexpr Millis kTooltipDelay = 500;
    static constexpr Millis kTooltipDuration = 10000;

    // Used by forms, controls and timers.
    void registerForm(Form* f);
    void unregisterForm(Form* f);
    void raiseForm(Form* f);
    void formHidden(Form* f);
    void controlGone(Control* c);
    void registerTimer(Timer* t);
    void unregisterTimer(Timer* t);

private:
    struct BoxButton {
        Rect rect;
        MessageResult result;
        std::string label;
    };
    struct Box {
        MessageBoxInfo info;
        Rect rect;
        std::vector<BoxButton> buttons;
        std::vector<std::string> lines;
        int hot = -1;
        std::optional<MessageResult> result;
    };

    void dispatch(const Event& e);
    void dispatchMouse(const Event& e);
    void dispatchKey(const Event& e);
    void dispatchBox(const Event& e);
    void fireTimers();
    void updateHover();
    void updateCursor();
    void updateTooltip();
    int nextTimeout(std::optional<Millis> deadline) const;
    Control* hitTest(Point p, bool allowDisabled) const;
    void compose();
    void paintTooltip();
    void paintBox();
    void layoutBox(Box& b);
    void turn(std::optional<Millis> deadline);
    /// Takes the mouse away from the control that holds it after a press, and tells it so.
    void loseCapture();

    static const std::string kNoText;

    Backend& backend_;
    std::string title_;
    std::vector<Form*> forms_; // bottom first
    Form* main_ = nullptr;
    std::vector<Timer*> timers_;
    bool terminated_ = false;
    bool dirty_ = true;
    bool active_ = true;
    Bitmap frame_;
    Point mouse_{-1, -1};
    Control* capture_ = nullptr;
    Control* releasing_ = nullptr;
    MouseButton captureButton_ = MouseButton::Left;
    Control* hover_ = nullptr;
    std::array<std::optional<CursorImage>, 4> cursorImages_;
    std::array<CursorShape::System, 4> cursorFallback_{CursorShape::System::Arrow, CursorShape::System::Arrow,
                                                       CursorShape::System::Hand, CursorShape::System::Help};
    bool cursorHidden_ = false;
    CursorShape lastCursor_{CursorShape::System::None, nullptr};
    bool cursorSent_ = false;
    std::string tooltip_;
    Control* tooltipOwner_ = nullptr;
    Millis hoverSince_ = 0;
    bool tooltipShown_ = false;
    Point tooltipAt_;
    std::optional<Box> box_;
    bool textInput_ = false;
};

} // namespace tk

// What the toolkit needs of the machine: events, a clock, showing the composed frame, pointers and sound.
// SdlBackend does it with a real window; HeadlessBackend in memory for tests.
#pragma once

#include "toolkit/Bitmap.h"
#include "toolkit/Decode.h"
#include "toolkit/Types.h"

#include <functional>
#include <optional>
#include <string>

namespace tk {

enum class Key { None, Backspace, Delete, Left, Right, Home, End, Enter, Escape, Tab, SelectAll, Other };

struct Event {
    enum class Type {
        MouseMove,
        MouseDown,
        MouseUp,
        KeyDown,      ///< a key; `key` tells which. A key that makes a character while typed text is off
                      ///< carries the character in `text` (with it on, the character follows as TextInput)
        TextInput,    ///< typed text, UTF-8 in `text`
        CloseRequest, ///< the window's close button or the platform's close key
        Quit,         ///< the program is asked to end at once (a signal)
        FocusGained,
        FocusLost,
        Expose,
        Wake, ///< nothing happened; a wait was cut short
    };
    Type type = Type::Wake;
    Point pos;
    MouseButton button = MouseButton::Left;
    Key key = Key::None;
    bool alt = false;
    std::string text;
};

/// A pointer as the program asks for it: one of the system's own shapes, or a picture from a file.
struct CursorShape {
    enum class System { Arrow, Hand, Help, None };
    System system = System::Arrow;
    const CursorImage* image = nullptr; ///< when set, this picture instead of the system shape

    friend bool operator==(const CursorShape&, const CursorShape&) = default;
};

enum class MessageIcon { None, Error, Information, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageResult { Ok, Yes, No };

struct MessageBoxInfo {
    std::string text;    ///< Windows-1250
    std::string caption; ///< Windows-1250
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

class Backend {
public:
    virtual ~Backend() = default;

    /// The next event, if one is waiting; never blocks.
    virtual std::optional<Event> pollEvent() = 0;
    /// Blocks until an event is waiting or `timeout` ms have passed; a negative timeout waits for ever.
    /// Returns without consuming the event.
    virtual void waitForEvent(int timeout) = 0;
    /// The program's only clock.
    virtual Millis now() const = 0;
    /// Shows the composed 640x480 frame.
    virtual void present(const Bitmap& frame) = 0;
    virtual void setCursor(const CursorShape& shape) = 0;
    /// Starts or stops the delivery of typed text (an edit field has the focus). Key presses arrive either way.
    virtual void setTextInput(bool on) = 0;
    /// Plays a wave file asynchronously on the one sound channel, stopping the sound playing there.
    /// Nothing means the default sound (the file was missing or unreadable). Silence without a sound device.
    virtual void playSound(const std::optional<std::string>& resolvedPath) = 0;
    /// A scripted answer for a message box about to be shown (test harness); real backends return nothing.
    virtual std::optional<MessageResult> scriptedAnswer(const MessageBoxInfo& info) {
        (void)info;
        return std::nullopt;
    }
    /// Shown when a message box opens (the harness records it).
    virtual void messageBoxShown(const MessageBoxInfo& info) { (void)info; }
    /// Sets the window's title.
    virtual void setTitle(const std::string& titleCp1250) { (void)titleCp1250; }
    /// Opens the window (the real backend creates it here; the headless one has it from the start).
    virtual bool openWindow(std::string& error) {
        (void)error;
        return true;
    }
    /// Switches to the game's display mode (full screen at 640x480); false when the display cannot, and the
    /// window then stays full screen in the desktop's mode with the picture enlarged to fill it.
    virtual bool switchToGameMode() { return true; }
    /// The desktop's own display mode again (the window leaves full screen).
    virtual void restoreDesktopMode() {}
    /// The platform's own message box, for messages before the window exists; also written to standard error.
    virtual void nativeMessageBox(const MessageBoxInfo& info) { (void)info; }

    /// Called when the connection to the display breaks (a logout, a lost X server). The process ends right after
    /// it returns: the handler may only write files, never touch the screen.
    std::function<void()> onDisplayLost;
};

} // namespace tk

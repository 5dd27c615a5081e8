// The real backend: one SDL window that shows the 640x480 frame, and SDL's sound device for the sounds.
#pragma once

#include "toolkit/Backend.h"

#include <map>
#include <memory>
#include <string>

namespace tk {

class SdlBackend : public Backend {
public:
    enum class Mode {
        Windowed, ///< a plain 640x480 window
        GameMode, ///< full screen, the display switched to 640x480 when it can be, else as Scaled with no factor
        Scaled,   ///< full screen in the desktop's own mode, the picture enlarged (FitPicture)
    };
    struct Options {
        Mode mode = Mode::Windowed;
        int scale = 0; ///< for Scaled: the whole factor, 0 to fill the screen
        std::string title;
    };

    SdlBackend();
    explicit SdlBackend(Options options);
    ~SdlBackend() override;

    /// Starts SDL's video (and audio, silently without a device). False with `error` filled on failure.
    bool start(std::string& error);
    /// Creates the window; false with `error` filled on failure.
    bool openWindow(std::string& error) override;
    bool windowOpen() const;

    /// The desktop's mode as it was at start.
    struct DisplayMode {
        int width = 0;
        int height = 0;
        int bitsPerPixel = 0;
    };
    DisplayMode desktopMode() const;
    /// Switches the window to full screen in a 640x480 mode at 16 bits per pixel or the closest the display
    /// offers; false when the display has no such mode (the window then stays full screen in the desktop's
    /// mode with the picture enlarged to fill it).
    bool switchToGameMode() override;
    /// Leaves the game mode: the desktop's own mode is back.
    void restoreDesktopMode() override;

    /// Ends the process at once with `status`, once the results are written and the display restored: the
    /// sound stops, a display mode SDL switched is put back, and the system takes back the rest (the window
    /// goes with the connection to the display). Nothing after it runs.
    [[noreturn]] void endProcess(int status);

    /// The platform's own message box (used before the window exists), also written to standard error. The box
    /// is shown by a helper process (this program started again with `kNativeBoxOption`): it holds none of this
    /// program's descriptors (the single-instance lock is close-on-exec) and ends when this program ends, also on
    /// SIGTERM or kill -9.
    void nativeMessageBox(const MessageBoxInfo& info) override;

    /// The hidden command-line option that makes the program the helper of `nativeMessageBox`:
    /// `kvorana --native-message-box ICON CAPTION TEXT` (UTF-8). `main` hands such a call to `runNativeBoxHelper`
    /// before anything else.
    static constexpr const char* kNativeBoxOption = "--native-message-box";
    static int runNativeBoxHelper(int argc, char** argv);

    // Backend
    std::optional<Event> pollEvent() override;
    void waitForEvent(int timeout) override;
    Millis now() const override;
    void present(const Bitmap& frame) override;
    void setCursor(const CursorShape& shape) override;
    void setTextInput(bool on) override;
    void playSound(const std::optional<std::string>& resolvedPath) override;
    void setTitle(const std::string& titleCp1250) override;

private:
    void openAudio();
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace tk

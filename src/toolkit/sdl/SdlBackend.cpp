#include "toolkit/sdl/SdlBackend.h"

#include "base/Encoding.h"
#include "base/Files.h"
#include "toolkit/Decode.h"
#include "toolkit/ExitTrace.h"
#include "toolkit/Scaling.h"
#include "toolkit/sdl/ComposeCache.h"
#include "toolkit/sdl/SdlKeys.h"
#include "toolkit/sdl/X11Watch.h"

#include <SDL.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tk {

namespace {

// The sound device's sample rate.
constexpr int kSoundRate = 22050;

// SIGHUP (the terminal or the session ends) asks the program to end in order, as SIGTERM and SIGINT do through
// SDL. The handler only sets the flag; the event loop looks at it at least every few tenths of a second.
volatile std::sig_atomic_t hangUp = 0;

void onHangUp(int) {
    hangUp = 1;
}

// The backend whose display is watched.
SdlBackend* watched = nullptr;

void displayLost() {
    if (watched && watched->onDisplayLost) {
        watched->onDisplayLost();
    }
}

} // namespace

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    Options options;
    bool videoUp = false;
    bool audioUp = false;
    bool audioTried = false;
    DisplayMode desktop;
    bool gameMode = false;     // the display is switched to 640x480
    bool everSwitched = false; // it was at some time, so SDL must put the desktop's mode back
    // Where the 640x480 picture lands in the window, and the enlarged picture when it is enlarged.
    Placement place;
    PictureScaler scaler;
    Bitmap enlarged;
    // The sound device plays 16-bit mono samples at 22050 Hz (SDL converts them for the hardware); a sound is
    // kept in that form once it is read.
    SDL_AudioDeviceID audio = 0;
    std::map<std::string, std::optional<std::vector<Uint8>>> sounds;
    std::vector<Uint8> defaultSound;
    std::map<const void*, SDL_Cursor*> imageCursors;
    std::map<int, SDL_Cursor*> systemCursors;

    void computePlacement() {
        int w = 640;
        int h = 480;
        SDL_GetWindowSize(window, &w, &h);
        if (SDL_Surface* s = SDL_GetWindowSurface(window)) {
            w = s->w;
            h = s->h;
        }
        // Full screen without the game's own mode fills the screen as --scale auto does.
        const bool enlarge = options.mode == Mode::Scaled || (options.mode == Mode::GameMode && !gameMode);
        place = enlarge ? FitPicture(w, h, options.mode == Mode::Scaled ? options.scale : 0) : FitPicture(w, h, 1);
    }

    Point toLogical(int x, int y) const { return place.toPicture(x, y); }
};

SdlBackend::SdlBackend() : SdlBackend(Options{}) {}

SdlBackend::SdlBackend(Options options) : d_(std::make_unique<Impl>()) {
    d_->options = std::move(options);
}

SdlBackend::~SdlBackend() {
    if (watched == this) {
        watched = nullptr;
    }
    if (d_->audioUp) {
        SDL_ClearQueuedAudio(d_->audio);
        SDL_CloseAudioDevice(d_->audio);
        exitStep("sound device closed");
    }
    for (auto& [k, c] : d_->imageCursors) {
        SDL_FreeCursor(c);
    }
    for (auto& [k, c] : d_->systemCursors) {
        SDL_FreeCursor(c);
    }
    if (d_->window) {
        SDL_DestroyWindow(d_->window);
        exitStep("window destroyed");
    }
    if (d_->videoUp) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
        exitStep("SDL video and audio ended");
    }
}

bool SdlBackend::start(std::string& error) {
    // A software surface is all the program needs; the GL path costs memory and start-up time.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Closing the window is a request the main screen answers with its quit question; SDL_QUIT comes
    // only from signals, which end the program in order.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    useComposeCache();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    d_->videoUp = true;
    // SDL starts with typed text on; the toolkit switches it on when a text field has the focus.
    SDL_StopTextInput();
    struct sigaction sa {};
    sa.sa_handler = onHangUp;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGHUP, &sa, nullptr);
    watched = this;
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "x11") == 0) {
        watchX11Connection(displayLost);
    }
    SDL_DisplayMode dm{};
    if (SDL_GetDesktopDisplayMode(0, &dm) == 0) {
        d_->desktop = DisplayMode{dm.w, dm.h, static_cast<int>(SDL_BITSPERPIXEL(dm.format))};
    }
    return true;
}

bool SdlBackend::openWindow(std::string& error) {
    const Options& options = d_->options;
    const std::string title = cp1250ToUtf8(options.title);
    Uint32 flags = SDL_WINDOW_SHOWN;
    int w = 640;
    int h = 480;
    if (options.mode != Mode::Windowed) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        w = d_->desktop.width > 0 ? d_->desktop.width : 640;
        h = d_->desktop.height > 0 ? d_->desktop.height : 480;
    }
    d_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!d_->window) {
        error = SDL_GetError();
        return false;
    }
    d_->computePlacement();
    return true;
}

bool SdlBackend::windowOpen() const {
    return d_->window != nullptr;
}

SdlBackend::DisplayMode SdlBackend::desktopMode() const {
    return d_->desktop;
}

bool SdlBackend::switchToGameMode() {
    if (!d_->window) {
        return false;
    }
    if (d_->options.mode != Mode::GameMode) {
        // A plain window or a scaled picture: the display is never switched.
        return true;
    }
    SDL_DisplayMode want{SDL_PIXELFORMAT_RGB565, 640, 480, 0, nullptr};
    SDL_DisplayMode got{};
    const bool found = SDL_GetClosestDisplayMode(0, &want, &got) != nullptr && got.w == 640 && got.h == 480;
    if (found) {
        SDL_SetWindowDisplayMode(d_->window, &got);
        SDL_SetWindowFullscreen(d_->window, SDL_WINDOW_FULLSCREEN);
        SDL_Surface* s = SDL_GetWindowSurface(d_->window);
        // SDL reports success even when the switch did not happen: believe the surface's real size.
        d_->gameMode = s && s->w == 640 && s->h == 480;
        d_->everSwitched = true;
    } else {
        d_->gameMode = false;
    }
    if (!d_->gameMode) {
        SDL_SetWindowFullscreen(d_->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    d_->computePlacement();
    return d_->gameMode;
}

void SdlBackend::restoreDesktopMode() {
    if (!d_->window) {
        return;
    }
    if (d_->options.mode != Mode::GameMode || !d_->gameMode) {
        // The display was never switched: the picture stays enlarged on the desktop's own mode.
        return;
    }
    // The window leaves full screen, which gives the display back its desktop mode.
    SDL_SetWindowFullscreen(d_->window, 0);
    d_->gameMode = false;
    d_->computePlacement();
}

void SdlBackend::endProcess(int status) {
    // Closing the sound device waits for its buffers to play out, and leaving full screen waits for the
    // window manager: together they kept the program on screen, black, for up to two seconds after the pupil's
    // answer. The system takes both back when the process ends; only a switched display mode must be put back
    // by us (the X server keeps a mode after its client is gone).
    if (d_->audioUp) {
        SDL_ClearQueuedAudio(d_->audio);
        SDL_PauseAudioDevice(d_->audio, 1);
    }
    if (d_->window && d_->everSwitched) {
        SDL_DestroyWindow(d_->window);
        d_->window = nullptr;
        exitStep("window destroyed, desktop mode back");
    }
    exitStep("process ends");
    std::fflush(nullptr);
    std::_Exit(status);
}

void SdlBackend::openAudio() {
    SDL_AudioSpec want{};
    want.freq = kSoundRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        (d_->audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0)) != 0) {
        d_->audioUp = true;
        SDL_PauseAudioDevice(d_->audio, 0);
        // The default sound: a short soft beep, made here so that it needs no file.
        const int n = kSoundRate / 8;
        std::vector<Sint16> samples(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const double env = std::min(1.0, (n - i) / (n * 0.3));
            samples[static_cast<std::size_t>(i)] =
                static_cast<Sint16>(9000 * env * std::sin(2 * M_PI * 880.0 * i / kSoundRate));
        }
        const auto* bytes = reinterpret_cast<const Uint8*>(samples.data());
        d_->defaultSound.assign(bytes, bytes + samples.size() * sizeof(Sint16));
    } else {
        // No sound device: the program plays in silence.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

namespace {

// The helper's process group: itself and the process SDL forks to draw the box.
void endHelperGroup(int) {
    ::kill(0, SIGKILL);
}

} // namespace

void SdlBackend::nativeMessageBox(const MessageBoxInfo& info) {
    const std::string text = cp1250ToUtf8(info.text);
    const std::string caption = cp1250ToUtf8(info.caption);
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
    const std::string icon = info.icon == MessageIcon::Error ? "error" : "information";
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        // The kernel sends SIGTERM when this program ends, however it ends; the helper then ends its group.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) {
            ::_exit(0);
        }
        const char* args[] = {"kvorana", kNativeBoxOption, icon.c_str(), caption.c_str(), text.c_str(), nullptr};
        ::execv("/proc/self/exe", const_cast<char* const*>(args));
        ::_exit(127);
    }
    if (child < 0) {
        return; // the message is on standard error
    }
    // While the box is up, a signal that ends the program ends it (SDL's own handlers would only queue a quit
    // event that nobody reads here); the helper goes with it.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    struct sigaction oldTerm {};
    struct sigaction oldInt {};
    struct sigaction oldHup {};
    ::sigaction(SIGTERM, &dfl, &oldTerm);
    ::sigaction(SIGINT, &dfl, &oldInt);
    ::sigaction(SIGHUP, &dfl, &oldHup);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ::sigaction(SIGTERM, &oldTerm, nullptr);
    ::sigaction(SIGINT, &oldInt, nullptr);
    ::sigaction(SIGHUP, &oldHup, nullptr);
}

int SdlBackend::runNativeBoxHelper(int argc, char** argv) {
    if (argc != 5) {
        return 2;
    }
    struct sigaction end {};
    end.sa_handler = endHelperGroup;
    ::sigaction(SIGTERM, &end, nullptr);
    ::sigaction(SIGINT, &end, nullptr);
    ::sigaction(SIGHUP, &end, nullptr);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const Uint32 flags = std::string_view(argv[2]) == "error" ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    const int r = SDL_ShowSimpleMessageBox(flags, argv[3], argv[4], nullptr);
    return r == 0 ? 0 : 1;
}

std::optional<Event> SdlBackend::pollEvent() {
    if (hangUp) {
        hangUp = 0;
        Event e;
        e.type = Event::Type::Quit;
        return e;
    }
    SDL_Event s;
    while (SDL_PollEvent(&s)) {
        Event e;
        switch (s.type) {
        case SDL_QUIT:
            e.type = Event::Type::Quit;
            return e;
        case SDL_MOUSEMOTION:
            e.type = Event::Type::MouseMove;
            e.pos = d_->toLogical(s.motion.x, s.motion.y);
            return e;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            e.type = s.type == SDL_MOUSEBUTTONDOWN ? Event::Type::MouseDown : Event::Type::MouseUp;
            e.pos = d_->toLogical(s.button.x, s.button.y);
            e.button = MapButton(s.button.button);
            return e;
        case SDL_KEYDOWN:
            if (s.key.keysym.sym == SDLK_F4 && (s.key.keysym.mod & KMOD_ALT)) {
                e.type = Event::Type::CloseRequest;
                return e;
            }
            e.type = Event::Type::KeyDown;
            e.key = MapKey(s.key.keysym);
            e.alt = (s.key.keysym.mod & KMOD_ALT) != 0;
            if (s.key.keysym.sym == SDLK_a && (s.key.keysym.mod & KMOD_CTRL) && !(s.key.keysym.mod & KMOD_ALT)) {
                e.key = Key::SelectAll;
            } else if (e.key == Key::Other && !SDL_IsTextInputActive()) {
                // Without typed text the key itself tells its character, so that every key press reaches the
                // program (a help page closes on any key). With typed text on, SDL sends the character next.
                e.text = KeyCharacter(s.key.keysym);
            }
            return e;
        case SDL_TEXTINPUT:
            e.type = Event::Type::TextInput;
            e.text = s.text.text;
            return e;
        case SDL_WINDOWEVENT:
            switch (s.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                e.type = Event::Type::CloseRequest;
                return e;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                e.type = Event::Type::FocusGained;
                return e;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                e.type = Event::Type::FocusLost;
                return e;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                d_->computePlacement();
                e.type = Event::Type::Expose;
                return e;
            default:
                continue;
            }
        default:
            continue;
        }
    }
    return std::nullopt;
}

void SdlBackend::waitForEvent(int timeout) {
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        return;
    }
    // The wait goes in slices, so that a hang-up signal (which does not wake SDL's wait) is seen soon.
    constexpr int kSlice = 250;
    int left = timeout;
    while (!hangUp && (timeout < 0 || left > 0)) {
        const int slice = timeout < 0 ? kSlice : std::min(left, kSlice);
        if (SDL_WaitEventTimeout(nullptr, slice) == 1) {
            return;
        }
        left -= slice;
    }
}

Millis SdlBackend::now() const {
    return static_cast<Millis>(SDL_GetTicks64());
}

void SdlBackend::present(const Bitmap& frame) {
    if (!d_->window) {
        return;
    }
    SDL_Surface* target = SDL_GetWindowSurface(d_->window);
    if (!target) {
        return;
    }
    const Placement& p = d_->place;
    const Bitmap* shown = &frame;
    if (p.width != frame.width() || p.height != frame.height()) {
        if (d_->enlarged.width() != p.width || d_->enlarged.height() != p.height) {
            d_->enlarged.resize(p.width, p.height);
        }
        d_->scaler.scale(frame, d_->enlarged);
        shown = &d_->enlarged;
    }
    SDL_Surface* src =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(shown->pixels().data()), shown->width(), shown->height(),
                                           32, shown->width() * 4, SDL_PIXELFORMAT_XRGB8888);
    if (!src) {
        return;
    }
    if (p.left > 0 || p.top > 0) {
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    }
    SDL_Rect dst{p.left, p.top, shown->width(), shown->height()};
    SDL_BlitSurface(src, nullptr, target, &dst);
    SDL_FreeSurface(src);
    SDL_UpdateWindowSurface(d_->window);
}

void SdlBackend::setCursor(const CursorShape& shape) {
    if (shape.system == CursorShape::System::None && !shape.image) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_ShowCursor(SDL_ENABLE);
    SDL_Cursor* cur = nullptr;
    if (shape.image) {
        auto it = d_->imageCursors.find(shape.image);
        if (it == d_->imageCursors.end()) {
            const CursorImage& ci = *shape.image;
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(ci.argb.data()), ci.width,
                                                                ci.height, 32, ci.width * 4, SDL_PIXELFORMAT_ARGB8888);
            SDL_Cursor* c = s ? SDL_CreateColorCursor(s, ci.hotX, ci.hotY) : nullptr;
            if (s) {
                SDL_FreeSurface(s);
            }
            it = d_->imageCursors.emplace(shape.image, c).first;
        }
        cur = it->second;
    }
    if (!cur) {
        SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
        if (shape.system == CursorShape::System::Hand) {
            id = SDL_SYSTEM_CURSOR_HAND;
        }
        // SDL has no help arrow; the arrow stands in for it.
        auto it = d_->systemCursors.find(static_cast<int>(id));
        if (it == d_->systemCursors.end()) {
            it = d_->systemCursors.emplace(static_cast<int>(id), SDL_CreateSystemCursor(id)).first;
        }
        cur = it->second;
    }
    if (cur) {
        SDL_SetCursor(cur);
    }
}

void SdlBackend::setTextInput(bool on) {
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

namespace {

// A sound file of the installation, no larger than the sound limit allows, checked and rewritten by our own
// reader before SDL's sees it, as the device's samples. Nothing when the file is missing, too long or not a sound
// we play.
std::optional<std::vector<Uint8>> loadSound(const std::string& path) {
    std::string bytes;
    try {
        bytes = readMediaFile(path, kMaxSoundBytes + 65536);
    } catch (const FileOpenError&) {
        return std::nullopt;
    }
    const auto wav = sanitizeWav(bytes);
    if (!wav) {
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(wav->data(), static_cast<int>(wav->size()));
    SDL_AudioSpec wavFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wavFormat, &buffer, &length)) {
        return std::nullopt;
    }
    SDL_AudioCVT cvt{};
    const int built =
        SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, 1, kSoundRate);
    std::optional<std::vector<Uint8>> out;
    if (built == 0) {
        out.emplace(buffer, buffer + length);
    } else if (built > 0 && cvt.len_mult > 0) {
        std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
        std::copy(buffer, buffer + length, work.begin());
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) == 0) {
            work.resize(static_cast<std::size_t>(cvt.len_cvt));
            out = std::move(work);
        }
    }
    SDL_FreeWAV(buffer);
    return out;
}

} // namespace

void SdlBackend::playSound(const std::optional<std::string>& resolvedPath) {
    // The sound device is opened at the first sound, so that start-up does not wait for it.
    if (!d_->audioTried) {
        d_->audioTried = true;
        openAudio();
    }
    if (!d_->audioUp) {
        return;
    }
    const std::vector<Uint8>* sound = nullptr;
    if (resolvedPath) {
        auto it = d_->sounds.find(*resolvedPath);
        if (it == d_->sounds.end()) {
            it = d_->sounds.emplace(*resolvedPath, loadSound(*resolvedPath)).first;
        }
        if (it->second) {
            sound = &*it->second;
        }
    }
    if (!sound) {
        sound = &d_->defaultSound;
    }
    // One sound at a time: a new sound stops the one playing.
    SDL_ClearQueuedAudio(d_->audio);
    if (!sound->empty()) {
        SDL_QueueAudio(d_->audio, sound->data(), static_cast<Uint32>(sound->size()));
    }
}

void SdlBackend::setTitle(const std::string& titleCp1250) {
    if (d_->window) {
        SDL_SetWindowTitle(d_->window, cp1250ToUtf8(titleCp1250).c_str());
    }
}

} // namespace tk

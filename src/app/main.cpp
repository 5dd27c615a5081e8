// The entry point of `kvorana`.
#include "app/kvo_obk.h"
#include "core/GameState.h"
#include "toolkit/ExitTrace.h"
#include "toolkit/sdl/SdlBackend.h"

#include <cstdio>
#include <malloc.h>
#include <string_view>

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == tk::SdlBackend::kNativeBoxOption) {
        // This program started again to show a message box before its window exists (see nativeMessageBox).
        return tk::SdlBackend::runNativeBoxHelper(argc, argv);
    }
    tk::startStep("main");
    // Pictures are large blocks that come and go with the screens: each gets its own mapping, given back to the
    // system as soon as it is freed. (The C library would otherwise raise that limit at the first large block
    // freed, keep the later ones in its heap and hold their memory after the screens let them go.)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    const kvo::ProgramOptions options = kvo::ParseOptions(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "kvorana: %s\n\n%s", options.error.c_str(), kvo::UsageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(kvo::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("kvorana " KVORANA_VERSION);
        return 0;
    }
    // A second copy ends at once, silently.
    if (!kvo::AcquireSingleInstanceLock()) {
        return 0;
    }
    tk::SdlBackend::Options display;
    display.title = kvo::kAppTitle;
    switch (options.display) {
    case kvo::ProgramOptions::Display::GameMode:
        display.mode = tk::SdlBackend::Mode::GameMode;
        break;
    case kvo::ProgramOptions::Display::Windowed:
        display.mode = tk::SdlBackend::Mode::Windowed;
        break;
    case kvo::ProgramOptions::Display::Scaled:
        display.mode = tk::SdlBackend::Mode::Scaled;
        display.scale = options.scale;
        break;
    }
    tk::SdlBackend backend(display);
    std::string error;
    if (!backend.start(error)) {
        std::fprintf(stderr, "kvorana: SDL: %s\n", error.c_str());
        return 1;
    }
    tk::startStep("SDL video started");
    int status = 0;
    kvo::Program program(backend, options);
    if (program.Startup()) {
        program.Run();
    } else {
        status = 1;
    }
    program.Shutdown();
    // The results are written and the display is back: the process ends without taking its screens, sound
    // device and window apart one by one, which the system does at once.
    backend.endProcess(status);
}

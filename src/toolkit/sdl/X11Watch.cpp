#include "toolkit/sdl/X11Watch.h"

#include <X11/Xlib.h>
#include <cstdio>
#include <unistd.h>

namespace tk {

namespace {

void (*said)() = nullptr;

// Xlib ends the process when this returns; the display is gone, so nothing here may touch it.
int onConnectionBroken(Display*) {
    static const char text[] = "kvorana: spojenie s obrazovkou sa prerušilo, hra končí\n";
    if (::write(STDERR_FILENO, text, sizeof text - 1) < 0) {
        // nothing to be done
    }
    if (said) {
        said();
    }
    std::fflush(stderr);
    ::_exit(1);
}

} // namespace

void watchX11Connection(void (*lastWord)()) {
    said = lastWord;
    XSetIOErrorHandler(onConnectionBroken);
}

} // namespace tk

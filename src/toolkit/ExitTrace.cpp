#include "toolkit/ExitTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace tk {

void exitStep(const char* what) {
    static const bool on = [] {
        const char* v = std::getenv("KVORANA_TRACE_EXIT");
        return v && *v && *v != '0';
    }();
    if (!on) {
        return;
    }
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::fprintf(stderr, "kvorana: exit %8.1f ms  %s\n", ms, what);
}

void startStep(const char* what) {
    static const bool on = [] {
        const char* v = std::getenv("KVORANA_TRACE_START");
        return v && *v && *v != '0';
    }();
    if (!on) {
        return;
    }
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    static Clock::time_point last = start;
    const Clock::time_point now = Clock::now();
    const auto ms = std::chrono::duration<double, std::milli>(now - start).count();
    const auto step = std::chrono::duration<double, std::milli>(now - last).count();
    last = now;
    std::fprintf(stderr, "kvorana: start %8.1f ms %8.1f ms  %s\n", ms, step, what);
}

} // namespace tk

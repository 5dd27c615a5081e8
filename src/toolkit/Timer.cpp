#include "toolkit/Timer.h"

#include "toolkit/Application.h"

namespace tk {

Timer::Timer(Application& app, Millis interval) : app_(app), interval_(interval) {
    app_.registerTimer(this);
}

Timer::~Timer() {
    app_.unregisterTimer(this);
}

void Timer::setInterval(Millis ms) {
    interval_ = ms;
    if (enabled_) {
        due_ = app_.now() + interval_;
    }
}

void Timer::setEnabled(bool on) {
    if (on == enabled_) {
        return;
    }
    enabled_ = on;
    if (on) {
        due_ = app_.now() + interval_;
    }
}

} // namespace tk

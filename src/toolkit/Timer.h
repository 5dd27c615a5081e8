// A timer that ticks on the program's clock while the message loop (or a wait) runs.
#pragma once

#include "toolkit/Types.h"

#include <functional>

namespace tk {

class Application;

class Timer {
public:
    explicit Timer(Application& app, Millis interval = 1000);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    Millis interval() const { return interval_; }
    void setInterval(Millis ms);
    bool enabled() const { return enabled_; }
    /// Enabling starts a new interval from now.
    void setEnabled(bool on);

    std::function<void(Timer&)> onTimer;

private:
    friend class Application;
    Application& app_;
    Millis interval_;
    bool enabled_ = false;
    Millis due_ = 0;
};

} // namespace tk

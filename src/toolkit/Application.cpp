#include "toolkit/Application.h"

#include "base/Encoding.h"
#include "base/Files.h"
#include "toolkit/Control.h"
#include "toolkit/ExitTrace.h"
#include "toolkit/Form.h"
#include "toolkit/Timer.h"
#include "toolkit/WrappingClock.h"

#include <algorithm>
#include <cstdint>

namespace tk {

const std::string Application::kNoText;

// The frame gets its pixels at the first composing, once the window is open.
Application::Application(Backend& backend) : backend_(backend) {}

Application::~Application() = default;

void Application::setTitle(std::string titleCp1250) {
    title_ = std::move(titleCp1250);
    backend_.setTitle(title_);
}

// ------------------------------------------------------------------ forms

void Application::registerForm(Form* f) {
    forms_.insert(forms_.begin(), f);
}

void Application::unregisterForm(Form* f) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
    if (main_ == f) {
        main_ = nullptr;
    }
    controlGone(f);
}

void Application::raiseForm(Form* f) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
    if (f->stayOnTop) {
        forms_.push_back(f);
    } else {
        auto it = std::find_if(forms_.begin(), forms_.end(), [](Form* g) { return g->stayOnTop; });
        forms_.insert(it, f);
    }
    invalidate();
}

void Application::formHidden(Form*) {
    invalidate();
}

void Application::controlGone(Control* c) {
    if (releasing_ == c) {
        releasing_ = nullptr;
    }
    if (capture_ == c) {
        capture_ = nullptr;
    }
    if (hover_ == c) {
        hover_ = nullptr;
    }
    if (tooltipOwner_ == c) {
        tooltipOwner_ = nullptr;
        tooltipShown_ = false;
    }
}

void Application::releaseHiddenPictures() {
    for (Form* f : forms_) {
        if (!f->visible()) {
            f->releasePictures();
        }
    }
}

std::vector<Form*> Application::visibleForms() const {
    std::vector<Form*> out;
    for (Form* f : forms_) {
        if (f->visible()) {
            out.push_back(f);
        }
    }
    return out;
}

Form* Application::activeForm() const {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
        if ((*it)->visible() && !(*it)->noActivate) {
            return *it;
        }
    }
    return nullptr;
}

void Application::registerTimer(Timer* t) {
    timers_.push_back(t);
}

void Application::unregisterTimer(Timer* t) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
}

// ------------------------------------------------------------------ loop

bool Application::guarded(const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        if (onError) {
            onError(e);
        }
        return false;
    }
}

void Application::run() {
    if (main_ && !terminated_) {
        main_->showForm();
    }
    while (!terminated_) {
        turn(std::nullopt);
    }
    exitStep("message loop ended");
}

void Application::terminate() {
    terminated_ = true;
}

void Application::waitWithMessages(Millis ms) {
    if (ms == 0) {
        return;
    }
    // Compared as a signed distance, so a deadline past the clock's wrap still ends on time.
    const Millis deadline = now() + ms;
    while (!terminated_ && later(deadline, now()) > 0) {
        turn(deadline);
    }
}

int Application::nextTimeout(std::optional<Millis> deadline) const {
    const Millis t = now();
    std::int64_t best = -1;
    auto consider = [&](Millis at) {
        const std::int64_t d = std::max<std::int32_t>(0, later(at, t));
        if (best < 0 || d < best) {
            best = d;
        }
    };
    if (deadline) {
        consider(*deadline);
    }
    for (const Timer* tm : timers_) {
        if (tm->enabled_) {
            consider(tm->due_);
        }
    }
    if (tooltipOwner_ && !box_) {
        // Wake to show the tooltip, and again to take it away; after that nothing is due.
        const std::int32_t age = later(t, hoverSince_);
        if (tooltipShown_) {
            consider(hoverSince_ + kTooltipDelay + kTooltipDuration);
        } else if (age < static_cast<std::int32_t>(kTooltipDelay)) {
            consider(hoverSince_ + kTooltipDelay);
        }
    }
    return static_cast<int>(best);
}

void Application::turn(std::optional<Millis> deadline) {
    backend_.waitForEvent(nextTimeout(deadline));
    processMessages();
}

void Application::processMessages() {
    // A bounded number of events per call keeps a flood of input from starving the timers and the repaint.
    for (int n = 0; n < 1000 && !terminated_; ++n) {
        auto e = backend_.pollEvent();
        if (!e) {
            break;
        }
        dispatch(*e);
    }
    fireTimers();
    updateHover();
    updateTooltip();
    updateCursor();
    Form* f = activeForm();
    const bool wantText = f && f->enabled() && f->focusedEdit() && !box_;
    if (wantText != textInput_) {
        textInput_ = wantText;
        backend_.setTextInput(wantText);
    }
    if (dirty_) {
        repaintNow();
    }
}

void Application::fireTimers() {
    const std::vector<Timer*> snapshot = timers_;
    for (Timer* t : snapshot) {
        if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) {
            continue; // destroyed by an earlier handler
        }
        if (!t->enabled_ || later(now(), t->due_) < 0) {
            continue;
        }
        t->due_ = now() + std::max<Millis>(1, t->interval_);
        if (t->onTimer) {
            guarded([t] { t->onTimer(*t); });
        }
    }
}

void Application::dispatch(const Event& e) {
    using T = Event::Type;
    switch (e.type) {
    case T::MouseMove:
    case T::MouseDown:
    case T::MouseUp:
        mouse_ = e.pos;
        if (box_) {
            dispatchBox(e);
        } else {
            dispatchMouse(e);
        }
        break;
    case T::KeyDown:
    case T::TextInput: {
        // A key press that carries its character (typed text is off) counts as typed text.
        Event typed = e;
        if (e.type == T::KeyDown && !e.text.empty()) {
            typed.type = T::TextInput;
        }
        if (box_) {
            dispatchBox(typed);
        } else {
            dispatchKey(typed);
        }
        break;
    }
    case T::CloseRequest:
        if (main_ && !box_) {
            Form* m = main_;
            guarded([m] { m->close(); });
        }
        break;
    case T::Quit:
        terminate();
        break;
    case T::FocusGained:
        active_ = true;
        if (onActivate) {
            guarded(onActivate);
        }
        invalidate();
        break;
    case T::FocusLost:
        active_ = false;
        if (onDeactivate) {
            guarded(onDeactivate);
        }
        break;
    case T::Expose:
        invalidate();
        break;
    case T::Wake:
        break;
    }
}

void Application::dispatchKey(const Event& e) {
    Form* f = activeForm();
    if (!f || !f->enabled()) {
        return;
    }
    if (e.type == Event::Type::KeyDown) {
        char ch = 0;
        switch (e.key) {
        case Key::Enter:
            ch = 13;
            break;
        case Key::Escape:
            ch = 27;
            break;
        case Key::Backspace:
            ch = 8;
            break;
        case Key::Tab:
            ch = 9;
            break;
        default:
            break;
        }
        if (ch && f->onKeyPress) {
            guarded([&] { f->onKeyPress(*f, ch); });
        }
        if (f->visible() && f->focusedEdit()) {
            Edit* ed = f->focusedEdit();
            guarded([&] { ed->pressKey(static_cast<int>(e.key)); });
        }
        return;
    }
    // Typed text: every character is a key press for the form, then goes to the field with the focus.
    std::size_t pos = 0;
    while (pos < e.text.size()) {
        const std::size_t start = pos;
        const char32_t cp = decodeUtf8(e.text, pos);
        const std::string one = e.text.substr(start, pos - start);
        if (f->onKeyPress) {
            if (auto b = codePointToCp1250(cp)) {
                guarded([&] { f->onKeyPress(*f, static_cast<char>(*b)); });
            }
        }
        if (f->visible() && f->focusedEdit()) {
            Edit* ed = f->focusedEdit();
            guarded([&] { ed->typeText(one); });
        }
    }
}

void Application::playSound(const std::string& name) {
    backend_.playSound(resolvePath(name));
}

} // namespace tk

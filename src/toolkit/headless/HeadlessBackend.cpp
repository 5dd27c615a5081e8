#include "toolkit/headless/HeadlessBackend.h"

#include <algorithm>

namespace tk {

std::optional<Event> HeadlessBackend::pollEvent() {
    if (queue_.empty()) {
        return std::nullopt;
    }
    Queued q = std::move(queue_.front());
    queue_.pop_front();
    if (q.keyboard && textInput_) {
        // The key press without its character, then the character as typed text.
        Event typed;
        typed.type = Event::Type::TextInput;
        typed.text = std::move(q.e.text);
        q.e.text.clear();
        queue_.push_front(Queued{std::move(typed), false});
    }
    return std::move(q.e);
}

void HeadlessBackend::waitForEvent(int timeout) {
    if (!queue_.empty()) {
        return;
    }
    const bool forever = timeout < 0;
    const Millis target = now_ + static_cast<Millis>(forever ? 0 : timeout);
    if (!scheduled_.empty() && (forever || static_cast<std::int32_t>(scheduled_.front().at - target) <= 0)) {
        Scheduled s = std::move(scheduled_.front());
        scheduled_.erase(scheduled_.begin());
        if (static_cast<std::int32_t>(s.at - now_) > 0) {
            now_ = s.at;
        }
        s.f();
        return;
    }
    if (!forever) {
        now_ = target;
        return;
    }
    if (!idle_.empty()) {
        auto f = std::move(idle_.front());
        idle_.pop_front();
        f();
        return;
    }
    throw ScriptDry{"a loop waits for input that the script never gives"};
}

void HeadlessBackend::present(const Bitmap& frame) {
    frame_ = frame;
    ++presents_;
}

void HeadlessBackend::playSound(const std::optional<std::string>& resolvedPath) {
    sounds_.push_back(SoundPlay{resolvedPath, now_});
}

std::optional<MessageResult> HeadlessBackend::scriptedAnswer(const MessageBoxInfo&) {
    if (answers_.empty()) {
        return std::nullopt;
    }
    const MessageResult r = answers_.front();
    answers_.pop_front();
    return r;
}

void HeadlessBackend::at(Millis when, std::function<void()> f) {
    Scheduled s{when, std::move(f)};
    auto it = std::upper_bound(scheduled_.begin(), scheduled_.end(), s, [](const Scheduled& a, const Scheduled& b) {
        return static_cast<std::int32_t>(a.at - b.at) < 0;
    });
    scheduled_.insert(it, std::move(s));
}

void HeadlessBackend::moveTo(Point p) {
    Event e;
    e.type = Event::Type::MouseMove;
    e.pos = p;
    push(e);
}

void HeadlessBackend::press(Point p, MouseButton b) {
    moveTo(p);
    Event e;
    e.type = Event::Type::MouseDown;
    e.pos = p;
    e.button = b;
    push(e);
}

void HeadlessBackend::release(Point p, MouseButton b) {
    Event e;
    e.type = Event::Type::MouseUp;
    e.pos = p;
    e.button = b;
    push(e);
}

void HeadlessBackend::click(Point p, MouseButton b) {
    press(p, b);
    release(p, b);
}

void HeadlessBackend::typeText(const std::string& utf8) {
    Event e;
    e.type = Event::Type::KeyDown;
    e.key = Key::Other;
    e.text = utf8;
    queue_.push_back(Queued{std::move(e), true});
}

void HeadlessBackend::key(Key k, bool alt) {
    Event e;
    e.type = Event::Type::KeyDown;
    e.key = k;
    e.alt = alt;
    push(e);
}

} // namespace tk

#include "toolkit/Application.h"

#include "base/Encoding.h"
#include "base/Files.h"
#include "toolkit/Canvas.h"
#include "toolkit/Control.h"
#include "toolkit/ExitTrace.h"
#include "toolkit/Form.h"
#include "toolkit/TextWrap.h"
#include "toolkit/Timer.h"

#include <algorithm>
#include <cstdint>

namespace tk {

const std::string Application::kNoText;

namespace {

// Signed distance from `b` to `a` on the wrapping 32-bit clock: positive when `a` is later.
std::int32_t later(Millis a, Millis b) {
    return static_cast<std::int32_t>(a - b);
}

const Font kBoxFont{-15, kBlack, false};
const Font kBoxCaptionFont{-14, kWhite, true};
const Font kTooltipFont{-13, kBlack, false};
constexpr Color kBoxFace = rgb(240, 244, 250);
constexpr Color kBoxBorder = rgb(20, 50, 90);
constexpr Color kButtonFace = rgb(255, 255, 255);
constexpr Color kButtonHot = rgb(255, 226, 120);

} // namespace

Application::Application(Backend& backend) : backend_(backend), frame_(kScreenWidth, kScreenHeight) {}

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

Control* Application::hitTest(Point p, bool allowDisabled) const {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
        Form* f = *it;
        if (!f->visible() || !f->bounds().contains(p)) {
            continue;
        }
        if (!f->enabled()) {
            return nullptr; // a disabled window takes no input and covers what lies below
        }
        return f->controlAt(Point{p.x - f->left(), p.y - f->top()}, allowDisabled);
    }
    return nullptr;
}

void Application::dispatchMouse(const Event& e) {
    using T = Event::Type;
    auto localOf = [&](Control* c) {
        const Point o = c->screenOrigin();
        return Point{e.pos.x - o.x, e.pos.y - o.y};
    };
    if (e.type == T::MouseMove) {
        if (capture_) {
            Control* c = capture_;
            guarded([&] { c->mouseMove(localOf(c)); });
        } else {
            updateHover();
            if (Control* c = hitTest(e.pos, false)) {
                guarded([&] { c->mouseMove(localOf(c)); });
            }
        }
        if (tooltipShown_ && hover_ != tooltipOwner_) {
            tooltipShown_ = false;
            invalidate();
        }
        return;
    }
    if (tooltipShown_) {
        tooltipShown_ = false;
        invalidate();
    }
    hoverSince_ = now() + kTooltipDuration; // no tooltip right after a press
    if (e.type == T::MouseDown) {
        Control* c = capture_ ? capture_ : hitTest(e.pos, false);
        if (!c) {
            return;
        }
        if (!capture_) {
            capture_ = c;
            captureButton_ = e.button;
        }
        guarded([&] { c->mouseDown(e.button, localOf(c)); });
        return;
    }
    // Mouse up.
    if (capture_) {
        Control* c = capture_;
        const bool ends = e.button == captureButton_;
        if (ends) {
            capture_ = nullptr;
        }
        const Point local = localOf(c);
        releasing_ = c;
        guarded([&] { c->mouseUp(e.button, local); });
        // The handler may have destroyed the control (controlGone then clears releasing_).
        if (releasing_ == c && ends && e.button == MouseButton::Left && local.x >= 0 && local.y >= 0 &&
            local.x < c->width() && local.y < c->height() && c->visible() && c->enabled()) {
            guarded([&] { c->click(); });
        }
        releasing_ = nullptr;
        updateHover();
        return;
    }
    if (Control* c = hitTest(e.pos, false)) {
        guarded([&] { c->mouseUp(e.button, localOf(c)); });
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

void Application::updateHover() {
    if (capture_ || box_) {
        return;
    }
    Control* h = hitTest(mouse_, true);
    if (h == hover_) {
        return;
    }
    Control* old = hover_;
    hover_ = h;
    hoverSince_ = now();
    if (tooltipShown_) {
        tooltipShown_ = false;
        invalidate();
    }
    tooltipOwner_ = nullptr;
    if (old) {
        guarded([old] { old->mouseLeave(); });
    }
    if (h && hover_ == h) {
        guarded([h] { h->mouseEnter(); });
    }
}

void Application::updateTooltip() {
    Control* h = hover_;
    const bool wants = h && h->showHint && !h->hint.empty() && !capture_ && !box_;
    if (!wants) {
        if (tooltipShown_) {
            tooltipShown_ = false;
            invalidate();
        }
        tooltipOwner_ = nullptr;
        return;
    }
    if (tooltipOwner_ != h) {
        tooltipOwner_ = h;
        hoverSince_ = now();
        tooltipShown_ = false;
    }
    const std::int32_t age = later(now(), hoverSince_);
    const bool show = age >= static_cast<std::int32_t>(kTooltipDelay) &&
                      age < static_cast<std::int32_t>(kTooltipDelay + kTooltipDuration);
    if (show != tooltipShown_ || (show && tooltip_ != h->hint)) {
        tooltipShown_ = show;
        tooltip_ = h->hint;
        tooltipAt_ = Point{mouse_.x, mouse_.y + 20};
        invalidate();
    }
}

CursorShape Application::currentCursor() const {
    if (cursorHidden_) {
        return CursorShape{CursorShape::System::None, nullptr};
    }
    int id = CursorDefault;
    if (!box_) {
        const Control* c = capture_ ? capture_ : hitTest(mouse_, false);
        for (; c && id == CursorDefault; c = c->parent()) {
            id = c->cursor;
        }
    }
    if (id >= 1 && id <= 3) {
        const auto& img = cursorImages_[static_cast<std::size_t>(id)];
        return CursorShape{cursorFallback_[static_cast<std::size_t>(id)], img ? &*img : nullptr};
    }
    if (id == CursorSystemHand) {
        return CursorShape{CursorShape::System::Hand, nullptr};
    }
    if (id == CursorNone) {
        return CursorShape{CursorShape::System::None, nullptr};
    }
    const auto& arrow = cursorImages_[1];
    return CursorShape{CursorShape::System::Arrow, arrow ? &*arrow : nullptr};
}

void Application::updateCursor() {
    const CursorShape s = currentCursor();
    if (!cursorSent_ || !(s == lastCursor_)) {
        lastCursor_ = s;
        cursorSent_ = true;
        backend_.setCursor(s);
    }
}

void Application::setCursorSlot(int slot, std::optional<CursorImage> image, CursorShape::System fallback) {
    if (slot < 1 || slot > 3) {
        return;
    }
    cursorImages_[static_cast<std::size_t>(slot)] = std::move(image);
    cursorFallback_[static_cast<std::size_t>(slot)] = fallback;
    cursorSent_ = false;
}

void Application::setCursorHidden(bool hidden) {
    cursorHidden_ = hidden;
    updateCursor();
}

void Application::playSound(const std::string& name) {
    backend_.playSound(resolvePath(name));
}

// ------------------------------------------------------------------ painting

void Application::compose() {
    if (frame_.width() != kScreenWidth || frame_.height() != kScreenHeight) {
        frame_.resize(kScreenWidth, kScreenHeight);
    }
    const std::vector<Form*> vis = visibleForms();
    // Start at the topmost form that covers the whole screen: nothing below it can be seen.
    std::size_t start = 0;
    bool covered = false;
    for (std::size_t i = vis.size(); i-- > 0;) {
        const Form* f = vis[i];
        if (f->paintBackground && f->bounds().contains({0, 0}) &&
            f->bounds().contains({kScreenWidth - 1, kScreenHeight - 1})) {
            start = i;
            covered = true;
            break;
        }
    }
    if (!covered) {
        std::fill(frame_.pixels().begin(), frame_.pixels().end(), kBlack);
    }
    for (std::size_t i = start; i < vis.size(); ++i) {
        Form* f = vis[i];
        f->paint(frame_, Point{f->left(), f->top()}, frame_.rect());
    }
    if (tooltipShown_) {
        paintTooltip();
    }
    if (box_) {
        paintBox();
    }
}

void Application::repaintNow() {
    dirty_ = false;
    compose();
    backend_.present(frame_);
}

void Application::paintTooltip() {
    const auto lines = splitLineBreaks(tooltip_);
    const int lh = lineHeight(kTooltipFont);
    int w = 0;
    for (const auto& l : lines) {
        w = std::max(w, textWidth(kTooltipFont, l));
    }
    Rect r{tooltipAt_.x, tooltipAt_.y, w + 10, lh * static_cast<int>(lines.size()) + 6};
    r.left = std::clamp(r.left, 0, std::max(0, kScreenWidth - r.width));
    if (r.bottom() > kScreenHeight) {
        r.top = std::max(0, tooltipAt_.y - 24 - r.height);
    }
    Canvas c(frame_);
    c.brush = Brush{rgb(255, 255, 225), false};
    c.pen = Pen{rgb(90, 90, 90), 1};
    c.rectangle(r);
    c.font = kTooltipFont;
    int y = r.top + 3;
    for (const auto& l : lines) {
        c.textOut(r.left + 5, y, l);
        y += lh;
    }
}

// ------------------------------------------------------------------ message boxes

void Application::layoutBox(Box& b) {
    const bool icon = b.info.icon != MessageIcon::None;
    // The text is wrapped to the widest box the screen holds; a text too long even for the whole screen's height
    // ends with "..." on its last line that fits.
    const int widest = kScreenWidth - 20 - 48 - (icon ? 56 : 0);
    b.lines = wrapText(kBoxFont, b.info.text, widest);
    const int lh = lineHeight(kBoxFont);
    const auto mostLines = static_cast<std::size_t>(std::max(1, (kScreenHeight - 20 - (28 + 20 + 20 + 30 + 16)) / lh));
    if (b.lines.size() > mostLines) {
        b.lines.resize(mostLines);
        std::string& last = b.lines.back();
        while (!last.empty() && textWidth(kBoxFont, last + "...") > widest) {
            last.pop_back();
        }
        last += "...";
    }
    int textW = 0;
    for (const auto& l : b.lines) {
        textW = std::max(textW, textWidth(kBoxFont, l));
    }
    const int textH = std::max(icon ? 40 : 0, lh * static_cast<int>(b.lines.size()));
    const int w = std::clamp(textW + (icon ? 56 : 0) + 48, 280, kScreenWidth - 20);
    const int h = 28 + 20 + textH + 20 + 30 + 16;
    b.rect = Rect{(kScreenWidth - w) / 2, (kScreenHeight - h) / 2, w, h};
    b.buttons.clear();
    std::vector<std::pair<std::string, MessageResult>> defs;
    if (b.info.buttons == MessageButtons::YesNo) {
        defs = {{"\xC1no", MessageResult::Yes}, {"Nie", MessageResult::No}}; // "Áno"
    } else {
        defs = {{"OK", MessageResult::Ok}};
    }
    const int bw = 96;
    const int gap = 16;
    const int total = static_cast<int>(defs.size()) * bw + (static_cast<int>(defs.size()) - 1) * gap;
    int x = b.rect.left + (w - total) / 2;
    const int y = b.rect.bottom() - 16 - 30;
    for (auto& [label, res] : defs) {
        b.buttons.push_back(BoxButton{Rect{x, y, bw, 30}, res, label});
        x += bw + gap;
    }
}

void Application::paintBox() {
    const Box& b = *box_;
    Canvas c(frame_);
    // A soft shadow, the body, the caption bar.
    for (int i = 1; i <= 4; ++i) {
        const Rect s{b.rect.left + i, b.rect.top + i, b.rect.width, b.rect.height};
        for (int y = s.top; y < s.bottom() && y < kScreenHeight; ++y) {
            for (int x = s.left; x < s.right() && x < kScreenWidth; ++x) {
                if (!b.rect.contains({x, y})) {
                    const Color o = frame_.pixel(x, y);
                    frame_.setPixel(x, y, rgb(red(o) * 3 / 4, green(o) * 3 / 4, blue(o) * 3 / 4));
                }
            }
        }
    }
    c.brush = Brush{kBoxFace, false};
    c.pen = Pen{kBoxBorder, 2};
    c.rectangle(b.rect);
    c.fillRect(Rect{b.rect.left, b.rect.top, b.rect.width, 28}, kBoxBorder);
    c.font = kBoxCaptionFont;
    c.textOut(b.rect.left + 10, b.rect.top + (28 - lineHeight(kBoxCaptionFont)) / 2, b.info.caption,
              Rect{b.rect.left, b.rect.top, b.rect.width - 6, 28});
    int textLeft = b.rect.left + 24;
    const int top = b.rect.top + 28 + 20;
    if (b.info.icon != MessageIcon::None) {
        // The icon: a disc with a sign, drawn in the box's own style.
        Color disc = rgb(200, 40, 40);
        const char* sign = "\xD7"; // multiplication sign
        if (b.info.icon == MessageIcon::Information) {
            disc = rgb(40, 110, 200);
            sign = "i";
        } else if (b.info.icon == MessageIcon::Question) {
            disc = rgb(40, 110, 200);
            sign = "?";
        }
        const int cx = b.rect.left + 24 + 20;
        const int cy = top + 20;
        for (int y = -20; y <= 20; ++y) {
            for (int x = -20; x <= 20; ++x) {
                const int d2 = x * x + y * y;
                if (d2 <= 400) {
                    c.setPixel(cx + x, cy + y, d2 >= 361 ? rgb(255, 255, 255) : disc);
                }
            }
        }
        Font signFont{-26, kWhite, true};
        c.font = signFont;
        c.textOut(cx - textWidth(signFont, sign) / 2, cy - lineHeight(signFont) / 2, sign);
        textLeft += 56;
    }
    c.font = kBoxFont;
    const int lh = lineHeight(kBoxFont);
    int y = top + std::max(0, (40 - lh * static_cast<int>(b.lines.size())) / 2);
    if (b.info.icon == MessageIcon::None) {
        y = top;
    }
    for (const auto& l : b.lines) {
        c.textOut(textLeft, y, l);
        y += lh;
    }
    for (std::size_t i = 0; i < b.buttons.size(); ++i) {
        const auto& btn = b.buttons[i];
        c.brush = Brush{static_cast<int>(i) == b.hot ? kButtonHot : kButtonFace, false};
        c.pen = Pen{kBoxBorder, 1};
        c.rectangle(btn.rect);
        Font bf{-15, kBlack, true};
        c.font = bf;
        c.textOut(btn.rect.left + (btn.rect.width - textWidth(bf, btn.label)) / 2,
                  btn.rect.top + (btn.rect.height - lineHeight(bf)) / 2, btn.label);
    }
}

void Application::dispatchBox(const Event& e) {
    Box& b = *box_;
    using T = Event::Type;
    auto buttonAt = [&](Point p) {
        for (std::size_t i = 0; i < b.buttons.size(); ++i) {
            if (b.buttons[i].rect.contains(p)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    switch (e.type) {
    case T::MouseMove: {
        const int hot = buttonAt(e.pos);
        if (hot != b.hot) {
            b.hot = hot;
            invalidate();
        }
        break;
    }
    case T::MouseUp:
        if (e.button == MouseButton::Left) {
            const int i = buttonAt(e.pos);
            if (i >= 0) {
                b.result = b.buttons[static_cast<std::size_t>(i)].result;
            }
        }
        break;
    case T::KeyDown:
        if (e.key == Key::Enter) {
            b.result = b.buttons.front().result;
        } else if (e.key == Key::Escape) {
            b.result = b.buttons.back().result;
        } else if ((e.key == Key::Left || e.key == Key::Right || e.key == Key::Tab) && b.buttons.size() > 1) {
            b.hot = b.hot == 0 ? 1 : 0;
            invalidate();
        }
        break;
    case T::TextInput:
        if (b.info.buttons == MessageButtons::YesNo && !e.text.empty()) {
            const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(e.text[0])));
            if (ch == 'a' || ch == 'y') {
                b.result = MessageResult::Yes;
            } else if (ch == 'n') {
                b.result = MessageResult::No;
            }
        } else if (b.info.buttons == MessageButtons::Ok && (e.text == " ")) {
            b.result = MessageResult::Ok;
        }
        break;
    default:
        break;
    }
    if (e.type == T::KeyDown && e.key == Key::Enter && b.hot >= 0) {
        b.result = b.buttons[static_cast<std::size_t>(b.hot)].result;
    }
}

std::vector<std::string> Application::messageBoxLines() const {
    return box_ ? box_->lines : std::vector<std::string>{};
}

void Application::loseCapture() {
    Control* c = capture_;
    capture_ = nullptr;
    if (c) {
        guarded([&] { c->captureLost(); });
    }
}

std::vector<Rect> Application::messageBoxButtons() const {
    std::vector<Rect> out;
    if (box_) {
        for (const auto& b : box_->buttons) {
            out.push_back(b.rect);
        }
    }
    return out;
}

MessageResult Application::messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                                      MessageButtons buttons) {
    MessageBoxInfo info{text, caption, icon, buttons};
    // The box takes the mouse: a control pressed before it gets no release, whether the box is answered on
    // screen or by a script.
    loseCapture();
    backend_.messageBoxShown(info);
    const MessageResult fallback = buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Ok;
    if (auto scripted = backend_.scriptedAnswer(info)) {
        return *scripted;
    }
    if (terminated_) {
        return fallback;
    }
    Box b;
    b.info = std::move(info);
    layoutBox(b);
    auto outer = std::move(box_);
    box_ = std::move(b);
    tooltipShown_ = false;
    if (textInput_) {
        textInput_ = false;
        backend_.setTextInput(false);
    }
    updateCursor();
    repaintNow();
    while (!box_->result && !terminated_) {
        turn(std::nullopt);
    }
    const MessageResult r = box_->result.value_or(fallback);
    box_ = std::move(outer);
    invalidate();
    updateHover();
    updateCursor();
    return r;
}

} // namespace tk

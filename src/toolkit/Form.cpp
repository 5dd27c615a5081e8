#include "toolkit/Form.h"

#include "toolkit/Application.h"
#include "toolkit/Canvas.h"

namespace tk {

Form::Form(Application& app, std::string caption) : Control(nullptr), app_(app), caption_(std::move(caption)) {
    setBounds(0, 0, kScreenWidth, kScreenHeight);
    setVisible(false);
    cursor = CursorArrow;
    app_.registerForm(this);
}

Form::~Form() {
    app_.unregisterForm(this);
}

namespace {

// Every picture control on the form, its panels' included.
template <typename F> void forEachImage(Control& c, const F& f) {
    for (Control* child : c.children()) {
        if (auto* image = dynamic_cast<Image*>(child)) {
            f(*image);
        }
        forEachImage(*child, f);
    }
}

} // namespace

void Form::showForm() {
    // Pictures checked at creation are decoded now: a file that cannot be read stops the showing.
    forEachImage(*this, [](Image& i) { i.decodePicture(); });
    setVisible(true);
    app_.raiseForm(this);
}

void Form::hideForm() {
    if (!visible()) {
        return;
    }
    setVisible(false);
    releasePictures();
    app_.formHidden(this);
}

void Form::releasePictures() {
    forEachImage(*this, [](Image& i) { i.releasePicture(); });
}

void Form::bringFormToFront() {
    app_.raiseForm(this);
}

void Form::close() {
    if (onCloseQuery && !onCloseQuery(*this)) {
        return;
    }
    if (onClose) {
        onClose(*this);
    }
    hideForm();
    if (app_.mainForm() == this) {
        app_.terminate();
    }
}

void Form::paintSelf(Bitmap& frame, Point, Rect clip) {
    if (paintBackground) {
        Canvas(frame).fillRect(clip, color);
    }
}

void Form::setFocus(Edit* edit) {
    if (focus_ == edit) {
        return;
    }
    focus_ = edit;
    invalidate();
}

} // namespace tk

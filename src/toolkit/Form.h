// A screen: a top-level layer of the one 640x480 window, with its controls.
#pragma once

#include "toolkit/Control.h"

#include <functional>
#include <string>

namespace tk {

class Edit;

class Form : public Control {
public:
    /// A form of 640x480 at (0, 0), hidden until shown. It registers itself with the application.
    Form(Application& app, std::string caption);
    ~Form() override;

    Application& application() const { return app_; }
    const std::string& caption() const { return caption_; }

    Color color = kScreenBlue;
    /// When false the form paints no background of its own: what lies below shows through.
    bool paintBackground = true;
    /// Always above the forms that are not.
    bool stayOnTop = false;
    /// Shown without becoming the active form (takes no keys).
    bool noActivate = false;

    /// Shows the form on top of the others (within its stay-on-top class) and makes it active.
    void showForm();
    /// Hides the form, uncovering the one below.
    void hideForm();
    /// Asks onCloseQuery; when allowed, runs onClose and hides the form. Closing the main form ends the loop.
    void close();
    /// Puts the form on top without changing its visibility.
    void bringFormToFront();
    /// Gives back the memory of its images' pictures that came from files and were not drawn into
    /// (Image::releasePicture); they are decoded again when needed. Done when the form is hidden.
    void releasePictures();

    /// Any character key while the form is active (Windows-1250 byte; 8, 9, 13 and 27 for the editing keys).
    std::function<void(Form&, char)> onKeyPress;
    std::function<bool(Form&)> onCloseQuery;
    std::function<void(Form&)> onClose;

    Edit* focusedEdit() const { return focus_; }
    void setFocus(Edit* edit);

protected:
    void paintSelf(Bitmap& frame, Point origin, Rect clip) override;

private:
    Application& app_;
    std::string caption_;
    Edit* focus_ = nullptr;
};

} // namespace tk

// The controls that screens are built from: a base with position, visibility, enabled state, cursor,
// tag, tooltip and mouse events, and the image, label, panel and edit field built on it.
#pragma once

#include "toolkit/Bitmap.h"
#include "toolkit/Font.h"
#include "toolkit/Types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tk {

class Application;
class Form;

class Control {
public:
    explicit Control(Control* parent = nullptr);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    /// Position relative to the parent (for a form: on the 640x480 screen).
    const Rect& bounds() const { return bounds_; }
    void setBounds(Rect r);
    void setBounds(int left, int top, int width, int height) { setBounds(Rect{left, top, width, height}); }
    void setPosition(int left, int top) { setBounds(Rect{left, top, bounds_.width, bounds_.height}); }
    void setSize(int width, int height) { setBounds(Rect{bounds_.left, bounds_.top, width, height}); }
    int left() const { return bounds_.left; }
    int top() const { return bounds_.top; }
    int width() const { return bounds_.width; }
    int height() const { return bounds_.height; }
    /// Position on the screen.
    Point screenOrigin() const;

    bool visible() const { return visible_; }
    void setVisible(bool v);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);

    int cursor = CursorDefault;
    int tag = 0;
    std::string name;
    /// The tooltip (Windows-1250; line breaks are CR, LF or any pair of them).
    std::string hint;
    bool showHint = false;

    Control* parent() const { return parent_; }
    const std::vector<Control*>& children() const { return children_; }
    /// Makes this control the last (topmost) child of its parent.
    void bringToFront();
    Form* form();
    Application* app();

    /// Marks the screen as needing a repaint at the next turn of the message loop.
    void invalidate();
    /// Repaints the screen at once.
    void repaint();

    std::function<void(Control&)> onClick;
    std::function<void(Control&, MouseButton, Point)> onMouseDown;
    std::function<void(Control&, MouseButton, Point)> onMouseUp;
    std::function<void(Control&, Point)> onMouseMove;
    std::function<void(Control&)> onMouseEnter;
    std::function<void(Control&)> onMouseLeave;
    /// The mouse was taken away while this control held it after a press (a message box came up): no release
    /// will follow, so a drag or a pressed look begun by the press ends here.
    std::function<void(Control&)> onCaptureLost;

    // What the application calls; subclasses add their own behaviour and call the events.
    virtual void mouseDown(MouseButton b, Point local);
    virtual void mouseUp(MouseButton b, Point local);
    virtual void mouseMove(Point local);
    virtual void mouseEnter();
    virtual void mouseLeave();
    virtual void click();
    virtual void captureLost();

    /// Draws the control and its children. `origin` is the control's top-left on the frame;
    /// nothing is drawn outside `clip`.
    virtual void paint(Bitmap& frame, Point origin, Rect clip);
    /// True when a point in the control's own coordinates belongs to it (shaped controls say no outside).
    virtual bool hitTest(Point local) const;
    /// The deepest visible child (or this) at `local`; disabled controls are skipped when `allowDisabled` is false.
    Control* controlAt(Point local, bool allowDisabled);

protected:
    virtual void paintSelf(Bitmap& frame, Point origin, Rect clip);
    void paintChildren(Bitmap& frame, Point origin, Rect clip);

private:
    friend class Form;
    Control* parent_ = nullptr;
    std::vector<Control*> children_;
    Rect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
};

/// A picture. The displayed picture may be empty (the control then shows nothing).
class Image : public Control {
public:
    using Control::Control;

    /// The displayed picture. After drawing into it, call invalidate() or repaint().
    Bitmap& picture() {
        decodePicture();
        drawnInto_ = true;
        return picture_;
    }
    const Bitmap& picture() const {
        decodePicture();
        return picture_;
    }
    void setPicture(const Bitmap& b);
    void setPicture(Bitmap&& b);
    /// Loads a picture file of the installation in the display's form (Bitmap::loadForDisplay; throws
    /// FileOpenError). A Windows bitmap is only checked here (it exists, its headers are those of a picture within
    /// the limits) and decoded when the picture is first needed: when its form is shown, painted or the picture is
    /// asked for.
    void loadPicture(const std::string& name);
    void clearPicture();
    /// Decodes a picture that loadPicture only checked (throws FileOpenError when the file cannot be read now).
    void decodePicture() const;
    /// Gives back the memory of a picture loaded from a file and never drawn into; it is decoded again when next
    /// needed. Called for the images of a form that is hidden.
    void releasePicture();
    /// As releasePicture, also for a picture drawn into: what was drawn is gone and the file's picture comes back
    /// when next needed. For a screen whose drawing is done anew each time it is used.
    void discardDrawing();
    /// True while the picture's pixels are in memory (not only its file checked, nor given back).
    bool pictureInMemory() const { return !picture_.empty(); }

    bool stretch = false;
    bool center = false;
    bool autoSize = false;
    /// Pixels of the transparent colour are not drawn: the given colour, else the picture's bottom-left pixel.
    bool transparent = false;
    std::optional<Color> transparentColor;

protected:
    void paintSelf(Bitmap& frame, Point origin, Rect clip) override;
    void pictureChanged();

private:
    mutable Bitmap picture_;
    std::string source_;           // the file the picture came from, while it is only that file's picture
    mutable bool pending_ = false; // source_ is checked but not decoded: picture_ is empty
    Point pendingSize_{};
    bool drawnInto_ = false;
};

enum class Align { Left, Center, Right };

/// A text. The caption is Windows-1250; CR, LF or a pair of them break lines.
class Label : public Control {
public:
    using Control::Control;

    const std::string& caption() const { return caption_; }
    void setCaption(std::string text);
    Font font;
    Align alignment = Align::Left;
    bool centerVertically = false;
    bool wordWrap = false;
    bool transparent = true;
    Color color = kScreenBlue;
    /// Width of the caption's widest line in the label's font.
    int textWidth() const;
    /// Sizes the label to its text (one line per line of the caption).
    void fitToText();
    /// The height its laid-out lines take: the line height between lines, the letters' reach (letterExtent)
    /// above the first baseline and below the last.
    int textBlockHeight() const;
    /// The lines as drawn (after word wrapping).
    std::vector<std::string> layoutLines() const;

protected:
    void paintSelf(Bitmap& frame, Point origin, Rect clip) override;

private:
    std::string caption_;
};

/// A plain coloured area with children; may be shaped (rounded rectangle or polygon).
class Panel : public Control {
public:
    using Control::Control;
    Color color = kWhite;
    /// Gives the panel a rounded rectangle shape with corner ellipses of the given size.
    void setRoundShape(int ellipseWidth, int ellipseHeight);
    /// Gives the panel a polygon shape: the pixels of the polygon's alternate fill (`PolygonFillContains`), with
    /// hard edges, painted and hit alike.
    void setPolygonShape(std::vector<Point> points);
    bool hitTest(Point local) const override;

protected:
    void paintSelf(Bitmap& frame, Point origin, Rect clip) override;

private:
    void buildMask();
    int ellipseW_ = 0;
    int ellipseH_ = 0;
    std::vector<Point> polygon_;
    std::vector<std::uint8_t> mask_; // coverage 0..255 per pixel when shaped
    int maskW_ = 0;
    int maskH_ = 0;
};

/// A single-line text field. The text is Windows-1250; typed characters the code page lacks are refused.
class Edit : public Control {
public:
    using Control::Control;

    const std::string& text() const { return text_; }
    /// Sets the text; fires onChange when it differs.
    void setText(std::string text);
    std::size_t caret() const { return caret_; }
    /// The whole text is selected (Ctrl+A): typing replaces it, Backspace and Delete remove it.
    bool allSelected() const { return allSelected_; }
    Font font;
    Color color = kWhite;
    std::function<void(Edit&)> onChange;

    /// Typed text arriving as UTF-8.
    void typeText(std::string_view utf8);
    void pressKey(int key); // tk::Key as int, to keep Backend.h out of this header
    void mouseDown(MouseButton b, Point local) override;
    bool focused() const;

protected:
    void paintSelf(Bitmap& frame, Point origin, Rect clip) override;

private:
    void changed();
    std::string text_;
    std::size_t caret_ = 0;
    int scroll_ = 0;
    bool allSelected_ = false;
};

} // namespace tk

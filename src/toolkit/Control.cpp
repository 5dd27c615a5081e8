#include "toolkit/Control.h"

#include "base/Encoding.h"
#include "base/Files.h"
#include "base/Geometry.h"
#include "toolkit/Application.h"
#include "toolkit/Backend.h"
#include "toolkit/Canvas.h"
#include "toolkit/Decode.h"
#include "toolkit/Form.h"

#include <algorithm>

namespace tk {

// ---------------------------------------------------------------- Control

Control::Control(Control* parent) : parent_(parent) {
    if (parent_) {
        parent_->children_.push_back(this);
    }
}

Control::~Control() {
    for (Control* c : children_) {
        c->parent_ = nullptr;
    }
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    if (Application* a = app()) {
        a->controlGone(this);
    }
}

void Control::setBounds(Rect r) {
    if (r == bounds_) {
        return;
    }
    bounds_ = r;
    invalidate();
}

Point Control::screenOrigin() const {
    Point p{bounds_.left, bounds_.top};
    for (const Control* c = parent_; c; c = c->parent_) {
        p.x += c->bounds_.left;
        p.y += c->bounds_.top;
    }
    return p;
}

void Control::setVisible(bool v) {
    if (v == visible_) {
        return;
    }
    visible_ = v;
    invalidate();
}

void Control::setEnabled(bool e) {
    if (e == enabled_) {
        return;
    }
    enabled_ = e;
    invalidate();
}

void Control::bringToFront() {
    if (!parent_) {
        return;
    }
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    sib.push_back(this);
    invalidate();
}

Form* Control::form() {
    Control* c = this;
    while (c->parent_) {
        c = c->parent_;
    }
    return dynamic_cast<Form*>(c);
}

Application* Control::app() {
    Form* f = form();
    return f ? &f->application() : nullptr;
}

void Control::invalidate() {
    if (Application* a = app()) {
        a->invalidate();
    }
}

void Control::repaint() {
    if (Application* a = app()) {
        a->repaintNow();
    }
}

void Control::mouseDown(MouseButton b, Point local) {
    if (onMouseDown) {
        onMouseDown(*this, b, local);
    }
}

void Control::mouseUp(MouseButton b, Point local) {
    if (onMouseUp) {
        onMouseUp(*this, b, local);
    }
}

void Control::mouseMove(Point local) {
    if (onMouseMove) {
        onMouseMove(*this, local);
    }
}

void Control::mouseEnter() {
    if (onMouseEnter) {
        onMouseEnter(*this);
    }
}

void Control::mouseLeave() {
    if (onMouseLeave) {
        onMouseLeave(*this);
    }
}

void Control::captureLost() {
    if (onCaptureLost) {
        onCaptureLost(*this);
    }
}

void Control::click() {
    if (onClick) {
        onClick(*this);
    }
}

void Control::paint(Bitmap& frame, Point origin, Rect clip) {
    if (!visible_) {
        return;
    }
    const Rect area = Rect{origin.x, origin.y, bounds_.width, bounds_.height}.intersected(clip);
    if (area.empty()) {
        return;
    }
    paintSelf(frame, origin, area);
    paintChildren(frame, origin, area);
}

void Control::paintSelf(Bitmap&, Point, Rect) {
    // Do nothing: a plain control is an invisible area.
}

void Control::paintChildren(Bitmap& frame, Point origin, Rect clip) {
    for (Control* c : children_) {
        c->paint(frame, Point{origin.x + c->bounds_.left, origin.y + c->bounds_.top}, clip);
    }
}

bool Control::hitTest(Point local) const {
    return local.x >= 0 && local.y >= 0 && local.x < bounds_.width && local.y < bounds_.height;
}

Control* Control::controlAt(Point local, bool allowDisabled) {
    if (!visible_ || !hitTest(local) || (!allowDisabled && !enabled_)) {
        return nullptr;
    }
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        Control* c = *it;
        if (Control* hit = c->controlAt(Point{local.x - c->bounds_.left, local.y - c->bounds_.top}, allowDisabled)) {
            return hit;
        }
    }
    return this;
}

// ---------------------------------------------------------------- Image

void Image::setPicture(const Bitmap& b) {
    picture_ = b;
    source_.clear();
    pending_ = false;
    pictureChanged();
}

void Image::setPicture(Bitmap&& b) {
    picture_ = std::move(b);
    source_.clear();
    pending_ = false;
    pictureChanged();
}

void Image::loadPicture(const std::string& file) {
    const std::optional<Point> size = Bitmap::probe(file);
    if (!size) {
        setPicture(Bitmap::loadForDisplay(file));
        return;
    }
    picture_.clear();
    source_ = file;
    pending_ = true;
    pendingSize_ = *size;
    drawnInto_ = false;
    pictureChanged();
}

void Image::decodePicture() const {
    if (!pending_) {
        return;
    }
    Bitmap decoded = Bitmap::loadForDisplay(source_);
    if (decoded.width() != pendingSize_.x || decoded.height() != pendingSize_.y) {
        throw FileOpenError(source_); // changed since it was checked
    }
    picture_ = std::move(decoded);
    pending_ = false;
}

void Image::releasePicture() {
    if (pending_ || drawnInto_ || source_.empty() || picture_.empty()) {
        return;
    }
    picture_.clear();
    pending_ = true;
}

void Image::discardDrawing() {
    drawnInto_ = false;
    releasePicture();
}

void Image::clearPicture() {
    if (picture_.empty() && !pending_) {
        return;
    }
    picture_.clear();
    source_.clear();
    pending_ = false;
    invalidate();
}

void Image::pictureChanged() {
    // An empty picture leaves an auto-sized image at its size.
    if (autoSize && pending_) {
        setSize(pendingSize_.x, pendingSize_.y);
    } else if (autoSize && !picture_.empty()) {
        setSize(picture_.width(), picture_.height());
    }
    invalidate();
}

void Image::paintSelf(Bitmap& frame, Point origin, Rect clip) {
    if (pending_) {
        // Decoded before its form was shown; a file that broke since then paints nothing.
        try {
            decodePicture();
        } catch (const FileOpenError&) {
            return;
        }
    }
    if (picture_.empty()) {
        return;
    }
    std::optional<Color> key;
    if (transparent) {
        key = transparentColor ? *transparentColor : picture_.pixel(0, picture_.height() - 1);
    }
    if (stretch) {
        frame.stretchFrom(picture_, Rect{origin.x, origin.y, width(), height()}, key ? &*key : nullptr, clip);
        return;
    }
    int x = origin.x;
    int y = origin.y;
    if (center) {
        x += (width() - picture_.width()) / 2;
        y += (height() - picture_.height()) / 2;
    }
    const Rect src = Rect{clip.left - x, clip.top - y, clip.width, clip.height};
    if (key) {
        frame.copyFromKeyed(picture_, src, {clip.left, clip.top}, *key);
    } else {
        frame.copyFrom(picture_, src, {clip.left, clip.top});
    }
}

// ---------------------------------------------------------------- Label

void Label::setCaption(std::string text) {
    if (text == caption_) {
        return;
    }
    caption_ = std::move(text);
    invalidate();
}

std::vector<std::string> Label::layoutLines() const {
    std::vector<std::string> lines;
    for (const auto& para : splitLineBreaks(caption_)) {
        if (!wordWrap || tk::textWidth(font, para) <= width()) {
            lines.push_back(para);
            continue;
        }
        // Break at blanks; a word wider than the label stands on its own line.
        std::string line;
        std::size_t i = 0;
        while (i < para.size()) {
            std::size_t j = para.find(' ', i);
            if (j == std::string::npos) {
                j = para.size();
            }
            const std::string word = para.substr(i, j - i);
            const std::string tryLine = line.empty() ? word : line + " " + word;
            if (!line.empty() && tk::textWidth(font, tryLine) > width()) {
                lines.push_back(line);
                line = word;
            } else {
                line = tryLine;
            }
            i = j + 1;
        }
        lines.push_back(line);
    }
    return lines;
}

int Label::textWidth() const {
    int w = 0;
    for (const auto& l : splitLineBreaks(caption_)) {
        w = std::max(w, tk::textWidth(font, l));
    }
    return w;
}

void Label::fitToText() {
    const auto lines = splitLineBreaks(caption_);
    setSize(textWidth(), (static_cast<int>(lines.size()) - 1) * lineHeight(font) + letterExtent(font).height());
}

int Label::textBlockHeight() const {
    const int n = std::max<int>(1, static_cast<int>(layoutLines().size()));
    return (n - 1) * lineHeight(font) + letterExtent(font).height();
}

void Label::paintSelf(Bitmap& frame, Point origin, Rect clip) {
    Canvas canvas(frame);
    if (!transparent) {
        canvas.fillRect(clip, color);
    }
    if (caption_.empty()) {
        return;
    }
    const auto lines = layoutLines();
    Font f = font;
    InkExtent letters = letterExtent(f);
    int first = 0; // the first line's baseline, from the label's top
    if (lines.size() == 1) {
        // One line keeps every glyph inside the label. It sits where the letters of the alphabet are centred
        // (or at the top), moves when its own glyphs reach further, and is drawn smaller only when they cannot
        // fit at its size.
        InkExtent own = inkExtent(f, lines.front());
        auto reach = [&] {
            return InkExtent{std::max(letters.ascent, own.ascent), std::max(letters.descent, own.descent)};
        };
        while (reach().height() > height() && f.pixelSize() > 6) {
            f.height = -(f.pixelSize() - 1);
            letters = letterExtent(f);
            own = inkExtent(f, lines.front());
        }
        first = (centerVertically ? (height() - letters.height()) / 2 : 0) + letters.ascent;
        if (first + own.descent > height()) {
            first = height() - own.descent;
        }
        if (first - own.ascent < 0) {
            first = own.ascent;
        }
    } else {
        const int block = (static_cast<int>(lines.size()) - 1) * lineHeight(f) + letters.height();
        first = (centerVertically ? (height() - block) / 2 : 0) + letters.ascent;
    }
    canvas.font = f;
    const int lh = lineHeight(f);
    int y = origin.y + first - baselineOffset(f);
    for (const auto& line : lines) {
        int x = origin.x;
        if (alignment != Align::Left) {
            const int w = tk::textWidth(f, line);
            x += alignment == Align::Center ? (width() - w) / 2 : width() - w;
        }
        canvas.textOut(x, y, line, clip);
        y += lh;
    }
}

// ---------------------------------------------------------------- Panel

void Panel::setRoundShape(int ellipseWidth, int ellipseHeight) {
    ellipseW_ = ellipseWidth;
    ellipseH_ = ellipseHeight;
    polygon_.clear();
    buildMask();
}

void Panel::setPolygonShape(std::vector<Point> points) {
    polygon_ = std::move(points);
    ellipseW_ = ellipseH_ = 0;
    buildMask();
}

void Panel::buildMask() {
    maskW_ = width();
    maskH_ = height();
    mask_.assign(static_cast<std::size_t>(maskW_) * maskH_, 0);
    if (!polygon_.empty()) {
        // A polygon shape has hard edges, like a window cut to a polygon: the pixels of its alternate fill, so
        // that the pixels painted and the pixels that take a click are the same.
        for (int y = 0; y < maskH_; ++y) {
            for (const Span& s : PolygonRowSpans(polygon_, y)) {
                const int from = std::max(0, s.from);
                const int to = std::min(maskW_, s.to);
                if (from < to) {
                    std::fill_n(mask_.begin() + static_cast<std::ptrdiff_t>(y) * maskW_ + from, to - from, 255);
                }
            }
        }
        invalidate();
        return;
    }
    constexpr int kSub = 4; // 4x4 samples per pixel give smooth edges
    const double rx = ellipseW_ / 2.0;
    const double ry = ellipseH_ / 2.0;
    auto inside = [&](double px, double py) {
        if (px < 0 || py < 0 || px > maskW_ || py > maskH_) {
            return false;
        }
        // Distance into the nearest corner ellipse.
        const double cx = px < rx ? rx : (px > maskW_ - rx ? maskW_ - rx : px);
        const double cy = py < ry ? ry : (py > maskH_ - ry ? maskH_ - ry : py);
        const double dx = rx > 0 ? (px - cx) / rx : 0;
        const double dy = ry > 0 ? (py - cy) / ry : 0;
        return dx * dx + dy * dy <= 1.0;
    };
    for (int y = 0; y < maskH_; ++y) {
        for (int x = 0; x < maskW_; ++x) {
            int n = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    n += inside(x + (sx + 0.5) / kSub, y + (sy + 0.5) / kSub) ? 1 : 0;
                }
            }
            mask_[static_cast<std::size_t>(y) * maskW_ + x] = static_cast<std::uint8_t>(n * 255 / (kSub * kSub));
        }
    }
    invalidate();
}

bool Panel::hitTest(Point local) const {
    if (!Control::hitTest(local)) {
        return false;
    }
    if (mask_.empty() || local.x >= maskW_ || local.y >= maskH_) {
        return mask_.empty();
    }
    return mask_[static_cast<std::size_t>(local.y) * maskW_ + local.x] >= 128;
}

void Panel::paintSelf(Bitmap& frame, Point origin, Rect clip) {
    if (mask_.empty() || maskW_ != width() || maskH_ != height()) {
        if (!mask_.empty()) {
            buildMask();
        } else {
            Canvas(frame).fillRect(clip, color);
            return;
        }
    }
    blendMask(frame, mask_, maskW_, maskH_, origin.x, origin.y, color, clip);
}

// ---------------------------------------------------------------- Edit

namespace {
constexpr Color kSelection = rgb(173, 214, 255); // a light blue behind selected text, dark text stays readable
} // namespace

void Edit::setText(std::string text) {
    allSelected_ = false;
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    caret_ = std::min(caret_, text_.size());
    changed();
}

void Edit::changed() {
    invalidate();
    if (onChange) {
        onChange(*this);
    }
}

bool Edit::focused() const {
    const Control* c = this;
    while (c->parent()) {
        c = c->parent();
    }
    const auto* f = dynamic_cast<const Form*>(c);
    return f && f->focusedEdit() == this;
}

void Edit::typeText(std::string_view utf8) {
    std::string add;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = decodeUtf8(utf8, pos);
        if (cp < 0x20) {
            continue;
        }
        if (auto b = codePointToCp1250(cp)) {
            add += static_cast<char>(*b);
        }
        // A character the code page lacks is refused: it is simply not taken.
    }
    if (add.empty()) {
        return;
    }
    if (allSelected_) {
        allSelected_ = false;
        text_.clear();
        caret_ = 0;
    }
    text_.insert(caret_, add);
    caret_ += add.size();
    changed();
}

void Edit::pressKey(int keyValue) {
    const Key k = static_cast<Key>(keyValue);
    if (k == Key::SelectAll) {
        allSelected_ = !text_.empty();
        caret_ = text_.size();
        invalidate();
        return;
    }
    const bool editing =
        k == Key::Backspace || k == Key::Delete || k == Key::Left || k == Key::Right || k == Key::Home || k == Key::End;
    if (allSelected_ && editing) {
        allSelected_ = false;
        invalidate();
        if ((k == Key::Backspace || k == Key::Delete) && !text_.empty()) {
            text_.clear();
            caret_ = 0;
            changed();
            return;
        }
    }
    switch (k) {
    case Key::Backspace:
        if (caret_ > 0) {
            text_.erase(caret_ - 1, 1);
            --caret_;
            changed();
        }
        break;
    case Key::Delete:
        if (caret_ < text_.size()) {
            text_.erase(caret_, 1);
            changed();
        }
        break;
    case Key::Left:
        if (caret_ > 0) {
            --caret_;
            invalidate();
        }
        break;
    case Key::Right:
        if (caret_ < text_.size()) {
            ++caret_;
            invalidate();
        }
        break;
    case Key::Home:
        caret_ = 0;
        invalidate();
        break;
    case Key::End:
        caret_ = text_.size();
        invalidate();
        break;
    default:
        break;
    }
}

void Edit::mouseDown(MouseButton b, Point local) {
    if (Form* f = form()) {
        f->setFocus(this);
    }
    allSelected_ = false;
    // Put the caret at the character boundary nearest to the click.
    std::size_t best = 0;
    int bestDist = 1 << 30;
    for (std::size_t i = 0; i <= text_.size(); ++i) {
        const int x = tk::textWidth(font, std::string_view(text_).substr(0, i)) - scroll_ + 2;
        const int d = std::abs(x - local.x);
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    caret_ = best;
    invalidate();
    Control::mouseDown(b, local);
}

void Edit::paintSelf(Bitmap& frame, Point origin, Rect clip) {
    Canvas canvas(frame);
    canvas.fillRect(clip, color);
    canvas.font = font;
    const int caretX = tk::textWidth(font, std::string_view(text_).substr(0, caret_));
    // Keep the caret in view when the text is longer than the field.
    if (caretX - scroll_ > width() - 4) {
        scroll_ = caretX - (width() - 4);
    } else if (caretX - scroll_ < 0) {
        scroll_ = caretX;
    }
    // The letters are centred in the field by their own reach, so that descenders stay inside it.
    const InkExtent letters = letterExtent(font);
    const int top = origin.y + (height() - letters.height()) / 2;
    if (allSelected_ && focused()) {
        const int w = tk::textWidth(font, text_);
        canvas.fillRect(Rect{origin.x + 2 - scroll_, top, w, letters.height()}.intersected(clip), kSelection);
    }
    canvas.textOut(origin.x + 2 - scroll_, top + letters.ascent - baselineOffset(font), text_, clip);
    if (focused()) {
        const int x = origin.x + 2 + caretX - scroll_;
        canvas.fillRect(Rect{x, top, 1, letters.height()}.intersected(clip), font.color);
    }
}

} // namespace tk

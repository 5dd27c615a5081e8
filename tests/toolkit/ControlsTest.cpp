// Controls drawn into the frame: images with transparency and stretching, labels, shaped panels.
#include "base/Encoding.h"
#include "base/Files.h"
#include "base/Geometry.h"
#include "toolkit/Canvas.h"
#include "toolkit/Control.h"
#include "toolkit/Form.h"
#include "toolkit/ImageList.h"
#include "toolkit/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace tk;

namespace {

// A form on the headless application and the controls a test puts on it.
class ControlsOnAForm : public ::testing::Test {
protected:
    /// A control of kind C on the form, with the bounds given.
    template <class C> C& add(int left, int top, int width, int height) {
        auto control = std::make_unique<C>(&f);
        control->setBounds(left, top, width, height);
        C& added = *control;
        controls_.push_back(std::move(control));
        return added;
    }

    Harness h;
    Form f{h.app, "F"};

private:
    std::vector<std::unique_ptr<Control>> controls_;
};

class ImageControl : public ControlsOnAForm {};
class LabelControl : public ControlsOnAForm {};
class PanelControl : public ControlsOnAForm {};
class EditControl : public ControlsOnAForm {};

} // namespace

TEST_F(ImageControl, TransparencyUsesTheBottomLeftPixelOrTheGivenColour) {
    f.color = rgb(1, 1, 1);
    auto& img = add<Image>(0, 0, 2, 2);
    Bitmap pic(2, 2, rgb(7, 7, 7));
    pic.setPixel(0, 1, rgb(3, 3, 3)); // bottom-left
    pic.setPixel(1, 0, rgb(3, 3, 3));
    img.setPicture(pic);
    f.showForm();
    EXPECT_EQ(h.pixel(1, 0), rgb(3, 3, 3));
    img.transparent = true;
    img.invalidate();
    EXPECT_EQ(h.pixel(1, 0), rgb(1, 1, 1));
    EXPECT_EQ(h.pixel(0, 0), rgb(7, 7, 7));
    img.transparentColor = rgb(7, 7, 7);
    img.invalidate();
    EXPECT_EQ(h.pixel(0, 0), rgb(1, 1, 1));
    EXPECT_EQ(h.pixel(1, 0), rgb(3, 3, 3));
}

TEST_F(ImageControl, StretchCentreAndAutoSize) {
    f.color = kBlack;
    auto& img = add<Image>(10, 10, 40, 20);
    img.stretch = true;
    img.setPicture(Bitmap(2, 2, rgb(5, 5, 5)));
    f.showForm();
    EXPECT_EQ(h.pixel(49, 29), rgb(5, 5, 5));
    img.stretch = false;
    img.center = true;
    img.invalidate();
    EXPECT_EQ(h.pixel(29, 19), rgb(5, 5, 5));
    EXPECT_EQ(h.pixel(10, 10), kBlack);
    Image autoImg(&f);
    autoImg.autoSize = true;
    autoImg.setBounds(0, 0, 300, 0);
    autoImg.setPicture(Bitmap(30, 12));
    EXPECT_EQ(autoImg.width(), 30);
    EXPECT_EQ(autoImg.height(), 12);
    autoImg.clearPicture();
    EXPECT_EQ(autoImg.height(), 12) << "an emptied picture leaves the size";
}

TEST_F(LabelControl, AlignmentAndClipping) {
    f.color = kWhite;
    auto& l = add<Label>(100, 100, 200, 20);
    l.setCaption("iii");
    l.alignment = Align::Right;
    f.showForm();
    h.app.repaintNow();
    auto inkColumns = [&](int from, int to) {
        int n = 0;
        for (int x = from; x < to; ++x) {
            for (int y = 100; y < 120; ++y) {
                if (h.backend.pixel(x, y) != kWhite) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    };
    EXPECT_EQ(inkColumns(100, 250), 0);
    EXPECT_GT(inkColumns(250, 300), 0);
    l.setCaption(std::string(200, 'W'));
    l.alignment = Align::Left;
    h.app.repaintNow();
    EXPECT_EQ(inkColumns(300, 640), 0) << "text does not spill out of its label";
}

TEST_F(LabelControl, WordWrapBreaksAtBlanks) {
    auto& l = add<Label>(0, 0, 120, 60);
    l.wordWrap = true;
    l.setCaption(W("Ktoré mesto je hlavným mestom Slovenska?"));
    const auto lines = l.layoutLines();
    ASSERT_GE(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_LE(textWidth(l.font, line), 120);
    }
}

TEST_F(PanelControl, RoundedPlateIsShapedForDrawingAndClicks) {
    f.color = kBlack;
    auto& p = add<Panel>(100, 100, 230, 20);
    p.color = kWhite;
    p.setRoundShape(20, 20);
    int downs = 0;
    p.onMouseDown = [&](Control&, MouseButton, Point) { ++downs; };
    f.showForm();
    EXPECT_EQ(h.pixel(100, 100), kBlack) << "the corner is cut off";
    EXPECT_EQ(h.pixel(215, 110), kWhite);
    h.click(100, 100);
    EXPECT_EQ(downs, 0);
    h.click(215, 110);
    EXPECT_EQ(downs, 1);
}

TEST_F(PanelControl, PolygonShapeIsPaintedAndClickedOnTheSamePixels) {
    f.color = kBlack;
    auto& p = add<Panel>(40, 30, 24, 18);
    p.color = kWhite;
    // Concave, with slanted, horizontal and vertical edges and a notch.
    const std::vector<Point> shape = {{0, 7}, {5, 0}, {20, 0}, {23, 9}, {15, 17}, {15, 6}, {9, 6}, {9, 17}, {2, 14}};
    p.setPolygonShape(shape);
    int downs = 0;
    p.onMouseDown = [&](Control&, MouseButton, Point) { ++downs; };
    f.showForm();
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 24; ++x) {
            const bool inside = PolygonFillContains({x, y}, shape);
            ASSERT_EQ(h.pixel(40 + x, 30 + y) == kWhite, inside) << "pixel " << x << "," << y;
            ASSERT_EQ(p.hitTest({x, y}), inside) << "pixel " << x << "," << y;
        }
    }
    h.click(40 + 12, 30 + 12); // in the notch
    EXPECT_EQ(downs, 0);
    h.click(40 + 4, 30 + 12);
    EXPECT_EQ(downs, 1);
}

TEST_F(PanelControl, BringToFrontDrawsAboveSiblingsAndTakesTheClick) {
    auto& a = add<Panel>(0, 0, 50, 50);
    auto& b = add<Panel>(0, 0, 50, 50);
    a.color = rgb(1, 0, 0);
    b.color = rgb(2, 0, 0);
    f.showForm();
    EXPECT_EQ(h.pixel(10, 10), rgb(2, 0, 0));
    Control* hit = nullptr;
    a.onMouseDown = [&](Control& c, MouseButton, Point) { hit = &c; };
    b.onMouseDown = [&](Control& c, MouseButton, Point) { hit = &c; };
    a.bringToFront();
    EXPECT_EQ(h.pixel(10, 10), rgb(1, 0, 0));
    h.click(10, 10);
    EXPECT_EQ(hit, &a);
}

namespace {

// The ink of a picture area on white: how much darker than white its pixels are, summed.
long inkIn(const Bitmap& b, Rect r) {
    long ink = 0;
    r = r.intersected(b.rect());
    for (int y = r.top; y < r.bottom(); ++y) {
        for (int x = r.left; x < r.right(); ++x) {
            ink += 255 - blue(b.pixel(x, y));
        }
    }
    return ink;
}

// The ink of a text drawn whole, with nothing around it to cut it.
long wholeInk(const Font& font, const std::string& text) {
    Bitmap b(640, 120, kWhite);
    Canvas c(b);
    c.font = font;
    c.textOut(10, 40, text);
    return inkIn(b, b.rect());
}

} // namespace

TEST_F(LabelControl, OneLineKeepsItsWholeGlyphsInsideItsLabel) {
    // The rows of the screens are 20 pixels high and their text has a character height of 16: the tails of
    // g, j, p, y and the accents of capitals must all be inside the row, whether the text is centred or not.
    const char* texts[] = {"gjpyĽŠ", "Portugalska", "Pyreneje", "typické fjordy", "ŤAJGA Ľubietová"};
    f.color = kWhite;
    auto& l = add<Label>(40, 200, 560, 20);
    f.showForm();
    for (const bool centred : {true, false}) {
        for (const char* utf8 : texts) {
            const std::string text = W(utf8);
            l.centerVertically = centred;
            l.setCaption(text);
            h.app.repaintNow();
            const Bitmap& frame = h.backend.frame();
            const long whole = wholeInk(l.font, text);
            EXPECT_EQ(inkIn(frame, Rect{40, 200, 560, 20}), whole)
                << utf8 << (centred ? " centred" : " at the top") << ": glyph pixels are cut at the label's edges";
            EXPECT_EQ(inkIn(frame, frame.rect()), whole) << utf8 << ": nothing is drawn outside the label";
        }
    }
}

TEST_F(LabelControl, AOneLineTextTooTallForItsLabelIsDrawnSmallerNotCut) {
    f.color = kWhite;
    auto& l = add<Label>(40, 200, 560, 14);
    l.centerVertically = true;
    const std::string text = W("gjpyĽŠ");
    l.setCaption(text);
    f.showForm();
    h.app.repaintNow();
    const long drawn = inkIn(h.backend.frame(), Rect{40, 200, 560, 14});
    ASSERT_GT(drawn, 0);
    bool whole = false;
    for (int px = 15; px >= 6 && !whole; --px) {
        whole = wholeInk(Font{-px, kBlack, false}, text) == drawn;
    }
    EXPECT_TRUE(whole) << "the text is drawn whole at a smaller size";
}

TEST_F(LabelControl, TheTextKeepsItsSizeWhereItFits) {
    f.color = kWhite;
    auto& l = add<Label>(40, 200, 560, 20);
    l.setCaption(W("Bratislava"));
    f.showForm();
    h.app.repaintNow();
    EXPECT_EQ(inkIn(h.backend.frame(), h.backend.frame().rect()), wholeInk(Font{}, W("Bratislava")));
    EXPECT_LE(letterExtent(Font{}).height(), 20) << "16-pixel letters fit the screens' 20-pixel rows";
}

TEST_F(EditControl, TypedTextKeepsItsDescendersInsideTheField) {
    f.color = kWhite;
    auto& e = add<Edit>(100, 100, 300, 20);
    e.setText(W("Ľudmila Šípová gjpy"));
    f.showForm();
    h.app.repaintNow();
    EXPECT_EQ(inkIn(h.backend.frame(), Rect{100, 100, 300, 20}), wholeInk(e.font, e.text()));
}

TEST_F(EditControl, SelectAllThenTypingOrDeletingReplacesTheWholeText) {
    auto& e = add<Edit>(100, 100, 300, 20);
    f.showForm();
    int changes = 0;
    e.onChange = [&](Edit&) { ++changes; };
    h.click(150, 110);
    h.type("Jana");
    h.key(Key::Home);
    EXPECT_EQ(e.caret(), 0u);
    h.key(Key::End);
    EXPECT_EQ(e.caret(), 4u);
    h.key(Key::SelectAll);
    EXPECT_TRUE(e.allSelected());
    h.type("Eva");
    EXPECT_EQ(e.text(), "Eva");
    EXPECT_FALSE(e.allSelected());
    h.key(Key::SelectAll);
    h.key(Key::Backspace);
    EXPECT_EQ(e.text(), "");
    h.type("Ola");
    h.key(Key::SelectAll);
    h.key(Key::End); // a move ends the selection: Delete at the end then removes nothing
    h.key(Key::Delete);
    EXPECT_EQ(e.text(), "Ola");
    EXPECT_EQ(changes, 4 + 3 + 1 + 3);
}

namespace {

// A 24-bit Windows bitmap of one colour with one other pixel at (0, 0).
std::string bmpFile(int w, int h, Color fill, Color corner) {
    const int stride = (w * 3 + 3) & ~3;
    std::string out(54 + static_cast<std::size_t>(stride) * h, '\0');
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<std::uint32_t>(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(w));
    put32(22, static_cast<std::uint32_t>(h));
    out[26] = 1;
    out[28] = 24;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color c = (x == 0 && y == 0) ? corner : fill;
            const std::size_t at = 54 + static_cast<std::size_t>(h - 1 - y) * stride + x * 3;
            out[at] = static_cast<char>(c & 0xFF);
            out[at + 1] = static_cast<char>((c >> 8) & 0xFF);
            out[at + 2] = static_cast<char>((c >> 16) & 0xFF);
        }
    }
    return out;
}

void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

} // namespace

// A picture file is checked when it is loaded and decoded when its form is shown; a hidden form gives the memory
// of pictures nobody drew into back, and they are decoded again when needed.
TEST(ImageFiles, PictureFilesAreCheckedAtLoadAndDecodedWhenShown) {
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "kvo-lazy-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const fs::path pic = fs::path(dir) / "pic.bmp";
    writeFile(pic, bmpFile(6, 4, rgb(10, 20, 30), rgb(200, 0, 0)));

    // Missing, not a picture, or a picture claiming an impossible size: refused at once, as before.
    Harness h;
    Form f(h.app, "F");
    Image img(&f);
    img.autoSize = true;
    EXPECT_THROW(img.loadPicture(dir + "/missing.bmp"), FileOpenError);
    writeFile(fs::path(dir) / "text.bmp", std::string(100, 'x'));
    EXPECT_THROW(img.loadPicture(dir + "/text.bmp"), FileOpenError);
    writeFile(fs::path(dir) / "huge.bmp", bmpFile(1, 1, 0, 0).replace(18, 4, "\xff\xff\x00\x00", 4));
    EXPECT_THROW(img.loadPicture(dir + "/huge.bmp"), FileOpenError);

    // A good one: sized from its headers, the same pixels as a picture loaded whole.
    img.loadPicture(pic.string());
    EXPECT_EQ(img.width(), 6);
    EXPECT_EQ(img.height(), 4);
    f.showForm();
    EXPECT_EQ(h.pixel(0, 0), displayColour(rgb(200, 0, 0)));
    EXPECT_EQ(h.pixel(5, 3), displayColour(rgb(10, 20, 30)));
    EXPECT_EQ(std::as_const(img).picture(), Bitmap::load(pic.string()).toDisplay16());

    // Hidden, the picture is given back: a new file of the same size is what the form shows next.
    f.hideForm();
    writeFile(pic, bmpFile(6, 4, rgb(1, 2, 3), rgb(0, 200, 0)));
    f.showForm();
    EXPECT_EQ(h.pixel(0, 0), displayColour(rgb(0, 200, 0)));

    // A picture drawn into is kept whole across hiding.
    img.picture().setPixel(5, 3, rgb(9, 9, 9));
    f.hideForm();
    writeFile(pic, bmpFile(6, 4, rgb(4, 4, 4), rgb(4, 4, 4)));
    f.showForm();
    EXPECT_EQ(h.pixel(5, 3), rgb(9, 9, 9));
    EXPECT_EQ(h.pixel(0, 0), displayColour(rgb(0, 200, 0)));

    // A file whose headers pass but whose pixels are cut off fails when its form is shown.
    Form g(h.app, "G");
    Image broken(&g);
    const std::string whole = bmpFile(6, 4, rgb(10, 20, 30), rgb(200, 0, 0));
    writeFile(fs::path(dir) / "cut.bmp", whole.substr(0, 60));
    broken.loadPicture(dir + "/cut.bmp");
    EXPECT_THROW(g.showForm(), FileOpenError);
    EXPECT_FALSE(g.visible());

    std::error_code ec;
    fs::remove_all(dir, ec);
}

// Pictures for the screen are held in the display's 16 bits per pixel: they are drawn as the display shows their
// colours, keyed and stretched alike, and what is copied into them takes the display's colours too.
TEST(DisplayPictures, AreDrawnInTheDisplaysColours) {
    // Colours off the display's grid, and on it.
    const Color odd = rgb(203, 101, 7);
    const Color even = rgb(8, 4, 16);
    EXPECT_NE(displayColour(odd), odd);
    EXPECT_EQ(displayColour(even), even);
    EXPECT_EQ(displayColour(kWhite), kWhite);
    EXPECT_EQ(displayColour(kScreenBlue), kScreenBlue) << "the screens' blue is one the display has";

    Bitmap exact(4, 2, odd);
    exact.setPixel(1, 0, even);
    exact.setPixel(2, 1, kWhite);
    const Bitmap shown = exact.toDisplay16();
    EXPECT_TRUE(shown.isDisplay16());
    EXPECT_EQ(shown.pixelBytes(), 4u * 2 * 2);
    EXPECT_EQ(shown.pixel(0, 0), displayColour(odd));
    EXPECT_EQ(shown.pixel(1, 0), even);
    EXPECT_EQ(shown.pixel(2, 1), kWhite);

    // Copied, keyed (white left out) and stretched onto a true-colour frame.
    Bitmap frame(8, 4, kBlack);
    frame.copyFrom(shown, shown.rect(), {0, 0});
    EXPECT_EQ(frame.pixel(0, 0), displayColour(odd));
    EXPECT_EQ(frame.pixel(1, 0), even);
    EXPECT_EQ(frame.pixel(4, 0), kBlack);
    frame.resize(8, 4, kBlack);
    frame.copyFromKeyed(shown, shown.rect(), {1, 1}, kWhite);
    EXPECT_EQ(frame.pixel(1, 1), displayColour(odd));
    EXPECT_EQ(frame.pixel(3, 2), kBlack) << "the key colour is left out";
    EXPECT_EQ(frame.pixel(4, 2), displayColour(odd));
    frame.resize(8, 4, kBlack);
    frame.stretchFrom(shown, Rect{0, 0, 8, 4});
    EXPECT_EQ(frame.pixel(2, 0), even) << "each source pixel twice as wide and tall";
    EXPECT_EQ(frame.pixel(3, 1), even);
    EXPECT_EQ(frame.pixel(5, 3), kWhite);
    EXPECT_EQ(frame.pixel(7, 3), displayColour(odd));

    // Through an image control, as a screen draws it.
    Harness h;
    Form f(h.app, "F");
    Image img(&f);
    img.setBounds(10, 10, 4, 2);
    img.setPicture(shown);
    img.transparent = true; // the bottom-left pixel's colour is the key
    f.showForm();
    h.app.repaintNow();
    EXPECT_EQ(h.pixel(11, 10), even);
    EXPECT_EQ(h.pixel(12, 11), kWhite);
    EXPECT_EQ(h.pixel(10, 10), kScreenBlue) << "the key (bottom-left) colour shows the form";

    // Drawn into: copies keep the display's form; a canvas makes the picture true colour, losing nothing.
    Bitmap target = Bitmap::display16(4, 2, kWhite);
    target.copyFrom(exact, Rect{0, 0, 1, 1}, {3, 1});
    EXPECT_TRUE(target.isDisplay16());
    EXPECT_EQ(target.pixel(3, 1), displayColour(odd));
    target.setPixel(0, 0, odd);
    EXPECT_FALSE(target.isDisplay16());
    EXPECT_EQ(target.pixel(0, 0), odd);
    EXPECT_EQ(target.pixel(3, 1), displayColour(odd));
}

// A copy shares its pixels with its original until either is changed; a picture file held by one screen is the
// same memory for the next that loads it, and stays whole when the first lets it go.
TEST(DisplayPictures, ASharedPictureSurvivesOneHolderFreeingIt) {
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "kvo-shared-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string pic = dir + "/pic.bmp";
    writeFile(pic, bmpFile(6, 4, rgb(10, 20, 30), rgb(200, 0, 0)));

    Bitmap a(3, 3, kWhite);
    Bitmap b = a;
    EXPECT_TRUE(b.sharesPixelsWith(a));
    b.setPixel(1, 1, kBlack);
    EXPECT_FALSE(b.sharesPixelsWith(a)) << "a change makes a copy of its own";
    EXPECT_EQ(a.pixel(1, 1), kWhite);
    EXPECT_EQ(b.pixel(1, 1), kBlack);

    Harness h;
    Form first(h.app, "First");
    Form second(h.app, "Second");
    Image one(&first);
    Image two(&second);
    one.setBounds(0, 0, 6, 4);
    two.setBounds(0, 0, 6, 4);
    one.loadPicture(pic);
    two.loadPicture(pic);
    first.showForm();
    second.showForm();
    EXPECT_TRUE(std::as_const(one).picture().sharesPixelsWith(std::as_const(two).picture()))
        << "one file, decoded once";

    // The first screen is left: its picture is given back, the second's stays whole and on screen.
    first.hideForm();
    EXPECT_TRUE(std::as_const(one).picture().sharesPixelsWith(std::as_const(two).picture()))
        << "asked for again, the first gets the picture the second still holds";
    one.clearPicture();
    h.app.repaintNow();
    EXPECT_EQ(h.pixel(0, 0), displayColour(rgb(200, 0, 0)));
    EXPECT_EQ(h.pixel(5, 3), displayColour(rgb(10, 20, 30)));
    EXPECT_EQ(std::as_const(two).picture(), Bitmap::load(pic).toDisplay16());

    // Drawing into the second's picture changes neither the file's picture nor a third holder's.
    const Bitmap third = Bitmap::loadForDisplay(pic);
    EXPECT_TRUE(third.sharesPixelsWith(std::as_const(two).picture()));
    two.picture().copyFrom(Bitmap(2, 2, kBlack), Rect{0, 0, 2, 2}, {0, 0});
    EXPECT_EQ(std::as_const(two).picture().pixel(0, 0), kBlack);
    EXPECT_EQ(third.pixel(0, 0), displayColour(rgb(200, 0, 0)));
    EXPECT_EQ(Bitmap::loadForDisplay(pic), third);

    // A file changed since it was read is read again, though its old picture is still held.
    writeFile(pic, bmpFile(5, 4, rgb(1, 2, 3), rgb(0, 200, 0)));
    const Bitmap changed = Bitmap::loadForDisplay(pic);
    EXPECT_FALSE(changed.sharesPixelsWith(third));
    EXPECT_EQ(changed.width(), 5);
    EXPECT_EQ(changed.pixel(0, 0), displayColour(rgb(0, 200, 0)));

    // The strips of lists share their images too.
    ImageList list1(2, 4);
    ImageList list2(2, 4);
    list1.addFile(pic);
    list2.addFile(pic);
    ASSERT_EQ(list1.count(), 2);
    EXPECT_TRUE(list1.image(1).sharesPixelsWith(list2.image(1)));
    list1.clear();
    EXPECT_EQ(list2.image(0).pixel(0, 0), displayColour(rgb(0, 200, 0)));

    std::error_code ec;
    fs::remove_all(dir, ec);
}

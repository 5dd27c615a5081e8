// The picture controls: hover pictures, sounds and the enabled state.
#include "toolkit/Form.h"
#include "toolkit/headless/HeadlessBackend.h"
#include "ui/ExtImage.h"
#include "ui/ImageButton.h"

#include <gtest/gtest.h>

using namespace kvo;

namespace {

struct ButtonScreen {
    explicit ButtonScreen(tk::Application& app) : form(app, "F"), button(&form), ext(&form) {
        button.setBounds(100, 100, 20, 20);
        button.Pict = tk::Bitmap(20, 20, tk::rgb(1, 0, 0));
        button.OnPict = tk::Bitmap(20, 20, tk::rgb(2, 0, 0));
        button.setPicture(button.Pict);
        button.ClickZvuk = "/snd/click.wav";
        button.OnZvuk = "/snd/enter.wav";
        ext.setBounds(200, 100, 20, 20);
        ext.setPicture(tk::Bitmap(20, 20, tk::rgb(3, 0, 0)));
        ext.ClickZvuk = "/snd/click.wav";
        ext.OnZvuk = "/snd/enter.wav";
        form.showForm();
    }
    tk::Form form;
    TImageButton button;
    TExtImage ext;
};

} // namespace

TEST(ImageButton, HoverSwapsPicturesAndPlaysSounds) {
    tk::Harness h;
    ButtonScreen s(h.app);
    int clicks = 0;
    s.button.onClick = [&](tk::Control&) { ++clicks; };
    h.moveTo(110, 110);
    EXPECT_EQ(h.pixel(110, 110), tk::rgb(2, 0, 0));
    ASSERT_EQ(h.backend.sounds().size(), 1u) << "the enter sound";
    h.click(110, 110);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(h.backend.sounds().size(), 2u) << "the click sound";
    h.moveTo(10, 10);
    EXPECT_EQ(h.pixel(110, 110), tk::rgb(1, 0, 0));
}

TEST(ImageButton, HoverOffIsStillAndSilentButStillClicks) {
    tk::Harness h;
    ButtonScreen s(h.app);
    int clicks = 0;
    s.button.onClick = [&](tk::Control&) { ++clicks; };
    s.button.DisableHover();
    h.moveTo(110, 110);
    EXPECT_EQ(h.pixel(110, 110), tk::rgb(1, 0, 0)) << "no hover picture";
    h.click(110, 110);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(h.backend.sounds().empty());
}

TEST(ImageButton, SetPictDoesNotChangeWhatIsShown) {
    tk::Harness h;
    ButtonScreen s(h.app);
    h.moveTo(110, 110);
    s.button.SetPict(tk::Bitmap(20, 20, tk::rgb(9, 0, 0)));
    EXPECT_EQ(h.pixel(110, 110), tk::rgb(2, 0, 0));
    h.moveTo(10, 10);
    EXPECT_EQ(h.pixel(110, 110), tk::rgb(9, 0, 0)) << "the new picture appears when the mouse leaves";
}

TEST(ImageButton, EnableHoverAfterDisableKeepsTheNormalPictureUntilTheMouseEnters) {
    tk::Harness h;
    ButtonScreen s(h.app);
    h.moveTo(110, 110);
    s.button.DisableHover();
    s.button.EnableHover();
    EXPECT_EQ(h.pixel(110, 110), tk::rgb(1, 0, 0));
    h.moveTo(10, 10);
    h.moveTo(110, 110);
    EXPECT_EQ(h.pixel(110, 110), tk::rgb(2, 0, 0));
}

TEST(ExtImage, DisabledPlaysNothingAndReportsNothing) {
    tk::Harness h;
    ButtonScreen s(h.app);
    int enters = 0;
    int leaves = 0;
    int clicks = 0;
    s.ext.onMouseEnter = [&](tk::Control&) { ++enters; };
    s.ext.onMouseLeave = [&](tk::Control&) { ++leaves; };
    s.ext.onClick = [&](tk::Control&) { ++clicks; };
    s.ext.setEnabled(false);
    h.moveTo(210, 110);
    h.click(210, 110);
    h.moveTo(10, 10);
    EXPECT_EQ(enters + leaves + clicks, 0);
    EXPECT_TRUE(h.backend.sounds().empty());
    s.ext.setEnabled(true);
    h.moveTo(210, 110);
    h.click(210, 110);
    h.moveTo(10, 10);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(h.backend.sounds().size(), 2u);
}

TEST(ExtImage, WithoutAnEnterSoundItStillReportsTheMouse) {
    tk::Harness h;
    ButtonScreen s(h.app);
    int enters = 0;
    s.ext.OnZvuk.clear();
    s.ext.onMouseEnter = [&](tk::Control&) { ++enters; };
    h.moveTo(210, 110);
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(h.backend.sounds().empty());
}

// The help window's pages and timer, and the hint bubble's size and place.
#include "TestInstall.h"
#include "app/UMisc.h"
#include "base/Encoding.h"
#include "toolkit/headless/HeadlessBackend.h"
#include "ui/UHelp.h"
#include "ui/UHint.h"

#include <gtest/gtest.h>

using namespace kvo;
using kvotest::TestInstall;

namespace {

struct HelpFixture : ::testing::Test {
    HelpFixture() : install(TestInstall::Media::Empty) {
        install.writeBmp("BMP/title.bmp", 640, 480, tk::rgb(10, 0, 0));
        install.writeBmp("BMP/help/setup.bmp", 640, 480, tk::rgb(20, 0, 0));
        install.writeBmp("BMP/help/autori.bmp", 640, 480, tk::rgb(30, 0, 0));
        for (int i = 1; i <= 4; ++i) {
            install.writeBmp("BMP/help/" + std::to_string(i) + ".bmp", 640, 480, tk::rgb(40 + i, 0, 0));
        }
        state.MediaRoot = install.media;
        help = std::make_unique<TwndHelp>(h.app, state);
    }
    TestInstall install;
    GameState state;
    tk::Harness h;
    std::unique_ptr<TwndHelp> help;
};

} // namespace

TEST_F(HelpFixture, PagesShowTheirPictures) {
    struct Case {
        int page;
        tk::Color color;
    };
    for (const Case c : {Case{-2, tk::rgb(20, 0, 0)}, Case{-1, tk::rgb(30, 0, 0)}, Case{0, tk::rgb(10, 0, 0)},
                         Case{3, tk::rgb(43, 0, 0)}}) {
        SCOPED_TRACE(c.page);
        help->ShowHelpPage(c.page);
        EXPECT_EQ(h.pixel(5, 5), tk::displayColour(c.color)) << "pictures are shown in the display's 16 bits";
    }
    help->ShowHelpPage(5);
    EXPECT_TRUE(help->visible());
    EXPECT_EQ(h.pixel(5, 5), tk::displayColour(tk::rgb(43, 0, 0))) << "an unknown page keeps the picture shown before";
}

TEST_F(HelpFixture, TitlePageClosesItselfOnTheEleventhTick) {
    help->ShowHelpPage(0);
    h.advance(10 * 1000 + 500);
    EXPECT_TRUE(help->visible()) << "ten ticks only count";
    EXPECT_EQ(help->TitleTicks, 10);
    h.advance(1000);
    EXPECT_FALSE(help->visible());
    EXPECT_FALSE(help->Cas.enabled());
}

TEST_F(HelpFixture, OtherPagesDoNotStopARunningTimerButRestartTheCount) {
    help->ShowHelpPage(0);
    h.advance(5500);
    help->ShowHelpPage(2);
    EXPECT_EQ(help->TitleTicks, 0);
    EXPECT_TRUE(help->Cas.enabled());
    h.advance(10 * 1000);
    EXPECT_TRUE(help->visible());
    h.advance(1000);
    EXPECT_FALSE(help->visible());
}

TEST_F(HelpFixture, AKeyOrAClickClosesThePageAndLeavesTheScreenBelow) {
    tk::Form below(h.app, "below");
    below.color = tk::rgb(0, 0, 77);
    below.showForm();
    help->ShowHelpPage(1);
    h.type("x");
    EXPECT_FALSE(help->visible());
    EXPECT_EQ(h.pixel(5, 5), tk::rgb(0, 0, 77));
    help->ShowHelpPage(1);
    h.click(300, 300, tk::MouseButton::Right);
    EXPECT_FALSE(help->visible());
    help->ShowHelpPage(1);
    h.key(tk::Key::Enter);
    EXPECT_FALSE(help->visible());
}

TEST_F(HelpFixture, ADisabledHelpWindowIgnoresKeysAndClicks) {
    help->ShowHelpPage(0);
    help->setEnabled(false);
    h.type("x");
    h.click(300, 300);
    EXPECT_TRUE(help->visible());
}

TEST(HintBubble, WidthFollowsTheTextAndItHangsBelowTheMark) {
    TestInstall install(TestInstall::Media::Empty);
    install.writeBmp("BMP/hint_1.bmp", 10, 34, tk::rgb(255, 0, 255));
    install.writeBmp("BMP/hint_2.bmp", 20, 34, tk::rgb(255, 255, 200));
    install.writeBmp("BMP/hint_3.bmp", 17, 34, tk::rgb(255, 255, 200));
    GameState state;
    state.MediaRoot = install.media;
    tk::Harness h;
    TwndHint hint(h.app, state);
    hint.FormCreate();
    const std::string text = tk::W("Bratislava");
    hint.ShowFor(text, tk::Point{569, 120});
    const int textWidth = tk::textWidth(hint.Text.font, text);
    EXPECT_EQ(hint.width(), textWidth + 30);
    EXPECT_EQ(hint.height(), 34);
    EXPECT_EQ(hint.Text.left(), 10);
    EXPECT_EQ(hint.left(), 569 - hint.width() + 7);
    EXPECT_EQ(hint.top(), 120 + 23);
    EXPECT_EQ(hint.RPozadi.left(), hint.width() - 17);
    // The left picture is transparent in its bottom-left colour: the screen below shows through.
    EXPECT_EQ(h.pixel(hint.left() + 2, hint.top() + 2), tk::kBlack);
}

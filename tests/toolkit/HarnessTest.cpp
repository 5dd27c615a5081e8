// The headless harness drives the real toolkit: clicks, typed text, message boxes, the virtual clock.
#include "base/Encoding.h"
#include "toolkit/Control.h"
#include "toolkit/Form.h"
#include "toolkit/Timer.h"
#include "toolkit/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

using namespace tk;

namespace {

struct Screen {
    explicit Screen(Application& app) : form(app, "Test"), button(&form), edit(&form) {
        button.setBounds(100, 100, 50, 30);
        button.cursor = CursorHand;
        edit.setBounds(300, 200, 150, 20);
        form.showForm();
    }
    Form form;
    Control button;
    Edit edit;
};

} // namespace

TEST(Harness, ClickReachesTheControlUnderTheMouse) {
    Harness h;
    Screen s(h.app);
    int clicks = 0;
    s.button.onClick = [&](Control&) { ++clicks; };
    h.click(120, 110);
    EXPECT_EQ(clicks, 1);
    h.click(10, 10); // the form itself, not the button
    EXPECT_EQ(clicks, 1);
}

TEST(Harness, ClickNeedsTheReleaseInsideTheControl) {
    Harness h;
    Screen s(h.app);
    int clicks = 0;
    int ups = 0;
    s.button.onClick = [&](Control&) { ++clicks; };
    s.button.onMouseUp = [&](Control&, MouseButton, Point) { ++ups; };
    h.press(120, 110);
    h.moveTo(400, 400);
    h.release(400, 400);
    EXPECT_EQ(ups, 1) << "the pressed control keeps the mouse until release";
    EXPECT_EQ(clicks, 0);
}

TEST(Harness, RightButtonPressesButDoesNotClick) {
    Harness h;
    Screen s(h.app);
    int clicks = 0;
    int downs = 0;
    s.button.onClick = [&](Control&) { ++clicks; };
    s.button.onMouseDown = [&](Control&, MouseButton, Point) { ++downs; };
    h.click(120, 110, MouseButton::Right);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 0);
}

TEST(Harness, DisabledControlTakesNoClickButItsFormDoes) {
    Harness h;
    Screen s(h.app);
    int clicks = 0;
    int formDowns = 0;
    s.button.onClick = [&](Control&) { ++clicks; };
    s.form.onMouseDown = [&](Control&, MouseButton, Point) { ++formDowns; };
    s.button.setEnabled(false);
    h.click(120, 110);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(formDowns, 1);
}

TEST(Harness, TypedSlovakTextArrivesAsWindows1250) {
    Harness h;
    Screen s(h.app);
    std::vector<std::string> changes;
    s.edit.onChange = [&](Edit& e) { changes.push_back(e.text()); };
    h.click(310, 205);
    EXPECT_TRUE(h.backend.textInput()) << "a focused field asks for typed text";
    h.type("Žofia Ďurčová");
    EXPECT_EQ(s.edit.text(), W("Žofia Ďurčová"));
    h.key(Key::Backspace);
    h.key(Key::Home);
    h.key(Key::Delete);
    EXPECT_EQ(s.edit.text(), W("ofia Ďurčov"));
    EXPECT_EQ(changes.back(), s.edit.text());
}

TEST(Harness, CharactersWindows1250LacksAreRefused) {
    Harness h;
    Screen s(h.app);
    h.click(310, 205);
    h.type("A\xE2\x82\xAC");    // "A€": the euro sign exists in the code page
    h.type("\xE4\xB8\xAD");     // a Chinese character: refused
    h.type("\xF0\x9F\x98\x80"); // an emoji: refused
    EXPECT_EQ(s.edit.text(), std::string("A\x80"));
}

TEST(Harness, ScriptedMessageBoxAnswerIsReturnedAndRecorded) {
    Harness h;
    h.backend.answerNextBox(MessageResult::No);
    const auto r = h.app.messageBox(W("Chcete naozaj ukončiť aplikáciu?"), "Kvorana Orbenik", MessageIcon::Question,
                                    MessageButtons::YesNo);
    EXPECT_EQ(r, MessageResult::No);
    ASSERT_EQ(h.backend.messageBoxes().size(), 1u);
    EXPECT_EQ(h.backend.messageBoxes()[0].icon, MessageIcon::Question);
}

TEST(Harness, MessageBoxIsDrawnAndAnsweredByClickingItsButton) {
    Harness h;
    Screen s(h.app);
    int clicks = 0;
    s.button.onClick = [&](Control&) { ++clicks; };
    Color middle = 0;
    h.backend.whenIdle([&] {
        middle = h.backend.pixel(320, 240);
        h.backend.click({100 + 20, 110}); // over the screen's button: the box is modal, nothing gets it
    });
    h.backend.whenIdle([&] {
        const auto buttons = h.app.messageBoxButtons();
        ASSERT_EQ(buttons.size(), 2u);
        h.backend.click({buttons[1].left + 5, buttons[1].top + 5}); // "Nie"
    });
    const auto r = h.app.messageBox("Text", "Caption", MessageIcon::Question, MessageButtons::YesNo);
    EXPECT_EQ(r, MessageResult::No);
    h.backend.whenIdle([&] { h.backend.key(Key::Enter); });
    EXPECT_EQ(h.app.messageBox("Text", "Caption", MessageIcon::Question, MessageButtons::YesNo), MessageResult::Yes);
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(middle, kScreenBlue) << "the box covers the middle of the screen";
}

TEST(Harness, MessageBoxWrapsItsTextInsideTheBox) {
    Harness h;
    const Font boxFont{-15, kBlack, false};
    // The installation message with a long folder name in it, a word longer than any line, and a text longer
    // than the screen.
    const std::string message = W("Nie je možné načítať niektorý z nainštalovaných súborov "
                                  "(/home/ziaci/spolocne/kvorana/media/BMP/select/vyber.bmp). "
                                  "Nainštalujte aplikáciu znovu.");
    const std::string longWord(300, 'W');
    const std::string longText = [] {
        std::string t;
        for (int i = 0; i < 300; ++i) {
            t += "Riadok " + std::to_string(i) + "\n";
        }
        return t;
    }();
    struct Case {
        const char* name;
        std::string text;
        bool cut;
    };
    const Case cases[] = {{"message", message, false}, {"long word", longWord, false}, {"too long", longText, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        std::vector<Rect> buttons;
        h.backend.whenIdle([&] {
            lines = h.app.messageBoxLines();
            buttons = h.app.messageBoxButtons();
            h.backend.key(Key::Enter);
        });
        h.app.messageBox(c.text, "Kvorana", MessageIcon::Error);
        ASSERT_FALSE(lines.empty());
        std::string joined;
        for (const auto& l : lines) {
            EXPECT_LE(textWidth(boxFont, l), kScreenWidth - 20 - 48 - 56) << l;
            joined += l;
        }
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_LE(buttons[0].bottom(), kScreenHeight) << "the box stays on the screen";
        auto squeezed = [](std::string s) {
            std::erase_if(s, [](char ch) { return ch == ' ' || ch == '\n'; });
            return s;
        };
        if (c.cut) {
            EXPECT_EQ(lines.back().substr(lines.back().size() - 3), "...");
        } else {
            EXPECT_EQ(squeezed(joined), squeezed(c.text)) << "no text is lost";
            EXPECT_GT(lines.size(), 1u);
        }
    }
}

TEST(Harness, AMessageBoxTakesTheMouseFromAPressedControlAndTellsIt) {
    // Answered on screen or by a script, the box takes the mouse: the pressed control hears of it once, and the
    // release after the box is no longer its own (no release to it from afar, no click).
    for (const bool scripted : {false, true}) {
        SCOPED_TRACE(scripted ? "scripted answer" : "answered on screen");
        Harness h;
        Screen s(h.app);
        int lost = 0;
        int ups = 0;
        int clicks = 0;
        s.button.onCaptureLost = [&](Control&) { ++lost; };
        s.button.onMouseUp = [&](Control&, MouseButton, Point) { ++ups; };
        s.button.onClick = [&](Control&) { ++clicks; };
        h.press(120, 110);
        if (scripted) {
            h.backend.answerNextBox(MessageResult::No);
        } else {
            h.backend.whenIdle([&] { h.backend.key(Key::Escape); });
        }
        h.app.messageBox("Text", "Caption", MessageIcon::Question, MessageButtons::YesNo);
        EXPECT_EQ(lost, 1);
        h.release(400, 400);
        EXPECT_EQ(ups, 0) << "the release far from the control is not the control's";
        EXPECT_EQ(clicks, 0);
        // A box with no control pressed tells no one.
        h.backend.answerNextBox(MessageResult::Ok);
        h.app.messageBox("Text", "Caption", MessageIcon::Information);
        EXPECT_EQ(lost, 1);
    }
}

TEST(Harness, ScriptThatRunsDryFailsInsteadOfHanging) {
    Harness h;
    EXPECT_THROW(h.app.messageBox("Text", "Caption", MessageIcon::Error), ScriptDry);
}

TEST(Harness, NestedLoopsEndWhenTheProgramQuits) {
    Harness h;
    h.backend.whenIdle([&] {
        Event q;
        q.type = Event::Type::Quit;
        h.backend.push(q);
    });
    const auto r = h.app.messageBox("Text", "Caption", MessageIcon::Question, MessageButtons::YesNo);
    EXPECT_EQ(r, MessageResult::No);
    EXPECT_TRUE(h.app.terminated());
    const Millis before = h.app.now();
    h.app.waitWithMessages(5000);
    EXPECT_EQ(h.app.now(), before) << "a wait after quitting returns at once";
}

TEST(Harness, WaitRunsTimersOnTheVirtualClock) {
    Harness h;
    Timer t(h.app, 1000);
    std::vector<Millis> ticks;
    const Millis start = h.app.now();
    t.onTimer = [&](Timer&) { ticks.push_back(h.app.now() - start); };
    t.setEnabled(true);
    h.advance(3500);
    EXPECT_EQ(ticks, (std::vector<Millis>{1000, 2000, 3000}));
    EXPECT_EQ(h.app.now() - start, 3500u);
}

TEST(Harness, ZeroWaitDispatchesNothing) {
    Harness h;
    Screen s(h.app);
    int clicks = 0;
    s.button.onClick = [&](Control&) { ++clicks; };
    h.backend.click({120, 110});
    h.app.waitWithMessages(0);
    EXPECT_EQ(clicks, 0);
    h.app.waitWithMessages(1);
    EXPECT_EQ(clicks, 1);
}

TEST(Harness, HandlersRunInsideAWait) {
    Harness h;
    Screen s(h.app);
    std::vector<Millis> clickTimes;
    s.button.onClick = [&](Control&) { clickTimes.push_back(h.app.now()); };
    const Millis start = h.app.now();
    h.backend.at(start + 400, [&] { h.backend.click({120, 110}); });
    h.advance(1000);
    ASSERT_EQ(clickTimes.size(), 1u);
    EXPECT_EQ(clickTimes[0], start + 400);
}

TEST(Harness, ErrorsEscapingHandlersReachTheHookAndCutTheEventShort) {
    Harness h;
    Screen s(h.app);
    std::vector<std::string> errors;
    h.app.onError = [&](const std::exception& e) { errors.push_back(e.what()); };
    bool after = false;
    s.button.onClick = [&](Control&) {
        throw std::runtime_error("boom");
        after = true;
    };
    h.click(120, 110);
    EXPECT_EQ(errors, std::vector<std::string>{"boom"});
    EXPECT_FALSE(after);
}

TEST(Harness, FramePixelsCanBeReadBack) {
    Harness h;
    Form f(h.app, "F");
    f.color = rgb(10, 20, 30);
    Image img(&f);
    img.setBounds(50, 60, 4, 4);
    img.setPicture(Bitmap(4, 4, rgb(200, 0, 0)));
    f.showForm();
    EXPECT_EQ(h.pixel(0, 0), rgb(10, 20, 30));
    EXPECT_EQ(h.pixel(52, 62), rgb(200, 0, 0));
    EXPECT_EQ(h.pixel(54, 62), rgb(10, 20, 30));
}

TEST(Harness, LayersShowWhatLiesBelowAndHidingUncoversIt) {
    Harness h;
    Form bottom(h.app, "bottom");
    bottom.color = rgb(1, 1, 1);
    Form bubble(h.app, "bubble");
    bubble.paintBackground = false;
    bubble.setBounds(100, 100, 20, 20);
    Image dot(&bubble);
    dot.setBounds(0, 0, 2, 2);
    dot.setPicture(Bitmap(2, 2, rgb(9, 9, 9)));
    Form help(h.app, "help");
    help.stayOnTop = true;
    help.color = rgb(5, 5, 5);
    bottom.showForm();
    bubble.showForm();
    EXPECT_EQ(h.pixel(100, 100), rgb(9, 9, 9));
    EXPECT_EQ(h.pixel(110, 110), rgb(1, 1, 1)) << "an unpainted layer lets the one below show";
    help.showForm();
    bottom.showForm(); // showing another form does not put it above a stay-on-top one
    EXPECT_EQ(h.pixel(0, 0), rgb(5, 5, 5));
    help.hideForm();
    EXPECT_EQ(h.pixel(0, 0), rgb(1, 1, 1));
}

TEST(Harness, HoverFollowsTheMouseAndForgetsHiddenForms) {
    Harness h;
    Screen s(h.app);
    std::vector<std::string> log;
    s.button.onMouseEnter = [&](Control&) { log.push_back("enter"); };
    s.button.onMouseLeave = [&](Control&) { log.push_back("leave"); };
    h.moveTo(120, 110);
    h.moveTo(121, 111);
    EXPECT_EQ(log, (std::vector<std::string>{"enter"}));
    EXPECT_EQ(h.backend.cursor().system, CursorShape::System::Hand);
    s.form.hideForm();
    h.app.processMessages();
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "leave"})) << "a hidden screen's control is left";
}

TEST(Harness, TooltipAppearsAfterTheDelayWithItsLines) {
    Harness h;
    Screen s(h.app);
    s.button.hint = "one\n\rtwo";
    s.button.showHint = true;
    h.moveTo(120, 110);
    EXPECT_EQ(h.app.tooltipText(), "");
    h.advance(Application::kTooltipDelay + 10);
    EXPECT_EQ(h.app.tooltipText(), "one\n\rtwo");
    h.moveTo(10, 10);
    EXPECT_EQ(h.app.tooltipText(), "");
}

TEST(Harness, AnExpiredTooltipLeavesTheLoopIdle) {
    // Regression guard: once the tooltip had gone, the loop kept waking at once and spun.
    Harness h;
    Screen s(h.app);
    s.button.hint = "tip";
    s.button.showHint = true;
    h.moveTo(120, 110);
    h.advance(Application::kTooltipDelay + Application::kTooltipDuration + 100);
    EXPECT_EQ(h.app.tooltipText(), "");
    const int before = h.backend.presentCount();
    h.advance(5000); // would never return if the loop spun on a zero timeout
    EXPECT_EQ(h.backend.presentCount(), before);
}

TEST(Harness, SoundsAreRecordedAndMissingFilesFallBackToTheDefault) {
    Harness h;
    h.app.playSound("/nonexistent/sound/click.wav");
    ASSERT_EQ(h.backend.sounds().size(), 1u);
    EXPECT_FALSE(h.backend.sounds()[0].path.has_value());
}

TEST(Harness, EveryKeyPressReachesTheFormWhetherTypedTextIsOnOrOff) {
    // A real keyboard sends a key's character as typed text only while a text field has the focus; without
    // one the key press itself must carry it, or a "press any key" page stops hearing letters.
    Harness h;
    Screen s(h.app);
    std::string pressed;
    s.form.onKeyPress = [&](Form&, char c) { pressed += c; };
    h.click(350, 210); // the field takes the focus: typed text goes on
    ASSERT_TRUE(h.backend.textInput());
    h.type("ab");
    EXPECT_EQ(s.edit.text(), "ab");
    EXPECT_EQ(pressed, "ab") << "each key once, not once for the press and again for the text";
    Form other(h.app, "No field");
    other.showForm();
    std::string otherPressed;
    other.onKeyPress = [&](Form&, char c) { otherPressed += c; };
    h.app.processMessages();
    ASSERT_FALSE(h.backend.textInput()) << "the screen on top has no text field";
    h.type("x č");
    EXPECT_EQ(otherPressed, W("x č"));
    EXPECT_EQ(s.edit.text(), "ab") << "the field below gets nothing";
}

TEST(Harness, AQuestionIsAnsweredByItsLettersWithTypedTextOff) {
    Harness h;
    Form f(h.app, "F");
    f.showForm();
    h.app.processMessages();
    for (const auto& [letter, answer] : {std::pair{"a", MessageResult::Yes}, std::pair{"n", MessageResult::No}}) {
        h.backend.typeText(letter);
        EXPECT_EQ(h.app.messageBox("?", "Kvorana Orbenik", MessageIcon::Question, MessageButtons::YesNo), answer)
            << letter;
        EXPECT_FALSE(h.backend.textInput());
    }
}

// The topic selection and game setup screens, driven through the headless harness on the demo installation.
#include "GameFixture.h"
#include "base/Encoding.h"
#include "screens/USelect.h"
#include "screens/USelectLayout.h"
#include "screens/USetup.h"
#include "screens/USetupLayout.h"
#include "ui/Messages.h"

#include <filesystem>
#include <fstream>

using namespace kvo;
using kvotest::GameFixture;

namespace {

constexpr tk::Point kGroup[6] = {{0, 0}, {150, 165}, {150, 226}, {150, 287}, {150, 348}, {150, 409}};

class Navigation : public GameFixture {
protected:
    void chooseTopic(int group, int button) {
        click(kGroup[group].x, kGroup[group].y);
        TImageButton* b = wndSelect->TopicButtons[static_cast<std::size_t>(button - 1)];
        click(b->left() + 20, b->top() + 10);
    }
    tk::Bitmap picture(const std::string& rel) { return tk::Bitmap::loadForDisplay(Game().MediaRoot + rel); }
};

} // namespace

TEST_F(Navigation, NoTopicButtonsBeforeAGroupIsChosen) {
    EXPECT_EQ(top(), wndSelect);
    for (TImageButton* b : wndSelect->TopicButtons) {
        EXPECT_EQ(b->height(), 0);
    }
    click(400, 150);
    click(400, 300);
    EXPECT_EQ(top(), wndSelect);
    EXPECT_FALSE(wndSetup->visible());
}

TEST_F(Navigation, GroupsLayOutTheirTopicButtons) {
    click(kGroup[3].x, kGroup[3].y);
    const int tops3[5] = {140, 205, 260, 315, 370};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(wndSelect->TopicButtons[k]->top(), tops3[k]);
        EXPECT_GT(wndSelect->TopicButtons[k]->height(), 0);
    }
    EXPECT_EQ(wndSelect->Hra6.height(), 0);
    EXPECT_EQ(wndSelect->Typ3.picture(), wndSelect->imglstTyp.image(7)) << "the chosen group's picture";
    click(kGroup[1].x, kGroup[1].y);
    const int tops1[3] = {140, 241, 333};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(wndSelect->TopicButtons[k]->top(), tops1[k]);
    }
    for (int k = 3; k < 6; ++k) {
        EXPECT_EQ(wndSelect->TopicButtons[k]->height(), 0) << "button " << k + 1 << " is out of sight";
    }
    EXPECT_EQ(wndSelect->Typ3.picture(), wndSelect->imglstTyp.image(2)) << "the old group is normal again";
}

TEST_F(Navigation, TopicNumbersFollowTheGroupOffsets) {
    struct Case {
        int group;
        int button;
        int topic;
    };
    for (const Case c : {Case{4, 2, 13}, Case{4, 4, 15}, Case{1, 1, 1}, Case{3, 5, 11}, Case{5, 3, 18}}) {
        SCOPED_TRACE(c.topic);
        chooseTopic(c.group, c.button);
        EXPECT_EQ(Game().TopicNumber, c.topic);
        EXPECT_EQ(Game().CategoryNumber, c.group);
        EXPECT_EQ(Game().TopicInCategory, c.button);
        EXPECT_EQ(top(), wndSetup);
        EXPECT_FALSE(wndSelect->visible());
        EXPECT_EQ(wndSetup->Pozadi.picture(), picture("bmp\\setup\\bckg" + std::to_string(c.topic) + ".bmp"));
        click(layout::setup::ibZpet); // back
        advance(200);
        EXPECT_EQ(top(), wndSelect);
    }
}

TEST_F(Navigation, TopicButtonsHoverWithPictureAndSound) {
    click(kGroup[2].x, kGroup[2].y);
    backend.clearSounds();
    TImageButton& b = wndSelect->Hra1;
    moveTo(b.left() + 10, b.top() + 10);
    EXPECT_EQ(b.picture(), b.OnPict);
    ASSERT_EQ(backend.sounds().size(), 1u);
    moveTo(10, 470);
    EXPECT_EQ(b.picture(), b.Pict);
}

TEST_F(Navigation, QuitAsksFirst) {
    backend.answerNextBox(tk::MessageResult::No);
    click(layout::select::ibKonec);
    advance(200);
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].text, tk::W("Chcete naozaj ukončiť aplikáciu?"));
    EXPECT_EQ(backend.messageBoxes()[0].icon, tk::MessageIcon::Question);
    EXPECT_FALSE(app().terminated());
    EXPECT_TRUE(wndSelect->visible());
    backend.answerNextBox(tk::MessageResult::Yes);
    click(layout::select::ibKonec);
    advance(200);
    EXPECT_TRUE(app().terminated());
}

TEST_F(Navigation, ClosingTheWindowAsksTheSameQuestion) {
    backend.answerNextBox(tk::MessageResult::No);
    tk::Event close;
    close.type = tk::Event::Type::CloseRequest;
    backend.push(close);
    app().processMessages();
    EXPECT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_FALSE(app().terminated());
}

TEST_F(Navigation, HeadersOpenTheirHelpPages) {
    click(layout::select::imgZahlavi);
    EXPECT_TRUE(wndHelp->visible());
    EXPECT_EQ(wndHelp->Pozadi.picture(), picture("BMP\\help\\autori.bmp"));
    click(300, 300);
    EXPECT_FALSE(wndHelp->visible());
    chooseTopic(2, 1);
    click(layout::setup::imgZahlavi);
    EXPECT_EQ(wndHelp->Pozadi.picture(), picture("BMP\\help\\setup.bmp"));
}

class Setup : public Navigation {
protected:
    void SetUp() override {
        Navigation::SetUp();
        chooseTopic(3, 4);
        ASSERT_EQ(top(), wndSetup);
    }
    void chooseCount(int c) {
        TExtImage* b = c == 5    ? &wndSetup->img5
                       : c == 10 ? &wndSetup->img10
                       : c == 15 ? &wndSetup->img15
                                 : &wndSetup->img20;
        click(b->left() + 20, b->top() + 14);
    }
    void chooseKind(int k) {
        TExtImage* b = k == 1   ? &wndSetup->imgHra1
                       : k == 2 ? &wndSetup->imgHra2
                       : k == 3 ? &wndSetup->imgHra3
                                : &wndSetup->imgHra4;
        click(b->left() + 70, b->top() + 30);
    }
};

TEST_F(Setup, ANameBeforeTheCountShowsContinueAsNotAvailable) {
    type("J");
    EXPECT_EQ(wndSetup->Pokr.picture(), wndSetup->Pokr.Frames.image(23));
    EXPECT_FALSE(wndSetup->Pokr.enabled());
    EXPECT_FALSE(wndSetup->Pokr.Out());
}

TEST_F(Setup, ContinueRollsInAtTheLetterThatCompletesTheChoices) {
    chooseCount(10);
    chooseKind(1);
    EXPECT_FALSE(wndSetup->Pokr.Out());
    const int before = backend.presentCount();
    const tk::Millis start = backend.now();
    type("J");
    EXPECT_EQ(backend.now() - start, 23u * 20u) << "23 frames, 20 ms apart";
    EXPECT_GE(backend.presentCount() - before, 23);
    EXPECT_TRUE(wndSetup->Pokr.Out());
    EXPECT_TRUE(wndSetup->Pokr.enabled());
    EXPECT_EQ(wndSetup->Pokr.picture(), wndSetup->Pokr.Frames.image(22));
    EXPECT_EQ(Game().PlayerName, "J");
}

TEST_F(Setup, CountButtonsShowTheChoice) {
    chooseCount(15);
    EXPECT_EQ(wndSetup->img15.picture(), picture("BMP\\setup\\15_1.bmp"));
    EXPECT_EQ(wndSetup->img5.picture(), picture("BMP\\setup\\5_0.bmp"));
    EXPECT_EQ(wndSetup->img10.picture(), picture("BMP\\setup\\10_0.bmp"));
    EXPECT_EQ(wndSetup->img20.picture(), picture("BMP\\setup\\20_0.bmp"));
    EXPECT_EQ(wndSetup->imgPriklady.picture(), wndSetup->imglstPriklady.image(2));
}

TEST_F(Setup, PrintRollsInWithCountAndKindButNotForPictureTasks) {
    chooseCount(5);
    EXPECT_FALSE(wndSetup->Tisk.Out());
    chooseKind(2);
    EXPECT_TRUE(wndSetup->Tisk.Out()) << "no name is needed to print";
    EXPECT_EQ(wndSetup->Tisk.picture(), wndSetup->Tisk.Frames.image(22));
    chooseKind(4);
    EXPECT_FALSE(wndSetup->Tisk.Out());
    EXPECT_TRUE(wndSetup->Tisk.picture().empty());
    EXPECT_EQ(Game().GameKind, GameKind::Pictures);
    EXPECT_EQ(wndSetup->Nahled.picture(), wndSetup->SamplePictures[3]);
    EXPECT_EQ(wndSetup->Nahled.left(), 240);
}

TEST_F(Setup, ClickingTheChosenKindAgainChangesNothing) {
    chooseKind(3);
    const tk::Millis t = backend.now();
    const int presents = backend.presentCount();
    chooseKind(3);
    EXPECT_EQ(backend.now(), t);
    EXPECT_EQ(Game().GameKind, GameKind::TrueFalse);
    EXPECT_LE(backend.presentCount() - presents, 1);
}

TEST_F(Setup, EveryKindIsVisibleFromTheStart) {
    EXPECT_EQ(wndSetup->imgHra1.picture(), wndSetup->imglstHraOzn1.image(0));
    EXPECT_FALSE(wndSetup->imgHra2.picture().empty());
}

TEST_F(Setup, NamesWithTheTablesSeparatorsAreRefused) {
    chooseCount(5);
    chooseKind(1);
    type("A");
    ASSERT_TRUE(wndSetup->Pokr.Out());
    struct Case {
        const char* typed;
        const char* message;
    };
    for (const Case c :
         {Case{"|", "Meno nemôže obsahovať znak \"|\""}, Case{"[", "Meno nemôže obsahovať znak \"[\""}}) {
        SCOPED_TRACE(c.typed);
        backend.answerNextBox(tk::MessageResult::Ok);
        const auto boxes = backend.messageBoxes().size();
        type(c.typed);
        ASSERT_EQ(backend.messageBoxes().size(), boxes + 1);
        EXPECT_EQ(backend.messageBoxes().back().text, tk::W(c.message));
        EXPECT_EQ(backend.messageBoxes().back().icon, tk::MessageIcon::Error);
        EXPECT_TRUE(wndSetup->Pokr.Out()) << "the continue button stays as it was";
        // Continue refuses too, and no game starts.
        backend.answerNextBox(tk::MessageResult::Ok);
        click(layout::setup::Pokr);
        EXPECT_EQ(backend.messageBoxes().size(), boxes + 2);
        EXPECT_EQ(top(), wndSetup);
        tk::Event bs;
        bs.type = tk::Event::Type::KeyDown;
        bs.key = tk::Key::Backspace;
        backend.push(bs);
        app().processMessages();
    }
}

TEST_F(Setup, LeadingBlanksStayInTheNameWhenContinueRollsIn) {
    chooseCount(5);
    chooseKind(2);
    type("  Ela");
    EXPECT_EQ(Game().PlayerName, "  Ela");
}

TEST_F(Setup, ChoosingATopicAgainClearsEverything) {
    chooseCount(20);
    chooseKind(3);
    type("Eva");
    ASSERT_TRUE(wndSetup->Pokr.Out());
    click(layout::setup::ibZpet);
    advance(200);
    chooseTopic(1, 2);
    EXPECT_EQ(wndSetup->edJmeno.text(), "");
    EXPECT_EQ(wndSetup->SelectedCount, 0);
    EXPECT_EQ(Game().GameKind, GameKind::None);
    EXPECT_FALSE(wndSetup->Pokr.Out());
    EXPECT_FALSE(wndSetup->Tisk.Out());
    EXPECT_TRUE(wndSetup->Pokr.picture().empty() || wndSetup->Pokr.picture() == wndSetup->Pokr.Frames.image(23));
    EXPECT_FALSE(wndSetup->Pokr.enabled());
    EXPECT_TRUE(wndSetup->Nahled.picture().empty());
}

TEST_F(Setup, AGameWhoseContentIsMissingSaysSoAndTheSetupStays) {
    // Topic 3-4 without picture tasks: no photo section in obr.dat (and, in the demo, no maps yet).
    install.writeData("obr.dat", "", true);
    install.writeData("10.dat", "", true);
    chooseCount(5);
    chooseKind(4);
    type("Eva");
    backend.answerNextBox(tk::MessageResult::Ok);
    click(layout::setup::Pokr);
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].text, MissingDataMessage());
    EXPECT_FALSE(app().terminated()) << "a missing map file must not end the program";
    EXPECT_EQ(top(), wndSetup);
}

TEST(PrintName, ArgumentIsTrimmedCutAndLengthPrefixed) {
    EXPECT_EQ(PrintNameArgument(""), std::string("\x01 ", 2)) << "an empty field passes a single blank";
    EXPECT_EQ(PrintNameArgument("   "), std::string("\x00", 1)) << "blanks only give an empty name";
    EXPECT_EQ(PrintNameArgument("  Jana "), "\x04Jana");
    const std::string longName(300, 'x');
    const std::string arg = PrintNameArgument(longName);
    EXPECT_EQ(static_cast<unsigned char>(arg[0]), 255);
    EXPECT_EQ(arg.size(), 256u);
}

TEST_F(Setup, PrintReportsAMissingLibraryOrEntryPoint) {
    namespace fs = std::filesystem;
    chooseCount(10);
    chooseKind(3);
    const fs::path media = install.root / "printmedia";
    fs::create_directories(media);
    Game().MediaRoot = media.string() + "/";
    backend.answerNextBox(tk::MessageResult::Ok);
    click(layout::setup::Tisk);
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].text, tk::W("Nebola nájdená tlačová knižnica \"Vypis.dll\"."));
    // A library with only "Test": the true/false kind's entry point is missing.
    fs::copy_file(FAKE_VYPIS, media / "VYPIS.DLL");
    backend.answerNextBox(tk::MessageResult::Ok);
    click(layout::setup::Tisk);
    ASSERT_EQ(backend.messageBoxes().size(), 2u);
    EXPECT_EQ(backend.messageBoxes()[1].text, tk::W("Tlačová knižnica \"Vypis.dll\" neobsahuje funkciu \"Spr\"."));
    // The test's entry point gets the four arguments.
    const fs::path log = install.root / "print.log";
    ::setenv("FAKE_VYPIS_LOG", log.c_str(), 1);
    chooseKind(1);
    click(layout::setup::Tisk);
    ::unsetenv("FAKE_VYPIS_LOG");
    std::ifstream in(log);
    std::string got((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(got, "1| |3|4|10") << "empty name as one blank, group 3, topic 4, 10 examples";
}

TEST_F(Setup, TheDialPointsNowhereUntilACountIsChosen) {
    // An arrow at 5 before any choice looked like a choice, while continue stayed grey.
    EXPECT_TRUE(wndSetup->imgPriklady.picture().empty());
    chooseCount(5);
    EXPECT_EQ(wndSetup->imgPriklady.picture(), wndSetup->imglstPriklady.image(0));
    click(layout::setup::ibZpet);
    advance(200);
    chooseTopic(1, 2);
    EXPECT_TRUE(wndSetup->imgPriklady.picture().empty()) << "a new topic starts without a count again";
}

TEST_F(Setup, EnterInTheNameFieldIsContinueOnceContinueIsThere) {
    type("Jana");
    backend.key(tk::Key::Enter);
    app().processMessages();
    EXPECT_EQ(top(), wndSetup) << "without a count and a kind Enter does nothing";
    chooseCount(5);
    chooseKind(1);
    ASSERT_TRUE(wndSetup->Pokr.Out());
    backend.key(tk::Key::Enter);
    app().processMessages();
    EXPECT_EQ(top(), wndTest);
}

TEST_F(Setup, AfterTheNameFieldHelpPagesStillCloseOnAnyLetterOrTheSpaceBar) {
    // Typed text is switched off while the help page is on top; the keys must still reach it.
    type("Jana");
    for (const char* key : {"x", " ", "5"}) {
        click(layout::setup::imgZahlavi);
        ASSERT_TRUE(wndHelp->visible());
        ASSERT_FALSE(backend.textInput()) << "the help page has no text field";
        type(key);
        EXPECT_FALSE(wndHelp->visible()) << "the key '" << key << "' did not close the help page";
    }
    EXPECT_TRUE(backend.textInput()) << "the name field has the keys again";
    EXPECT_EQ(wndSetup->edJmeno.text(), "Jana") << "the keys that closed the page did not reach the name field";
}

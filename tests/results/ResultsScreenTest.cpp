// The results screen on the whole program: loading, entering and writing back a topic's table.
#include "GameFixture.h"
#include "base/Encoding.h"
#include "results/UTabulka.h"
#include "results/UTabulkaLayout.h"
#include "screens/USetup.h"
#include "ui/Messages.h"

#include <filesystem>

using namespace kvo;

namespace {

class ResultsScreen : public kvotest::GameFixture {
protected:
    void SetUp() override {
        install.writeData("tab.dat", "[3-4-t]\nAna|9|1|1\n \n \n \n \n \n \n \n \n", true);
        GameFixture::SetUp();
        auto& g = Game();
        g.CategoryNumber = 3;
        g.TopicInCategory = 4;
        g.TopicNumber = 10;
        g.GameKind = GameKind::Test;
    }
    std::string log() { return install.readData("Vysledky.dat"); }
};

} // namespace

TEST_F(ResultsScreen, ANewResultIsPlacedLoggedAndStoredWhenTheScreenCloses) {
    auto& g = Game();
    g.PlayerName = "  Boris Dlhomenovec-Predlhopriezviskovsky ";
    g.CorrectCount = 10;
    g.WrongCount = 0;
    const std::size_t before = log().size();
    wndTabulka->Show(*wndSetup, true, tk::Bitmap(640, 480, tk::rgb(8, 4, 16)));
    EXPECT_EQ(top(), wndTabulka);
    EXPECT_EQ(wndTabulka->Rows[0].Name, "Boris Dlhomenovec-Predlhopriez") << "trimmed and cut to 30 in the table";
    EXPECT_EQ(wndTabulka->Rows[1].Name, "Ana");
    EXPECT_EQ(wndTabulka->Por[0]->caption(), "1.");
    EXPECT_EQ(wndTabulka->Znamka[0]->caption(), "1");
    EXPECT_EQ(wndTabulka->Jmeno[2]->caption(), "") << "an empty row shows nothing";
    EXPECT_EQ(wndTabulka->Pozadi.picture().pixel(5, 5), tk::rgb(8, 4, 16)) << "the caller's title area is copied";
    const std::string added = log().substr(before);
    EXPECT_NE(added.find("Meno:   Boris Dlhomenovec-Predlhopriezviskovsky     D"), std::string::npos)
        << "the log has the name as typed";
    EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 4);
    EXPECT_NE(
        install.readScrambled("tab.dat").find("[3-4-t]\r\nBoris Dlhomenovec-Predlhopriez|10|0|1\r\nAna|9|1|1\r\n"),
        std::string::npos)
        << "the row on screen is on disk already";
    // Back: the setup screen, and the table is back in the store.
    click(layout::tabulka::ibZpet);
    advance(200);
    EXPECT_EQ(top(), wndSetup);
    const auto& lines = g.TabLines;
    ASSERT_GE(lines.size(), 11u);
    EXPECT_EQ(lines[lines.size() - 11], "[3-4-t]");
    EXPECT_EQ(lines[lines.size() - 10], "Boris Dlhomenovec-Predlhopriez|10|0|1");
    EXPECT_EQ(lines[lines.size() - 9], "Ana|9|1|1");
}

TEST_F(ResultsScreen, ASecondLoadWhileTheTableIsOpenCannotLoseIt) {
    wndTabulka->Show(*wndSetup, false, tk::Bitmap(640, 480));
    wndTabulka->LoadTopicTable();
    wndTabulka->FillTableLabels();
    EXPECT_EQ(wndTabulka->Rows[0].Name, "Ana");
    click(layout::tabulka::ibZpet);
    advance(200);
    int headers = 0;
    for (const auto& l : Game().TabLines) {
        headers += l == "[3-4-t]" ? 1 : 0;
    }
    EXPECT_EQ(headers, 1);
}

TEST_F(ResultsScreen, AMissingLogIsCreated) {
    install.removeData("Vysledky.dat");
    Game().PlayerName = "Eva";
    Game().CorrectCount = 3;
    Game().WrongCount = 2;
    wndTabulka->Show(*wndSetup, true, tk::Bitmap(640, 480));
    EXPECT_NE(log().find("Meno: Eva"), std::string::npos);
    EXPECT_TRUE(backend.messageBoxes().empty());
}

TEST_F(ResultsScreen, ALogThatCannotBeWrittenIsReportedAndTheTableSurvives) {
    install.removeData("Vysledky.dat");
    std::filesystem::create_directories(install.root / "data" / "Vysledky.dat"); // cannot be opened for writing
    Game().PlayerName = "Eva";
    Game().CorrectCount = 3;
    Game().WrongCount = 2;
    backend.answerNextBox(tk::MessageResult::Ok);
    wndTabulka->Show(*wndSetup, true, tk::Bitmap(640, 480));
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].text, tk::W("Výsledok sa nepodarilo zapísať do súboru Vysledky.dat."));
    EXPECT_EQ(top(), wndTabulka) << "the table is still shown";
    click(layout::tabulka::ibZpet);
    advance(200);
    const auto& lines = Game().TabLines;
    ASSERT_GE(lines.size(), 11u);
    EXPECT_EQ(lines[lines.size() - 11], "[3-4-t]");
    EXPECT_EQ(lines[lines.size() - 10], "Ana|9|1|1");
    EXPECT_EQ(lines[lines.size() - 9], "Eva|3|2|3");
    EXPECT_NE(install.readScrambled("tab.dat").find("[3-4-t]\r\nAna|9|1|1\r\nEva|3|2|3\r\n"), std::string::npos)
        << "the store is written all the same";
    // The log lines are tried again at exit; a log that still cannot be written is said before the end.
    backend.answerNextBox(tk::MessageResult::Ok);
    testing::internal::CaptureStderr();
    program->Shutdown();
    program.reset();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Vysledky.dat"), std::string::npos);
    ASSERT_EQ(backend.messageBoxes().size(), 2u);
    EXPECT_EQ(backend.messageBoxes()[1].text, ResultsLostMessage());
}

class MissingGrades : public kvotest::GameFixture {
protected:
    MissingGrades() { install.removeData("Znamky.dat"); }
    void SetUp() override {
        backend.answerNextBox(tk::MessageResult::Ok);
        GameFixture::SetUp();
    }
};

TEST_F(MissingGrades, TheUsualScaleStandsInAndTheScreenWorks) {
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].icon, tk::MessageIcon::Error);
    EXPECT_EQ(GradeFor(80, wndTabulka->Ranges, 0), 2);
    EXPECT_FALSE(wndTabulka->Pozadi.picture().empty()) << "the rest of the screen was still made";
}

TEST_F(ResultsScreen, EndingTheProgramWhileTheTableIsShownKeepsTheTable) {
    // Regression guard: the section cut out of the store for the screen was lost when the program ended
    // (a signal) with the results screen open.
    Game().PlayerName = "Eva";
    Game().CorrectCount = 3;
    Game().WrongCount = 2;
    wndTabulka->Show(*wndSetup, true, tk::Bitmap(640, 480));
    program->Shutdown();
    program.reset();
    const std::string stored = install.readScrambled("tab.dat");
    EXPECT_NE(stored.find("[3-4-t]\r\nAna|9|1|1\r\nEva|3|2|3\r\n"), std::string::npos) << stored;
}

TEST_F(ResultsScreen, MedalsStandOnlyBesideFilledRowsInsideThem) {
    wndTabulka->Show(*wndSetup, false, tk::Bitmap(640, 480));
    EXPECT_TRUE(wndTabulka->Medals[0]->visible()) << "the one filled row";
    EXPECT_FALSE(wndTabulka->Medals[1]->visible());
    EXPECT_FALSE(wndTabulka->Medals[2]->visible());
    for (int i = 0; i < 3; ++i) {
        const tk::Rect medal = wndTabulka->Medals[static_cast<std::size_t>(i)]->bounds();
        const tk::Rect row = wndTabulka->Por[static_cast<std::size_t>(i)]->bounds();
        EXPECT_GE(medal.top, row.top) << "within its row's height";
        EXPECT_LE(medal.bottom(), row.bottom());
        EXPECT_LE(medal.right(), row.right() - tk::textWidth(wndTabulka->Por[0]->font, std::to_string(i + 1) + "."))
            << "left of the place number";
    }
}

TEST_F(ResultsScreen, AResultOfAnotherCopyEnteredMeanwhileStaysAndIsShown) {
    // Another copy of the game on the same data folder entered "Ivo" after this copy started.
    install.writeData("tab.dat", "[3-4-t]\nAna|9|1|1\nIvo|8|2|2\n \n \n \n \n \n \n \n[1-1-s]\nOla|5|0|1\n", true);
    Game().PlayerName = "Eva";
    Game().CorrectCount = 9;
    Game().WrongCount = 1;
    wndTabulka->Show(*wndSetup, true, tk::Bitmap(640, 480));
    EXPECT_EQ(wndTabulka->Rows[0].Name, "Ana");
    EXPECT_EQ(wndTabulka->Rows[1].Name, "Eva") << "below the equal row";
    EXPECT_EQ(wndTabulka->Rows[2].Name, "Ivo") << "the other copy's row is shown";
    const std::string stored = install.readScrambled("tab.dat");
    EXPECT_NE(stored.find("[3-4-t]\r\nAna|9|1|1\r\nEva|9|1|1\r\nIvo|8|2|2\r\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("[1-1-s]\r\nOla|5|0|1\r\n"), std::string::npos) << "and the other tables too";
}

TEST_F(ResultsScreen, AStoreThatCannotBeWrittenIsToldOnceAndItsResultsAreTriedAgainAtExit) {
    install.removeData("tab.dat");
    std::filesystem::create_directories(install.root / "data" / "tab.dat"); // cannot be written
    auto play = [&](const char* name) {
        Game().PlayerName = name;
        Game().CorrectCount = 5;
        Game().WrongCount = 0;
        wndTabulka->Show(*wndSetup, true, tk::Bitmap(640, 480));
        click(layout::tabulka::ibZpet);
        advance(200);
    };
    backend.answerNextBox(tk::MessageResult::Ok);
    testing::internal::CaptureStderr();
    play("Eva");
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_NE(backend.messageBoxes()[0].text.find("tab.dat"), std::string::npos);
    play("Ivo");
    EXPECT_EQ(backend.messageBoxes().size(), 1u) << "told once, not after every game";
    EXPECT_EQ(Game().UnsavedResults.size(), 2u);
    EXPECT_NE(log().find("Meno: Ivo"), std::string::npos) << "the log still gets every result";
    // Still unwritable at exit: said on the screen and on stderr before the program ends.
    backend.answerNextBox(tk::MessageResult::Ok);
    program->Shutdown();
    program.reset();
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(backend.messageBoxes().size(), 2u);
    EXPECT_EQ(backend.messageBoxes()[1].text, ResultsLostMessage());
    EXPECT_NE(said.find("tab.dat"), std::string::npos) << said;
}

TEST_F(ResultsScreen, AResultThatCouldNotBeWrittenDuringPlayIsWrittenAtExit) {
    const std::filesystem::path store = install.root / "data" / "tab.dat";
    std::filesystem::rename(store, install.root / "data" / "saved");
    std::filesystem::create_directories(store);
    Game().PlayerName = "Eva";
    Game().CorrectCount = 3;
    Game().WrongCount = 2;
    backend.answerNextBox(tk::MessageResult::Ok);
    wndTabulka->Show(*wndSetup, true, tk::Bitmap(640, 480));
    EXPECT_EQ(wndTabulka->Rows[1].Name, "Eva") << "the table shows the result all the same";
    // The teacher mends the folder before the pupil quits.
    std::filesystem::remove(store);
    std::filesystem::rename(install.root / "data" / "saved", store);
    program->Shutdown();
    program.reset();
    EXPECT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_NE(install.readScrambled("tab.dat").find("[3-4-t]\r\nAna|9|1|1\r\nEva|3|2|3\r\n"), std::string::npos);
    const std::string written = log();
    EXPECT_EQ(written.find("Meno: Eva"), written.rfind("Meno: Eva")) << "the log lines were written once";
    EXPECT_NE(written.find("Meno: Eva"), std::string::npos);
}

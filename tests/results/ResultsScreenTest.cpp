// The results screen on the whole program: loading, entering and writing back a topic's table.
#include "GameFixture.h"
#include "base/Encoding.h"
#include "results/UTabulka.h"
#include "results/UTabulkaLayout.h"
#include "screens/USetup.h"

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
    wndTabulka->Show(*wndSetup, true, tk::Bitmap(640, 480, tk::rgb(1, 2, 3)));
    EXPECT_EQ(top(), wndTabulka);
    EXPECT_EQ(wndTabulka->Rows[0].Name, "Boris Dlhomenovec-Predlhopriez") << "trimmed and cut to 30 in the table";
    EXPECT_EQ(wndTabulka->Rows[1].Name, "Ana");
    EXPECT_EQ(wndTabulka->Por[0]->caption(), "1.");
    EXPECT_EQ(wndTabulka->Znamka[0]->caption(), "1");
    EXPECT_EQ(wndTabulka->Jmeno[2]->caption(), "") << "an empty row shows nothing";
    EXPECT_EQ(wndTabulka->Pozadi.picture().pixel(5, 5), tk::rgb(1, 2, 3)) << "the caller's title area is copied";
    const std::string added = log().substr(before);
    EXPECT_NE(added.find("Meno:   Boris Dlhomenovec-Predlhopriezviskovsky     D"), std::string::npos)
        << "the log has the name as typed";
    EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 4);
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

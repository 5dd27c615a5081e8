// The picture task list and the photo task screen, played through the harness on photo-only topics: opening a
// row, choosing a caption, the check, the solution view of a wrong row, new tasks and the pages.
#include "GameFixture.h"
#include "base/Encoding.h"
#include "games/pictures/UFoto.h"
#include "games/pictures/UFotoLayout.h"
#include "games/pictures/UObrazky.h"
#include "games/pictures/UObrazkyLayout.h"
#include "ui/GameScreenLayout.h"
#include "ui/Messages.h"

#include <set>

using namespace kvo;
namespace G = kvo::layout::game;
namespace F = kvo::layout::foto;
namespace O = kvo::layout::obrazky;

namespace {

// Topic 1-1 (photos only): 24 photo tasks whose right caption reads "správne" + number; one question is long.
std::string obrContent(int tasks) {
    std::string s = "[1-1]\nO\n";
    for (int i = 0; i < tasks; ++i) {
        const std::string n = std::to_string(i);
        s += (i == 0 ? std::string("Ktoré z týchto miest na fotografii leží na pobreží a zároveň v horách, "
                                   "hoci sa to na prvý pohľad nezdá?")
                     : "Čo je na fotografii " + n + "?") +
             "\nsprávne " + n + "\nzlé " + n + "a\nzlé " + n + "b\n" + (i % 2 ? "a.bmp" : "b.bmp") + "\n";
    }
    return tk::W(s);
}

class PictureTasks : public kvotest::GameFixture {
protected:
    PictureTasks() : GameFixture(kvotest::TestInstall::Media::DemoCopy) {
        install.writeData("obr.dat", obrContent(24), true);
        install.writeBmp("BMP/foto/a.bmp", 300, 200, tk::rgb(200, 10, 10));
        install.writeBmp("BMP/foto/b.bmp", 700, 400, tk::rgb(10, 200, 10));
    }
    TwndObrazky* list() { return program->screens.wndObrazky.get(); }
    TwndFoto* foto() { return program->screens.wndFoto.get(); }

    // Starts the game as the setup screen's continue does, without the setup screen's clicks.
    bool start(int count) {
        click(layout::select::Typ[0]);
        click(wndSelect->Hra1.left() + 20, wndSelect->Hra1.top() + 10);
        Game().GameKind = GameKind::Pictures;
        Game().PlayerName = "Jana";
        Game().ExampleCount = static_cast<std::uint8_t>(count);
        if (!list()->StartGame()) {
            return false;
        }
        list()->showForm();
        app().processMessages();
        return true;
    }
    int rightCaption(int row) { return list()->Task(row).Correct; }
    void choose(int caption) { click(F::Moznost[static_cast<std::size_t>(caption)]); }
    void check() {
        press(G::ibKont);
        release(G::ibKont);
        advance(600);
    }
    void closePhoto() {
        click(F::Pokr);
        advance(200);
    }
};

} // namespace

TEST_F(PictureTasks, ARowOpensItsPhotoTaskAndAChoiceIsRecorded) {
    ASSERT_TRUE(start(5));
    ASSERT_EQ(top(), list());
    ASSERT_EQ(list()->Task(1).Kind, 'O');
    click(O::lbOt(1));
    ASSERT_EQ(top(), foto());
    EXPECT_EQ(list()->CurrentRow, 1);
    EXPECT_EQ(foto()->Otazka.caption(), list()->Task(1).TaskText);
    EXPECT_FALSE(foto()->Pokr.enabled()) << "continue comes with the first choice";
    // Choosing caption 2, then the mark area of caption 0: one mark, continue rolled in once.
    choose(2);
    EXPECT_TRUE(foto()->Pokr.Out());
    click(F::Flag[0]);
    EXPECT_EQ(list()->Task(1).Chosen, 0);
    EXPECT_TRUE(foto()->Flag[2]->picture().empty());
    EXPECT_EQ(foto()->Flag[0]->picture(), foto()->MarkChosen);
    closePhoto();
    EXPECT_EQ(top(), list());
    EXPECT_EQ(list()->Odp[0]->picture(), list()->MarkChosen) << "the row shows that its task was opened";
    // Opened again: the answer chosen is shown.
    click(O::Odp(1));
    EXPECT_EQ(foto()->Flag[0]->picture(), foto()->MarkChosen);
    EXPECT_TRUE(foto()->Pokr.enabled());
}

TEST_F(PictureTasks, TheCheckMarksTheRowsAndAWrongMarkOpensTheSolution) {
    ASSERT_TRUE(start(5));
    click(O::lbOt(1));
    choose(rightCaption(1));
    closePhoto();
    click(O::lbOt(2));
    const int wrong = (rightCaption(2) + 1) % 3;
    choose(wrong);
    closePhoto();
    // Rows 3 to 5 never opened.
    check();
    EXPECT_EQ(Game().CorrectCount, 1);
    EXPECT_EQ(Game().WrongCount, 4) << "unanswered tasks are wrong";
    EXPECT_EQ(list()->Vyhodn[0]->picture(), list()->MarkOk);
    click(O::lbOt(1));
    EXPECT_EQ(top(), list()) << "rows do nothing on a checked page";
    press(O::Vyhodn(2));
    release(O::Vyhodn(2));
    ASSERT_EQ(top(), foto());
    EXPECT_EQ(foto()->Flag[static_cast<std::size_t>(rightCaption(2))]->picture(), foto()->MarkCorrect);
    EXPECT_EQ(foto()->Flag[static_cast<std::size_t>(wrong)]->picture(), foto()->MarkWrong);
    choose(rightCaption(2));
    EXPECT_EQ(list()->Task(2).Chosen, wrong) << "no choice is taken in the solution view";
    closePhoto();
    press(O::Vyhodn(3));
    release(O::Vyhodn(3));
    int marks = 0;
    for (auto& flag : foto()->Flag) {
        marks += flag->picture().empty() ? 0 : 1;
    }
    EXPECT_EQ(marks, 1) << "an unanswered task's solution shows only the right caption";
    closePhoto();
    click(G::Pokr);
    EXPECT_EQ(top(), wndTabulka);
    EXPECT_EQ(wndTabulka->Rows[0].Name, "Jana");
}

TEST_F(PictureTasks, NewTasksReturnThePageAndAGameOfFifteenEndsOnACoveredPageOfFive) {
    ASSERT_TRUE(start(15));
    EXPECT_EQ(list()->PageSize, 10);
    EXPECT_FALSE(list()->zakryti.visible());
    const int before = list()->Store.DrawableTotal();
    press(G::ibNove);
    release(G::ibNove);
    EXPECT_EQ(list()->Store.DrawableTotal(), before) << "the discarded tasks went back to the pool";
    std::set<std::string> firstPage;
    for (int row = 1; row <= 10; ++row) {
        firstPage.insert(list()->Task(row).TaskText);
    }
    check();
    click(G::Pokr);
    EXPECT_EQ(list()->PageSize, 5);
    EXPECT_TRUE(list()->zakryti.visible()) << "the cover over rows 6 to 10";
    for (int row = 1; row <= 5; ++row) {
        EXPECT_FALSE(firstPage.contains(list()->Task(row).TaskText)) << "a checked page's task came again";
    }
    check();
    click(G::Pokr);
    EXPECT_EQ(top(), wndTabulka);
    EXPECT_EQ(Game().CorrectCount + Game().WrongCount, 15);
}

TEST_F(PictureTasks, ALongTaskTextIsShortenedWithItsWholeTextAsTooltip) {
    for (int attempt = 0; attempt < 30; ++attempt) {
        ASSERT_TRUE(start(10));
        for (int row = 1; row <= 10; ++row) {
            const tk::Label& label = *list()->lbOt[static_cast<std::size_t>(row - 1)];
            if (list()->Task(row).TaskText.size() > 80) {
                EXPECT_EQ(label.caption().substr(label.caption().size() - 3), "...");
                EXPECT_LE(label.textWidth(), label.width());
                EXPECT_TRUE(label.showHint);
                EXPECT_EQ(label.hint, list()->Task(row).TaskText);
                return;
            }
            EXPECT_FALSE(label.showHint) << "a text that fits has no tooltip";
        }
        click(G::ibZpet);
        advance(200);
    }
    FAIL() << "the long task never came";
}

TEST_F(PictureTasks, AGameThePhotoSectionCannotFillDoesNotStart) {
    install.writeData("obr.dat", obrContent(3), true);
    backend.answerNextBox(tk::MessageResult::Ok);
    EXPECT_FALSE(start(5));
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].text, MissingDataMessage());
}

TEST_F(PictureTasks, APhotoNameCannotLeaveThePhotoFolder) {
    std::string s = "[1-1]\nO\n";
    for (int i = 0; i < 5; ++i) {
        s += "Otázka\nsprávne\nzlé\nzlé\n..\\..\\..\\data\\tab.dat\n";
    }
    install.writeData("obr.dat", s, true);
    ASSERT_TRUE(start(5));
    backend.answerNextBox(tk::MessageResult::Ok);
    click(O::lbOt(1));
    EXPECT_NE(top(), foto()) << "the photo screen does not open on a file outside its folder";
    ASSERT_FALSE(backend.messageBoxes().empty());
    EXPECT_EQ(backend.messageBoxes()[0].text, InstallationMessage());
}

TEST_F(PictureTasks, ThePictureGameIsOfferedWithAllItsTaskScreens) {
    EXPECT_TRUE(list()->HasAllTaskScreens());
    EXPECT_EQ(program->games.Find(GameKind::Pictures), list());
}

TEST_F(PictureTasks, TheProgressFigureCountsTheTasksAnswered) {
    ASSERT_TRUE(start(15));
    EXPECT_EQ(list()->lbPostup.caption(), "0 / 15");
    click(O::lbOt(1));
    ASSERT_EQ(top(), foto());
    choose(0);
    closePhoto();
    ASSERT_EQ(top(), list());
    EXPECT_EQ(list()->lbPostup.caption(), "1 / 15");
    click(O::lbOt(1)); // answered again: still one task
    choose(1);
    closePhoto();
    click(O::lbOt(3));
    choose(2);
    closePhoto();
    EXPECT_EQ(list()->lbPostup.caption(), "2 / 15");
    check();
    click(G::Pokr);
    ASSERT_EQ(list()->PageSize, 5);
    EXPECT_EQ(list()->lbPostup.caption(), "10 / 15") << "the tasks of a checked page count as done";
    click(O::lbOt(5));
    choose(0);
    closePhoto();
    EXPECT_EQ(list()->lbPostup.caption(), "11 / 15");
    EXPECT_TRUE(list()->lbPostup.visible());
}

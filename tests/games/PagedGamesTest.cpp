// Whole matching and true/false games played through the harness: dragging and dropping the answers, the pages
// of 10 and 5, the check, the bubble, new draws and the recorded result.
#include "GameFixture.h"
#include "base/Encoding.h"
#include "games/matching/USpoj.h"
#include "games/matching/USpojLayout.h"
#include "games/truefalse/USpravne.h"
#include "games/truefalse/USpravneLayout.h"
#include "results/UTabulka.h"
#include "results/UTabulkaLayout.h"
#include "ui/GameScreenLayout.h"
#include "ui/Messages.h"

#include <set>
#include <utility>

using namespace kvo;
namespace G = kvo::layout::game;

namespace {

// Topic 1-1: 24 pairs "Otázka i|Odpoveď i" (pair 0 with an answer too long for an item) and a "#" line; topic 1-2:
// 12 pairs only; topic 1-3: five pairs of which two share their answer.
std::string spojContent() {
    std::string s = "[1-1]\n#Vyradená|nikdy\n";
    for (int i = 0; i < 24; ++i) {
        s += "Otázka " + std::to_string(i) + "|" +
             (i == 0 ? std::string("Veľmi dlhá odpoveď, ktorá sa na bielu tabuľku nijako nezmestí ani malým písmom")
                     : "Odpoveď " + std::to_string(i)) +
             "\n";
    }
    s += "[1-2]\n";
    for (int i = 0; i < 12; ++i) {
        s += "Krátka " + std::to_string(i) + "|K" + std::to_string(i) + "\n";
    }
    s += "[1-3]\nDunaj|rieka\nVáh|rieka\nTatry|pohorie\nBratislava|mesto\nBalaton|jazero\n";
    return tk::W(s);
}

// Topic 1-1: 24 statements, odd numbers true; a "#" line and a line without a digit that must never come.
std::string sprContent() {
    std::string s = "[1-1]\n#1 Vyradené\nBez číslice\n";
    for (int i = 0; i < 24; ++i) {
        s += std::to_string(i % 2) + " Tvrdenie " + std::to_string(i) + "\n";
    }
    s += "[1-2]\n1 Jediné\n0 Druhé\n";
    return tk::W(s);
}

class PagedGames : public kvotest::GameFixture {
protected:
    PagedGames() {
        install.writeData("spoj.dat", spojContent(), true);
        install.writeData("spr.dat", sprContent(), true);
    }
    TwndSpoj* spoj() { return program->screens.wndSpoj.get(); }
    TwndSpravne* spr() { return program->screens.wndSpravne.get(); }

    // A drag with the mouse from the middle of item `from` (1-based) to a point, released there.
    void drag(int from, tk::Point to, tk::MouseButton button = tk::MouseButton::Left) {
        const layout::Box home = layout::spoj::Item(from);
        backend.press({home.centreX(), home.centreY()}, button);
        app().processMessages();
        backend.moveTo({(home.centreX() + to.x) / 2, (home.centreY() + to.y) / 2});
        backend.moveTo(to);
        backend.release(to, button);
        app().processMessages();
    }
    std::vector<std::string> itemAnswers() {
        std::vector<std::string> out;
        for (auto& item : spoj()->Items) {
            out.push_back(item->Answer);
        }
        return out;
    }
    // Puts every answer of the matching page beside its question, by drags.
    void solveMatching() {
        TwndSpoj& s = *spoj();
        for (int row = 0; row < s.PageSize; ++row) {
            const std::string& want = s.Pairs[static_cast<std::size_t>(row)].Answer;
            if (s.Items[static_cast<std::size_t>(row)]->Answer == want) {
                continue;
            }
            for (int other = row + 1; other < s.PageSize; ++other) {
                if (s.Items[static_cast<std::size_t>(other)]->Answer == want) {
                    const layout::Box target = layout::spoj::Item(row + 1);
                    drag(other + 1, {target.centreX(), target.centreY()});
                    break;
                }
            }
        }
    }
    void answerStatement(int row, bool value) {
        const layout::Box b = layout::spravne::Odp(row);
        click(b);
        if (!value) {
            click(b);
        }
    }
    void check() {
        press(G::ibKont);
        release(G::ibKont);
        advance(600);
    }
};

} // namespace

TEST_F(PagedGames, DroppingAnItemOnAnotherExchangesTheirAnswersAndLettersAndItGoesHome) {
    startGame(GameKind::Matching, 10);
    ASSERT_EQ(top(), spoj());
    auto& items = spoj()->Items;
    // Row 1 takes the long answer so that its fitted letters differ from the others'.
    for (int i = 1; i < 10; ++i) {
        if (items[static_cast<std::size_t>(i)]->Answer.size() > 40) {
            const layout::Box first = layout::spoj::Item(1);
            drag(i + 1, {first.centreX(), first.centreY()});
        }
    }
    const std::vector<std::string> before = itemAnswers();
    const int heightOne = items[0]->Text.font.height;
    const int heightThree = items[2]->Text.font.height;
    const layout::Box third = layout::spoj::Item(3);
    drag(1, {third.centreX(), third.centreY()}, tk::MouseButton::Right);
    EXPECT_EQ(items[0]->Answer, before[2]);
    EXPECT_EQ(items[2]->Answer, before[0]);
    EXPECT_EQ(items[0]->Text.font.height, heightThree) << "the fitted height goes with the text";
    EXPECT_EQ(items[2]->Text.font.height, heightOne);
    EXPECT_EQ(items[0]->left(), items[0]->HomeLeft);
    EXPECT_EQ(items[0]->top(), items[0]->HomeTop) << "the dragged item returns to its place";
}

TEST_F(PagedGames, ADropThatHitsNoOtherItemChangesNothing) {
    startGame(GameKind::Matching, 5);
    const layout::Box one = layout::spoj::Item(1);
    const layout::Box two = layout::spoj::Item(2);
    const layout::Box hidden = layout::spoj::Item(8);
    struct Case {
        const char* what;
        tk::Point at;
    };
    for (const Case& c : {Case{"the background", {150, 450}}, Case{"itself", {one.centreX() + 3, one.centreY()}},
                          Case{"beyond the screen's edge", {700, 600}},
                          Case{"a hidden row's item", {hidden.centreX(), hidden.centreY()}},
                          Case{"the outermost row of another item", {two.centreX(), two.top}}}) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> before = itemAnswers();
        drag(1, c.at);
        EXPECT_EQ(itemAnswers(), before);
        EXPECT_EQ(spoj()->Items[0]->left(), one.left);
        EXPECT_EQ(spoj()->Items[0]->top(), one.top);
    }
}

TEST_F(PagedGames, GamesArePlayedInPagesOfTenAndFive) {
    struct Case {
        GameKind kind;
        int count;
        std::vector<int> pages;
    };
    for (const Case& c :
         {Case{GameKind::Matching, 5, {5}}, Case{GameKind::Matching, 15, {10, 5}}, Case{GameKind::TrueFalse, 10, {10}},
          Case{GameKind::TrueFalse, 20, {10, 10}}, Case{GameKind::TrueFalse, 15, {10, 5}}}) {
        SCOPED_TRACE(std::to_string(KindNumber(c.kind)) + "/" + std::to_string(c.count));
        startGame(c.kind, c.count);
        TPagedGame* game = c.kind == GameKind::Matching ? static_cast<TPagedGame*>(spoj()) : spr();
        ASSERT_EQ(top(), game);
        // The topic's title strip is drawn into the background at each start, also after an earlier game gave the
        // background back.
        const tk::Bitmap title = tk::Bitmap::loadForDisplay(
            Game().MediaRoot + (c.kind == GameKind::Matching ? "BMP\\2bck1.bmp" : "BMP\\3bck1.bmp"));
        EXPECT_EQ(std::as_const(game->Pozadi).picture().pixel(120, 40), title.pixel(120, 40));
        int left = c.count;
        for (std::size_t p = 0; p < c.pages.size(); ++p) {
            const int size = c.pages[p];
            left -= size;
            EXPECT_EQ(game->PageSize, size);
            EXPECT_EQ(Game().ExampleCount, left) << "the examples still to come after this page";
            EXPECT_EQ(game->Vyhodn[9]->visible(), size == 10);
            if (c.kind == GameKind::Matching) {
                EXPECT_EQ(spoj()->Items[5]->visible(), size == 10);
                const tk::Bitmap bg = tk::Bitmap::loadForDisplay(Game().MediaRoot +
                                                                 (size == 10 ? "bmp\\2bck_10.bmp" : "bmp\\2bck_5.bmp"));
                EXPECT_EQ(spoj()->Pozadi.picture().pixel(320, 470), bg.pixel(320, 470));
            } else {
                EXPECT_EQ(spr()->zakryti.visible(), size == 5) << "the cover over rows 6 to 10";
            }
            check();
            click(G::Pokr);
        }
        EXPECT_EQ(top(), wndTabulka) << "continue after the last page records the result";
        EXPECT_EQ(Game().CorrectCount + Game().WrongCount, c.count);
        EXPECT_FALSE(game->Pozadi.pictureInMemory()) << "the game is over: its background's memory is given back";
        click(layout::tabulka::ibZpet);
        advance(200);
        click(layout::setup::ibZpet);
        advance(200);
    }
}

TEST_F(PagedGames, AWholeMatchingGameSolvedRightIsRecordedWithGradeOne) {
    const std::size_t logBefore = install.readData("Vysledky.dat").size();
    startGame(GameKind::Matching, 15, "Peter");
    for (int page = 0; page < 2; ++page) {
        solveMatching();
        check();
        for (int row = 0; row < spoj()->PageSize; ++row) {
            EXPECT_EQ(spoj()->Vyhodn[static_cast<std::size_t>(row)]->picture(), spoj()->MarkOk) << row;
        }
        click(G::Pokr);
    }
    ASSERT_EQ(top(), wndTabulka);
    EXPECT_EQ(wndTabulka->Rows[0], (TResultRow{"Peter", 15, 0, 1}));
    const std::string added = install.readData("Vysledky.dat").substr(logBefore);
    EXPECT_NE(added.find(tk::W("Hra: Planéta Zem - Spájačky")), std::string::npos);
}

TEST_F(PagedGames, TwoPairsWithTheSameAnswerAreBothRightEitherWay) {
    startGame(GameKind::Matching, 5, "Eva", 1, 3);
    ASSERT_EQ(top(), spoj());
    solveMatching();
    // Whichever "rieka" stands beside Dunaj and Váh, both rows are right.
    check();
    EXPECT_EQ(Game().CorrectCount, 5);
    EXPECT_EQ(Game().WrongCount, 0);
}

TEST_F(PagedGames, ACheckedPageIgnoresDragsCheckNewDrawAndAnswers) {
    startGame(GameKind::Matching, 10);
    check();
    const int marked = Game().CorrectCount + Game().WrongCount;
    EXPECT_EQ(marked, 10);
    const std::vector<std::string> before = itemAnswers();
    const layout::Box third = layout::spoj::Item(3);
    drag(1, {third.centreX(), third.centreY()});
    EXPECT_EQ(itemAnswers(), before) << "no drag on a checked page";
    check();
    press(G::ibNove);
    release(G::ibNove);
    EXPECT_EQ(itemAnswers(), before) << "no new draw on a checked page";
    EXPECT_EQ(Game().CorrectCount + Game().WrongCount, 10) << "a second check counts nothing";

    click(layout::tabulka::ibZpet); // nothing there: the game screen is on top
    click(G::ibZpet);
    advance(200);
    startGame(GameKind::TrueFalse, 5);
    answerStatement(1, true);
    check();
    const tk::Bitmap shown = spr()->Odp[0]->picture();
    click(layout::spravne::Odp(1));
    EXPECT_EQ(spr()->Answers[0], AnswerState::True) << "answer buttons ignore presses after the check";
    EXPECT_EQ(spr()->Odp[0]->picture(), shown);
}

TEST_F(PagedGames, AnAnswerPressedWhileContinueRollsInIsIgnored) {
    // Regression guard: the roll-in's waits let events through, and the answer buttons still took presses then, so
    // a row could show an answer other than the one just judged.
    startGame(GameKind::TrueFalse, 5);
    answerStatement(1, true);
    const layout::Box button = layout::spravne::Odp(1);
    bool clicked = false;
    // The check acts on the press; the pupil lets go at once and clicks the answer while the button rolls in.
    backend.at(backend.now() + 50, [&] { backend.release({G::ibKont.centreX(), G::ibKont.centreY()}); });
    backend.at(backend.now() + 100, [&] {
        backend.click({button.centreX(), button.centreY()});
        clicked = true;
    });
    press(G::ibKont);
    advance(600);
    ASSERT_TRUE(clicked);
    EXPECT_EQ(spr()->Answers[0], AnswerState::True);
    EXPECT_EQ(spr()->Odp[0]->picture(), spr()->YesPicture);
}

TEST_F(PagedGames, TheBubbleTellsTheRightAnswerOnlyOnAWrongRowsMark) {
    startGame(GameKind::TrueFalse, 10);
    TwndSpravne& s = *spr();
    // Row 1 answered right, row 2 left unanswered (wrong).
    answerStatement(1, s.Statements[0].IsTrue);
    check();
    ASSERT_EQ(s.Vyhodn[0]->picture(), s.MarkOk);
    ASSERT_EQ(s.Vyhodn[1]->picture(), s.MarkKo);
    EXPECT_EQ(s.Vyhodn[1]->hint, WrongMarkHint());
    const std::size_t sounds = backend.sounds().size();
    press(layout::spravne::Vyhodn(1));
    EXPECT_FALSE(wndHint->visible()) << "a right row's mark shows nothing";
    EXPECT_EQ(backend.sounds().size(), sounds);
    release(layout::spravne::Vyhodn(1));
    press(layout::spravne::Vyhodn(2));
    EXPECT_TRUE(wndHint->visible());
    EXPECT_EQ(wndHint->Text.caption(), tk::W(s.Statements[1].IsTrue ? "Správne tvrdenie" : "Chybné tvrdenie"));
    release(layout::spravne::Vyhodn(2));
    EXPECT_TRUE(wndHint->visible()) << "a click shows the answer, as the tooltip says";
    moveTo(G::ibTab);
    EXPECT_FALSE(wndHint->visible()) << "the bubble goes when the pointer leaves the mark";

    // How a click on a wrong row's mark ends, and whether the bubble is still there afterwards.
    const layout::Box mark = layout::spravne::Vyhodn(2);
    struct Case {
        const char* what;
        int releaseX, releaseY; ///< where the button is let go
        int thenX, thenY;       ///< where the pointer goes next
        bool shownAfterRelease;
        bool shownAfterMove;
    };
    const Case cases[] = {
        {"let go on the mark, pointer stays", mark.centreX(), mark.centreY(), mark.centreX() + 3, mark.centreY(), true,
         true},
        {"let go on the mark, pointer leaves", mark.centreX(), mark.centreY(), G::ibKont.centreX(), G::ibKont.centreY(),
         true, false},
        {"dragged off and let go elsewhere", G::ibTab.centreX(), G::ibTab.centreY(), G::ibTab.centreX(),
         G::ibTab.centreY(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        moveTo(mark);
        press(mark);
        ASSERT_TRUE(wndHint->visible());
        release(c.releaseX, c.releaseY);
        EXPECT_EQ(wndHint->visible(), c.shownAfterRelease);
        moveTo(c.thenX, c.thenY);
        EXPECT_EQ(wndHint->visible(), c.shownAfterMove);
        moveTo(G::ibTab);
        EXPECT_FALSE(wndHint->visible());
    }
    // A press on a right row's mark takes another mark's bubble away.
    click(mark);
    ASSERT_TRUE(wndHint->visible());
    click(layout::spravne::Vyhodn(1));
    EXPECT_FALSE(wndHint->visible());
    // The bubble does not outlive the page.
    click(mark);
    ASSERT_TRUE(wndHint->visible());
    click(G::ibZpet);
    advance(200);
    EXPECT_FALSE(wndHint->visible()) << "leaving the game takes the bubble with it";

    startGame(GameKind::Matching, 5);
    check();
    for (int row = 1; row <= 5; ++row) {
        if (spoj()->Vyhodn[static_cast<std::size_t>(row - 1)]->picture() == spoj()->MarkKo) {
            press(layout::spoj::Vyhodn(row));
            EXPECT_TRUE(wndHint->visible());
            EXPECT_EQ(wndHint->Text.caption(), spoj()->Pairs[static_cast<std::size_t>(row - 1)].Answer);
            release(layout::spoj::Vyhodn(row));
            EXPECT_TRUE(wndHint->visible());
            moveTo(G::ibTab);
            EXPECT_FALSE(wndHint->visible());
        }
    }
}

TEST_F(PagedGames, StatementsAreJudgedByTheirAnswerAndAPressTogglesButNeverUnanswers) {
    startGame(GameKind::TrueFalse, 5);
    TwndSpravne& s = *spr();
    click(layout::spravne::Odp(1));
    click(layout::spravne::Odp(1));
    click(layout::spravne::Odp(1));
    EXPECT_EQ(s.Answers[0], AnswerState::True) << "three presses leave it at true";
    answerStatement(2, s.Statements[1].IsTrue);
    answerStatement(3, !s.Statements[2].IsTrue);
    // Rows 4 and 5 unanswered.
    check();
    const int rowOne = s.Statements[0].IsTrue ? 1 : 0;
    EXPECT_EQ(Game().CorrectCount, 1 + rowOne);
    EXPECT_EQ(Game().WrongCount, 4 - rowOne);
    for (const auto& st : s.Statements) {
        EXPECT_EQ(st.StatementText.rfind("Tvrdenie", 0), 0u) << "only statement lines are drawn: " << st.StatementText;
    }
}

TEST_F(PagedGames, NoExampleOfACheckedPageComesAgainButADiscardedDrawsMay) {
    startGame(GameKind::Matching, 20);
    // A new draw: its pairs were never used, the next check takes them.
    press(G::ibNove);
    release(G::ibNove);
    std::set<std::string> secondDraw;
    for (const auto& p : spoj()->Pairs) {
        secondDraw.insert(p.Question);
    }
    check();
    click(G::Pokr);
    for (const auto& p : spoj()->Pairs) {
        EXPECT_FALSE(secondDraw.contains(p.Question)) << p.Question << " came again in the same game";
        EXPECT_NE(p.Question, tk::W("Vyradená"));
    }
    EXPECT_EQ(Game().DrawnSetLarge.Members().size(), 10u)
        << "only the checked page's lines are used up; the discarded draw's may come again";
}

TEST_F(PagedGames, AGameTheSectionCannotFillDoesNotStart) {
    struct Case {
        GameKind kind;
        int count;
        int topic;
    };
    // Topic 1-2 holds 12 pairs and 2 statements; topic 2-1 has no section at all.
    for (const Case& c : {Case{GameKind::Matching, 20, 2}, Case{GameKind::TrueFalse, 5, 2}}) {
        backend.answerNextBox(tk::MessageResult::Ok);
        const std::size_t boxes = backend.messageBoxes().size();
        startGame(c.kind, c.count, "Jana", 1, c.topic);
        ASSERT_EQ(backend.messageBoxes().size(), boxes + 1);
        EXPECT_EQ(backend.messageBoxes().back().text, MissingDataMessage());
        EXPECT_EQ(top(), wndSetup) << "the setup screen stays";
        click(layout::setup::ibZpet);
        advance(200);
    }
    backend.answerNextBox(tk::MessageResult::Ok);
    startGame(GameKind::Matching, 5, "Jana", 2, 1);
    EXPECT_EQ(backend.messageBoxes().back().text, MissingDataMessage());
    EXPECT_EQ(top(), wndSetup);
}

TEST_F(PagedGames, ATextTooLongForItsPlaceIsCutAndShownWholeAsTooltip) {
    // Pair 0's answer cannot fit an item at the smallest readable size.
    for (int attempt = 0; attempt < 20; ++attempt) {
        startGame(GameKind::Matching, 10);
        for (auto& item : spoj()->Items) {
            if (item->Answer.size() > 40) {
                EXPECT_NE(item->Text.caption(), item->Answer);
                EXPECT_EQ(item->Text.caption().substr(item->Text.caption().size() - 3), "...");
                EXPECT_TRUE(item->Text.showHint);
                EXPECT_EQ(item->Text.hint, item->Answer);
                return;
            }
        }
        click(G::ibZpet);
        advance(200);
    }
    FAIL() << "the long answer never came in 20 games";
}

TEST_F(PagedGames, AWindowClosedDuringADragEndsTheDragAndLaterMovesDragNothing) {
    // The quit question takes the mouse while an answer is being dragged; after No the drag is over: the item is
    // home, neither the release nor moving the mouse with no button held moves or exchanges any answer.
    startGame(GameKind::Matching, 10);
    const std::vector<std::string> before = itemAnswers();
    const layout::Box one = layout::spoj::Item(1);
    const layout::Box three = layout::spoj::Item(3);
    press(one.centreX(), one.centreY());
    moveTo(one.centreX() + 10, one.centreY() + 40);
    ASSERT_TRUE(spoj()->Dragging);
    ASSERT_EQ(spoj()->Items[0]->top(), one.top + 40) << "the item follows the mouse";
    tk::Event close;
    close.type = tk::Event::Type::CloseRequest;
    backend.answerNextBox(tk::MessageResult::No);
    backend.push(close);
    app().processMessages();
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_FALSE(app().terminated());
    EXPECT_EQ(top(), spoj());
    EXPECT_FALSE(spoj()->Dragging);
    EXPECT_EQ(spoj()->Items[0]->left(), one.left);
    EXPECT_EQ(spoj()->Items[0]->top(), one.top) << "the dragged item went home";
    release(three.centreX(), three.centreY());
    for (int row : {1, 2, 3, 5}) {
        const layout::Box b = layout::spoj::Item(row);
        moveTo(b.centreX(), b.centreY());
        moveTo(b.centreX() + 30, b.centreY() + 25);
    }
    release(one.centreX(), one.centreY());
    EXPECT_EQ(itemAnswers(), before) << "no answer changed place";
    for (int row = 1; row <= 10; ++row) {
        const layout::Box b = layout::spoj::Item(row);
        EXPECT_EQ(spoj()->Items[static_cast<std::size_t>(row - 1)]->top(), b.top) << "row " << row;
        EXPECT_EQ(spoj()->Items[static_cast<std::size_t>(row - 1)]->left(), b.left) << "row " << row;
    }
    // A drag after that works as before.
    drag(1, {three.centreX(), three.centreY()});
    EXPECT_EQ(spoj()->Items[0]->Answer, before[2]);
    EXPECT_EQ(spoj()->Items[2]->Answer, before[0]);
}

TEST_F(PagedGames, TheProgressFigureTellsThePageOrTheStatementsAnswered) {
    // Matching: the page, only in a game of two pages.
    startGame(GameKind::Matching, 10);
    EXPECT_FALSE(spoj()->lbPostup.visible()) << "a game of one page needs no page figure";
    click(G::ibZpet);
    advance(200);
    click(layout::setup::ibZpet);
    advance(200);
    startGame(GameKind::Matching, 15);
    EXPECT_TRUE(spoj()->lbPostup.visible());
    EXPECT_EQ(spoj()->lbPostup.caption(), "strana 1 / 2");
    check();
    click(G::Pokr);
    EXPECT_EQ(spoj()->PageSize, 5);
    EXPECT_EQ(spoj()->lbPostup.caption(), "strana 2 / 2");
    // Drawn by the screen over its background, where the background itself has nothing.
    const tk::Rect at = spoj()->lbPostup.bounds();
    int drawn = 0;
    for (int y = at.top; y < at.bottom(); ++y) {
        for (int x = at.left; x < at.right(); ++x) {
            drawn += pixel(x, y) != spoj()->Pozadi.picture().pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(drawn, 0);
    click(G::ibZpet);
    advance(200);
    click(layout::setup::ibZpet);
    advance(200);

    // True/false: the statements answered of the game, the rows of a checked page counting as answered.
    startGame(GameKind::TrueFalse, 15);
    EXPECT_EQ(spr()->lbPostup.caption(), "0 / 15");
    answerStatement(1, true);
    answerStatement(4, false);
    answerStatement(4, true); // a row answered again counts once
    EXPECT_EQ(spr()->lbPostup.caption(), "2 / 15");
    press(G::ibNove);
    release(G::ibNove);
    EXPECT_EQ(spr()->lbPostup.caption(), "0 / 15") << "a new draw has no answers yet";
    for (int row = 1; row <= 7; ++row) {
        answerStatement(row, true);
    }
    EXPECT_EQ(spr()->lbPostup.caption(), "7 / 15");
    check();
    click(G::Pokr);
    EXPECT_EQ(spr()->PageSize, 5);
    EXPECT_EQ(spr()->lbPostup.caption(), "10 / 15");
    answerStatement(2, false);
    EXPECT_EQ(spr()->lbPostup.caption(), "11 / 15");
}

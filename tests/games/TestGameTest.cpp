// Whole test games played through the harness, from the setup screen to the recorded result.
#include "GameFixture.h"
#include "base/Encoding.h"
#include "games/test/UTest.h"
#include "games/test/UTestLayout.h"
#include "games/test/UTestSum.h"
#include "games/test/UTestSumLayout.h"
#include "results/UTabulka.h"
#include "results/UTabulkaLayout.h"
#include "screens/USelect.h"
#include "screens/USelectLayout.h"
#include "screens/USetup.h"
#include "screens/USetupLayout.h"
#include "ui/Messages.h"

#include <set>

using namespace kvo;

namespace {

// A topic of 24 questions whose correct answers read "ok" + number; one question is long.
std::string testContent(int questions) {
    std::string s = "[1-1]\n";
    for (int i = 0; i < questions; ++i) {
        const std::string n = std::to_string(i);
        s += (i == 0 ? "Toto je veľmi dlhá otázka, ktorá sa do riadku na kontrolnej obrazovke zmestiť nemôže, lebo má "
                       "priveľa slov " +
                           n
                     : "  Otázka " + n + "  ") +
             "\nok" + n + "\nzle" + n + "a\nzle" + n + "b\n";
    }
    s += "[3-4]\nQ\nR\nA\nB\n";
    return tk::W(s);
}

class TestGame : public kvotest::GameFixture {
protected:
    TestGame() { install.writeData("test.dat", testContent(24), true); }

    // From the topic selection: group 1, topic 1, the given count, the test, a name, continue.
    void startGame(int count, const char* name = "Jana") {
        click(layout::select::Typ[0]);
        click(wndSelect->Hra1.left() + 20, wndSelect->Hra1.top() + 10);
        TExtImage* c = count == 5    ? &wndSetup->img5
                       : count == 10 ? &wndSetup->img10
                       : count == 15 ? &wndSetup->img15
                                     : &wndSetup->img20;
        click(c->left() + 20, c->top() + 14);
        click(wndSetup->imgHra1.left() + 70, wndSetup->imgHra1.top() + 30);
        type(name);
        click(layout::setup::Pokr);
    }
    // The answer position (1..3) whose text starts with "ok" on the test screen.
    int correctPosition() {
        for (int i = 0; i < 3; ++i) {
            if (wndTest->AnswerLabels[static_cast<std::size_t>(i)]->caption().rfind("ok", 0) == 0) {
                return i + 1;
            }
        }
        return 0;
    }
    int wrongPosition() { return correctPosition() == 1 ? 2 : 1; }
    void answer(int position) {
        const tk::Label* l = wndTest->AnswerLabels[static_cast<std::size_t>(position - 1)];
        click(l->left() + 10, l->top() + 10);
    }
    TTestReview* review() { return Game().ExampleCount <= 10 ? static_cast<TTestReview*>(wndTestSum) : wndTestSum2; }
    void clickRow(int k) {
        const auto& r = review()->ReviewRows[static_cast<std::size_t>(k - 1)];
        click(r.label->left() + 10, r.label->top() + 10);
    }
    void clickMark(int k) {
        const auto& r = review()->ReviewRows[static_cast<std::size_t>(k - 1)];
        click(r.mark->left() + 10, r.mark->top() + 10);
    }
};

} // namespace

TEST_F(TestGame, AGameOfFiveFromTheSetupToTheRecordedResult) {
    const std::size_t logBefore = install.readData("Vysledky.dat").size();
    startGame(5);
    ASSERT_EQ(top(), wndTest);
    for (int q = 1; q <= 5; ++q) {
        const tk::Millis before = backend.now();
        answer(q <= 3 ? correctPosition() : wrongPosition()); // the click runs through its one-second pause
        EXPECT_GE(backend.now() - before, 1000u);
    }
    ASSERT_EQ(top(), wndTestSum);
    for (int k = 6; k <= 10; ++k) {
        EXPECT_FALSE(wndTestSum->ReviewRows[static_cast<std::size_t>(k - 1)].label->visible());
    }
    EXPECT_FALSE(wndTestSum->Pokr.enabled()) << "continue waits for the check";
    click(layout::testsum::ibKont); // check
    advance(500);
    EXPECT_EQ(Game().CorrectCount, 3);
    EXPECT_EQ(Game().WrongCount, 2);
    EXPECT_EQ(wndTestSum->ReviewRows[3].mark->picture(), wndTestSum->MarkKo);
    EXPECT_EQ(wndTestSum->ReviewRows[0].mark->picture(), wndTestSum->MarkOk);
    click(layout::testsum::ibKont); // a second press counts nothing
    EXPECT_EQ(Game().CorrectCount + Game().WrongCount, 5);
    click(layout::testsum::Pokr); // continue
    EXPECT_EQ(top(), wndTabulka);
    EXPECT_EQ(wndTabulka->Rows[0], (TResultRow{"Jana", 3, 2, 3}));
    const std::string added = install.readData("Vysledky.dat").substr(logBefore);
    EXPECT_NE(added.find(tk::W("Hra: Planéta Zem - Test\r\n")), std::string::npos);
    EXPECT_NE(added.find(tk::W("Počet príkladov:  5        Správne:  3       Nesprávne:  2       Známka:  3")),
              std::string::npos);
    click(layout::tabulka::ibZpet);
    advance(200);
    EXPECT_EQ(top(), wndSetup) << "the table's back button leads to the setup screen";
}

TEST_F(TestGame, AGameOfFifteenUsesTheTwoColumnReviewAndNeverRepeatsAQuestion) {
    startGame(15);
    std::set<std::string> asked;
    for (int q = 1; q <= 15; ++q) {
        EXPECT_TRUE(asked.insert(wndTest->lbOtazka.caption()).second) << "asked twice";
        answer(correctPosition());
    }
    ASSERT_EQ(top(), wndTestSum2);
    auto& rows = wndTestSum2->ReviewRows;
    EXPECT_EQ(rows[0].label->left(), 19);
    EXPECT_EQ(rows[1].label->left(), 346) << "question 2 stands at the top right";
    EXPECT_EQ(rows[2].label->top(), rows[0].label->top() + 36) << "question 3 below question 1";
    for (int k = 16; k <= 20; ++k) {
        EXPECT_FALSE(rows[static_cast<std::size_t>(k - 1)].label->visible());
    }
    click(layout::testsum::ibKont);
    advance(500);
    EXPECT_EQ(Game().CorrectCount, 15);
    click(layout::testsum::Pokr);
    EXPECT_EQ(wndTabulka->Rows[0].Grade, 1);
}

TEST_F(TestGame, ARevisionBeforeTheCheckCountsTheNewAnswer) {
    startGame(5);
    for (int q = 1; q <= 5; ++q) {
        answer(wrongPosition());
    }
    const std::string row2 = wndTestSum->ReviewRows[1].label->caption();
    clickRow(2);
    ASSERT_EQ(top(), wndTest);
    EXPECT_EQ(wndTest->Vyhodn1.picture().empty() && wndTest->Vyhodn2.picture().empty() &&
                  wndTest->Vyhodn3.picture().empty(),
              false)
        << "the earlier choice is marked";
    answer(correctPosition());
    EXPECT_EQ(top(), wndTestSum) << "back to the review";
    EXPECT_EQ(wndTestSum->ReviewRows[1].label->caption(), row2) << "rows are not refilled";
    click(layout::testsum::ibKont);
    advance(500);
    EXPECT_EQ(Game().CorrectCount, 1);
    EXPECT_EQ(wndTestSum->ReviewRows[1].mark->picture(), wndTestSum->MarkOk);
}

TEST_F(TestGame, AfterTheCheckAWrongMarkShowsTheEvaluation) {
    startGame(5);
    for (int q = 1; q <= 5; ++q) {
        answer(q == 1 ? correctPosition() : wrongPosition());
    }
    click(layout::testsum::ibKont);
    advance(500);
    clickRow(3); // labels do nothing after the check
    EXPECT_EQ(top(), wndTestSum);
    clickMark(1); // a correct row's mark does nothing
    EXPECT_EQ(top(), wndTestSum);
    EXPECT_TRUE(wndTestSum->ReviewRows[1].mark->showHint);
    EXPECT_EQ(wndTestSum->ReviewRows[1].mark->hint, WrongMarkHint());
    clickMark(2);
    ASSERT_EQ(top(), wndTest);
    const int right = correctPosition();
    const int chosen = wrongPosition();
    EXPECT_EQ(wndTest->Marks[static_cast<std::size_t>(right - 1)]->picture(), wndTest->MarkCorrect);
    EXPECT_EQ(wndTest->Marks[static_cast<std::size_t>(chosen - 1)]->picture(), wndTest->MarkWrong);
    answer(right); // answers are not taken any more
    EXPECT_EQ(wndTest->Marks[static_cast<std::size_t>(chosen - 1)]->picture(), wndTest->MarkWrong);
    EXPECT_EQ(Game().CorrectCount, 1);
    click(layout::test::ibZpet); // back
    advance(200);
    EXPECT_EQ(top(), wndTestSum);
}

TEST_F(TestGame, ClicksDuringThePauseChangeNothing) {
    startGame(5);
    const std::string first = wndTest->lbOtazka.caption();
    const int chosen = correctPosition();
    const int other = chosen == 1 ? 2 : 1;
    const tk::Label* otherLabel = wndTest->AnswerLabels[static_cast<std::size_t>(other - 1)];
    bool markKept = false;
    // During the pause: another answer, then New test, the table and back; all wait for the pending answer.
    backend.after(200, [&] { backend.click({otherLabel->left() + 10, otherLabel->top() + 10}); });
    backend.after(300, [&] { backend.click({400, 40}); });
    backend.after(400, [&] { backend.click({500, 40}); });
    backend.after(500, [&] { backend.click({590, 40}); });
    backend.after(900, [&] {
        markKept = wndTest->Marks[static_cast<std::size_t>(chosen - 1)]->picture() == wndTest->MarkChosen &&
                   wndTest->Marks[static_cast<std::size_t>(other - 1)]->picture().empty();
    });
    answer(chosen);
    EXPECT_TRUE(markKept) << "the mark of the first click stays";
    EXPECT_EQ(top(), wndTest);
    EXPECT_FALSE(wndTabulka->visible());
    EXPECT_NE(wndTest->lbOtazka.caption(), first) << "the next question of the same game";
    EXPECT_EQ(wndTest->Round.NextDrawSlot, 3);
    EXPECT_EQ(wndTest->Round.Questions[wndTest->Round.DrawOrder[1]].ChosenAnswer, chosen);
}

TEST_F(TestGame, NewTestStartsAFreshGameOfTheSameSettings) {
    startGame(5);
    answer(correctPosition());
    ASSERT_EQ(wndTest->Round.NextDrawSlot, 3);
    press(layout::test::ibNove);
    release(layout::test::ibNove);
    EXPECT_EQ(wndTest->Round.NextDrawSlot, 2) << "one question of the new game drawn";
    EXPECT_EQ(Game().CorrectCount, 0);
}

TEST_F(TestGame, ATopicWithoutItsSectionOrWithTooFewQuestionsDoesNotStart) {
    struct Case {
        int group;
        int count;
        const char* what;
    };
    // Topic [3-4] has one question only; topic [2-1] has no section in this test.dat.
    for (const Case c : {Case{2, 5, "missing section"}, Case{3, 5, "one question for a game of 5"}}) {
        SCOPED_TRACE(c.what);
        click(150, c.group == 2 ? 226 : 287);
        TImageButton* b = c.group == 2 ? &wndSelect->Hra1 : &wndSelect->Hra4;
        click(b->left() + 20, b->top() + 10);
        click(wndSetup->img5.left() + 20, wndSetup->img5.top() + 14);
        click(wndSetup->imgHra1.left() + 70, wndSetup->imgHra1.top() + 30);
        type("Ivo");
        backend.answerNextBox(tk::MessageResult::Ok);
        const auto boxes = backend.messageBoxes().size();
        click(layout::setup::Pokr);
        ASSERT_EQ(backend.messageBoxes().size(), boxes + 1);
        EXPECT_EQ(backend.messageBoxes().back().text, MissingDataMessage());
        EXPECT_EQ(top(), wndSetup) << "the setup screen stays";
        click(layout::setup::ibZpet);
        advance(200);
    }
}

class TwentyQuestions : public TestGame {
protected:
    TwentyQuestions() { install.writeData("test.dat", testContent(20), true); }
};

TEST_F(TwentyQuestions, LongQuestionsAreShortenedInTheReviewWithTheirTextAsTooltip) {
    startGame(20);
    for (int q = 1; q <= 20; ++q) {
        answer(correctPosition());
    }
    bool sawLong = false;
    for (int k = 1; k <= 20; ++k) {
        const tk::Label& l = *wndTestSum2->ReviewRows[static_cast<std::size_t>(k - 1)].label;
        EXPECT_LE(tk::textWidth(l.font, l.caption()), l.width());
        if (l.showHint) {
            sawLong = true;
            EXPECT_EQ(l.caption().substr(l.caption().size() - 3), "...");
            EXPECT_EQ(l.hint.rfind(tk::W("Toto je veľmi dlhá otázka"), 0), 0u);
        }
    }
    EXPECT_TRUE(sawLong) << "every question of the topic is asked, the long one too";
}

TEST_F(TestGame, TheResultsTableOpenedBeforeTheCheckReturnsToTheSameReview) {
    startGame(5);
    for (int q = 1; q <= 5; ++q) {
        answer(correctPosition());
    }
    press(layout::test::ibTab);
    release(layout::test::ibTab);
    EXPECT_EQ(top(), wndTabulka);
    click(layout::tabulka::ibZpet);
    advance(200);
    EXPECT_EQ(top(), wndTestSum);
    EXPECT_FALSE(wndTestSum->Checked);
    EXPECT_TRUE(wndTestSum->ReviewRows[0].mark->picture().empty());
}

namespace {

tk::Event closeRequest() {
    tk::Event e;
    e.type = tk::Event::Type::CloseRequest;
    return e;
}

} // namespace

TEST_F(TestGame, ClosingTheWindowMidGameAndAnsweringNoLeavesTheGameAsItWas) {
    // The window manager's close (Alt+F4) asks the quit question on any screen. No must change nothing: not the
    // question on screen, its answers and marks, nor the answers given, nor the pending pause.
    startGame(10);
    answer(correctPosition());
    answer(wrongPosition());
    const int chosen = correctPosition();
    const std::string question = wndTest->lbOtazka.caption();
    const auto answersBefore = wndTest->Round.Questions;
    // The close comes during the pause after the third answer.
    backend.after(300, [&] {
        backend.answerNextBox(tk::MessageResult::No);
        backend.push(closeRequest());
    });
    bool sameDuringThePause = false;
    backend.after(600, [&] {
        sameDuringThePause = top() == wndTest && wndTest->lbOtazka.caption() == question &&
                             wndTest->Marks[static_cast<std::size_t>(chosen - 1)]->picture() == wndTest->MarkChosen;
    });
    const tk::Millis start = backend.now();
    answer(chosen);
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].text, tk::W("Chcete naozaj ukončiť aplikáciu?"));
    EXPECT_FALSE(app().terminated());
    EXPECT_TRUE(sameDuringThePause);
    EXPECT_GE(backend.now() - start, 1000u) << "the pause ran to its end";
    EXPECT_EQ(top(), wndTest);
    EXPECT_EQ(wndTest->Round.NextDrawSlot, 5) << "the fourth question follows as without the close";
    EXPECT_NE(wndTest->lbOtazka.caption(), question);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(wndTest->Round.Asked(k).ChosenAnswer, answersBefore[wndTest->Round.DrawOrder[k]].ChosenAnswer);
    }
    EXPECT_EQ(wndTest->Round.Asked(3).ChosenAnswer, chosen);
    // And between two questions.
    const std::string fourth = wndTest->lbOtazka.caption();
    backend.answerNextBox(tk::MessageResult::No);
    backend.push(closeRequest());
    app().processMessages();
    EXPECT_EQ(top(), wndTest);
    EXPECT_EQ(wndTest->lbOtazka.caption(), fourth);
    for (int q = 4; q <= 10; ++q) {
        answer(correctPosition());
    }
    EXPECT_EQ(top(), wndTestSum) << "the game goes on to its review";
}

class TestGameWithTable : public TestGame {
protected:
    TestGameWithTable() { install.writeData("tab.dat", "[1-1-t]\nEva|5|0|1\n", true); }
};

TEST_F(TestGameWithTable, ClosingTheWindowAndAnsweringYesLosesNoResult) {
    // Yes ends the program in order from any screen: a result already entered stays in the table store and the
    // log, and a table on screen (cut out of the store while it is shown) goes back into it.
    const std::size_t logBefore = install.readData("Vysledky.dat").size();
    startGame(5);
    for (int q = 1; q <= 5; ++q) {
        answer(correctPosition());
    }
    click(layout::testsum::ibKont);
    advance(500);
    click(layout::testsum::Pokr);
    ASSERT_EQ(top(), wndTabulka);
    // A second game is started and its table opened before the window is closed.
    click(layout::tabulka::ibZpet);
    advance(200);
    click(layout::setup::Pokr);
    ASSERT_EQ(top(), wndTest);
    answer(correctPosition());
    press(layout::test::ibTab);
    release(layout::test::ibTab);
    ASSERT_EQ(top(), wndTabulka);
    backend.answerNextBox(tk::MessageResult::Yes);
    backend.push(closeRequest());
    app().processMessages();
    EXPECT_TRUE(app().terminated());
    program->Shutdown();
    program.reset();
    const std::string stored = install.readScrambled("tab.dat");
    EXPECT_NE(stored.find("[1-1-t]\r\nEva|5|0|1\r\nJana|5|0|1\r\n"), std::string::npos) << stored;
    EXPECT_EQ(install.readData("Vysledky.dat").substr(logBefore).find("Meno: Jana"), 0u);
}

TEST_F(TestGame, TheScreenShowsHowFarTheTestIs) {
    startGame(10);
    EXPECT_EQ(wndTest->lbPostup.caption(), "1 / 10");
    answer(correctPosition());
    answer(correctPosition());
    EXPECT_EQ(wndTest->lbPostup.caption(), "3 / 10");
    // Drawn by the screen over its background: the figure's place differs from the bare background.
    const tk::Rect at = wndTest->lbPostup.bounds();
    int drawn = 0;
    for (int y = at.top; y < at.bottom(); ++y) {
        for (int x = at.left; x < at.right(); ++x) {
            drawn += pixel(x, y) != wndTest->Pozadi.picture().pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(drawn, 0);
    for (int q = 3; q <= 10; ++q) {
        answer(correctPosition());
    }
    clickRow(7); // a revision shows the question's own number
    EXPECT_EQ(top(), wndTest);
    EXPECT_EQ(wndTest->lbPostup.caption(), "7 / 10");
}

// The test screen: one question at a time with three answers. A click marks the chosen answer; after a
// pause of one second the next question follows, and after the last one the review screen takes over.
#pragma once

#include "core/GameState.h"
#include "rules/TestRules.h"
#include "toolkit/Control.h"
#include "toolkit/Form.h"
#include "ui/GameScreen.h"
#include "ui/ImageButton.h"

#include <array>
#include <cstdint>

namespace kvo {

class TTestReview;
class TwndHelp;
class TwndTabulka;

class TwndTest : public tk::Form, public GameScreen {
public:
    TwndTest(tk::Application& app, GameState& state, TwndHelp& help, TwndTabulka& table);
    /// The review screens for games of up to 10 questions and for longer ones.
    void SetReviews(TTestReview& shortGames, TTestReview& longGames);
    /// Loads the screen's pictures (throws tk::FileOpenError).
    void FormCreate();

    // GameScreen
    bool StartGame() override;
    tk::Form& GameForm() override { return *this; }

    /// Builds the questions of the topic's section. False (after telling the pupil) when the section is missing
    /// or holds fewer complete questions than the game needs; the current game is then left as it was.
    bool PrepareQuestions();
    void ResetTest();
    void ShowNextQuestion();
    /// Shows the question asked k-th with the answer chosen for it, and makes it the current question.
    void ShowDrawnQuestion(int k);
    /// Marks the question asked k-th as judged: the correct answer and a wrong choice.
    void ShowEvaluation(int k);
    void FinishTest();
    /// The review has judged the game: answers can no longer be changed.
    void MarkChecked() { AnswersChecked = true; }

    void lbOdpClick(int answer);
    void ibNoveMouseDown();
    void ibTabMouseDown();
    void ibZpetClick();
    void TitulClick();

    tk::Image Pozadi;
    tk::Image Titul;
    TImageButton ibNove;
    TImageButton ibTab;
    TImageButton ibZpet;
    tk::Label lbOtazka;
    /// How far the test is: the question's number of the count ("3 / 10").
    tk::Label lbPostup;
    tk::Label lbOdp1, lbOdp2, lbOdp3;
    tk::Image Vyhodn1, Vyhodn2, Vyhodn3;

    TestRound Round;
    bool AnswersChecked = false;
    bool AcceptAnswers = true;
    bool TestFinished = false;
    tk::Bitmap MarkCorrect, MarkWrong, MarkChosen;
    std::array<tk::Label*, 3> AnswerLabels{};
    std::array<tk::Image*, 3> Marks{};

private:
    void showQuestion(const TZaznam& q, bool fit);
    void clearMarks();
    TTestReview* reviewScreen() const;

    GameState& state_;
    TwndHelp& help_;
    TwndTabulka& table_;
    TTestReview* shortReview_ = nullptr;
    TTestReview* longReview_ = nullptr;
};

} // namespace kvo

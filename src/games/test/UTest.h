// The test screen: one question at a time with three answers. A click marks the chosen answer; after a
// pause of one second the next question follows, and after the last one the review screen takes over.
#pragma once

#include "rules/TestRules.h"
#include "toolkit/Control.h"
#include "toolkit/Form.h"
#include "ui/ImageButton.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kvo {

class TwndTest : public tk::Form {
public:
    explicit TwndTest(tk::Application& app);
    /// Loads the screen's pictures (throws tk::FileOpenError).
    void FormCreate();

    /// Builds the questions of the topic's section. False (after telling the pupil) when the section is missing
    /// or holds fewer complete questions than the game needs; the current game is then left as it was.
    bool PrepareQuestions();
    void ResetTest();
    void ShowNextQuestion();
    void ShowDrawnQuestion(int k);
    void ShowEvaluation(int k);
    void FinishTest();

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
    tk::Label lbOdp1, lbOdp2, lbOdp3;
    tk::Image Vyhodn1, Vyhodn2, Vyhodn3;

    std::vector<TZaznam> Questions;
    std::uint16_t CurrentQuestion = 0;
    std::array<std::uint16_t, 21> DrawOrder{}; ///< positions 1..20
    std::uint16_t NextDrawSlot = 1;
    bool AnswersChecked = false;
    bool AcceptAnswers = true;
    bool TestFinished = false;
    tk::Bitmap MarkCorrect, MarkWrong, MarkChosen;
    std::array<tk::Label*, 3> AnswerLabels{};
    std::array<tk::Image*, 3> Marks{};

private:
    void showQuestion(const TZaznam& q, bool fit);
    void clearMarks();
    tk::Form* reviewScreen() const;
};

extern TwndTest* wndTest;

/// "Nie je možné načítať dáta z nainštalovaných súborov. Nainštalujte aplikáciu znovu." (Windows-1250)
const std::string& MissingDataMessage();

} // namespace kvo

#include "games/test/UTest.h"

#include "base/Encoding.h"
#include "core/ContentText.h"
#include "core/Random.h"
#include "games/test/UTestLayout.h"
#include "games/test/UTestSum.h"
#include "results/UTabulka.h"
#include "toolkit/Application.h"
#include "ui/Messages.h"
#include "ui/ScreenParts.h"
#include "ui/Sounds.h"
#include "ui/TextFit.h"
#include "ui/UHelp.h"

#include <utility>

namespace kvo {

namespace {
const tk::Font kTextFont{-16, tk::kBlack, false};
} // namespace

TwndTest::TwndTest(tk::Application& app, GameState& state, TwndHelp& help, TwndTabulka& table)
    : tk::Form(app, "Test"), Pozadi(this), Titul(this), ibNove(this), ibTab(this), ibZpet(this), lbOtazka(this),
      lbPostup(this), lbOdp1(this), lbOdp2(this), lbOdp3(this), Vyhodn1(this), Vyhodn2(this), Vyhodn3(this),
      state_(state), help_(help), table_(table) {
    namespace L = layout::test;
    SetUpGameScreen(*this, Pozadi, Titul, [this] { TitulClick(); });
    SetUpTopButton(
        ibNove, L::ibNove, [this] { ibNoveMouseDown(); }, true);
    SetUpTopButton(
        ibTab, L::ibTab, [this] { ibTabMouseDown(); }, true);
    SetUpTopButton(
        ibZpet, L::ibZpet, [this] { ibZpetClick(); }, false);
    Place(lbOtazka, L::lbOtazka);
    lbOtazka.font = kTextFont;
    lbOtazka.alignment = tk::Align::Center;
    lbOtazka.centerVertically = true;
    lbOtazka.wordWrap = true;
    lbOtazka.cursor = tk::CursorArrow;
    SetUpProgress(lbPostup, L::lbPostup);
    AnswerLabels = {&lbOdp1, &lbOdp2, &lbOdp3};
    Marks = {&Vyhodn1, &Vyhodn2, &Vyhodn3};
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        tk::Label* l = AnswerLabels[at];
        Place(*l, L::lbOdp[at]);
        l->font = kTextFont;
        l->centerVertically = true;
        l->tag = i + 1;
        l->cursor = tk::CursorHand;
        l->onClick = [this](tk::Control& c) { lbOdpClick(c.tag); };
        tk::Image* m = Marks[at];
        Place(*m, L::Vyhodn[at]);
        m->tag = i + 1;
        m->cursor = tk::CursorHand;
        m->onClick = [this](tk::Control& c) { lbOdpClick(c.tag); };
    }
}

void TwndTest::SetReviews(TTestReview& shortGames, TTestReview& longGames) {
    shortReview_ = &shortGames;
    longReview_ = &longGames;
}

void TwndTest::FormCreate() {
    const std::string& m = state_.MediaRoot;
    Pozadi.loadPicture(m + "BMP\\1bck_q.bmp");
    ibNove.LoadPictures(m + "BMP\\new_0.bmp", m + "BMP\\new_1.bmp");
    ibTab.LoadPictures(m + "BMP\\tab_0.bmp", m + "BMP\\tab_1.bmp");
    ibZpet.LoadPictures(m + "BMP\\back_0.bmp", m + "BMP\\back_1.bmp");
    GiveSounds(*this, state_, false);
    MarkCorrect = tk::Bitmap::loadForDisplay(m + "bmp\\q_ok.bmp");
    MarkWrong = tk::Bitmap::loadForDisplay(m + "bmp\\q_ko.bmp");
    MarkChosen = tk::Bitmap::loadForDisplay(m + "bmp\\4_yes.bmp");
}

bool TwndTest::StartGame() {
    if (!PrepareQuestions()) {
        return false;
    }
    ResetTest();
    ShowNextQuestion();
    return true;
}

bool TwndTest::PrepareQuestions() {
    const auto section = findSection(state_.TestLines, sectionHeader(state_.CategoryNumber, state_.TopicInCategory));
    std::vector<TZaznam> built;
    if (section) {
        built = BuildQuestions(*section, SharedRandom());
    }
    // A topic without enough complete questions for the chosen length cannot be played: it is reported like a
    // missing topic, and the current game stays as it was.
    if (!section || built.size() < state_.ExampleCount || built.empty()) {
        application().messageBox(MissingDataMessage(), kAppTitle, tk::MessageIcon::Error);
        return false;
    }
    Round.Start(std::move(built));
    return true;
}

void TwndTest::ResetTest() {
    Titul.loadPicture(state_.MediaRoot + "BMP\\1bck" + std::to_string(state_.TopicNumber) + ".bmp");
    Pozadi.picture().copyFrom(std::as_const(Titul).picture(), tk::Rect{0, 0, 238, 80}, {0, 0});
    Pozadi.invalidate();
    Titul.clearPicture();
    state_.CorrectCount = 0;
    state_.WrongCount = 0;
    AnswersChecked = false;
    AcceptAnswers = true;
    TestFinished = false;
    for (int i = 0; i < 3; ++i) {
        AnswerLabels[static_cast<std::size_t>(i)]->cursor = tk::CursorHand;
        Marks[static_cast<std::size_t>(i)]->cursor = tk::CursorHand;
    }
    Round.NextDrawSlot = 1;
    ibNove.EnableHover();
    ibNove.cursor = tk::CursorHand;
    clearMarks();
}

void TwndTest::clearMarks() {
    for (tk::Image* m : Marks) {
        m->clearPicture();
    }
}

void TwndTest::showQuestion(const TZaznam& q, bool fit) {
    // The question wraps within its area; a question too long for it gets smaller letters.
    lbOtazka.font = kTextFont;
    lbOtazka.setCaption(q.Question);
    while (lbOtazka.textBlockHeight() > lbOtazka.height() && -lbOtazka.font.height > kSmallestFontPixels) {
        lbOtazka.font.height += 1;
    }
    for (int i = 0; i < 3; ++i) {
        tk::Label* l = AnswerLabels[static_cast<std::size_t>(i)];
        const std::string& text = q.answer(i + 1);
        if (fit) {
            const FittedText f = FitToWidth(text, l->width(), l->font);
            l->font.height = f.fontHeight;
            l->setCaption(f.text);
        } else {
            l->setCaption(ShortenToWidth(text, l->width(), l->font));
        }
    }
}

void TwndTest::ShowNextQuestion() {
    const auto drawn = Round.AskNext(SharedRandom());
    if (!drawn) {
        return; // cannot happen: the game starts only with enough questions
    }
    showQuestion(Round.Questions[*drawn], true);
    lbPostup.setCaption(ProgressText(Round.AskedCount(), state_.ExampleCount));
    clearMarks();
}

void TwndTest::ShowDrawnQuestion(int k) {
    Round.Revisit(k);
    const TZaznam& q = Round.Asked(k);
    showQuestion(q, false);
    lbPostup.setCaption(ProgressText(k, state_.ExampleCount));
    clearMarks();
    if (q.ChosenAnswer >= 1 && q.ChosenAnswer <= 3) {
        Marks[q.ChosenAnswer - 1u]->setPicture(MarkChosen);
    }
}

void TwndTest::ShowEvaluation(int k) {
    clearMarks();
    for (int i = 0; i < 3; ++i) {
        AnswerLabels[static_cast<std::size_t>(i)]->cursor = tk::CursorArrow;
        AnswerLabels[static_cast<std::size_t>(i)]->font.color = tk::kBlack;
        Marks[static_cast<std::size_t>(i)]->cursor = tk::CursorArrow;
    }
    const TZaznam& q = Round.Asked(k);
    if (q.ChosenAnswer != q.CorrectAnswer && q.ChosenAnswer >= 1 && q.ChosenAnswer <= 3) {
        Marks[q.ChosenAnswer - 1u]->setPicture(MarkWrong);
    }
    if (q.CorrectAnswer >= 1 && q.CorrectAnswer <= 3) {
        Marks[q.CorrectAnswer - 1u]->setPicture(MarkCorrect);
    }
}

TTestReview* TwndTest::reviewScreen() const {
    return state_.ExampleCount <= 10 ? shortReview_ : longReview_;
}

void TwndTest::lbOdpClick(int answer) {
    if (AnswersChecked || !AcceptAnswers || answer < 1 || answer > 3) {
        return;
    }
    application().playSound(state_.ClickSoundPath);
    clearMarks();
    Marks[static_cast<std::size_t>(answer - 1)]->setPicture(MarkChosen);
    Marks[static_cast<std::size_t>(answer - 1)]->repaint();
    Round.Answer(answer);
    AcceptAnswers = false;
    application().waitWithMessages(1000);
    AcceptAnswers = true;
    if (TestFinished) {
        if (TTestReview* review = reviewScreen()) {
            review->showForm();
        }
    } else if (state_.ExampleCount < Round.NextDrawSlot) {
        FinishTest();
    } else {
        ShowNextQuestion();
    }
}

void TwndTest::FinishTest() {
    AcceptAnswers = true;
    TestFinished = true;
    TTestReview* review = reviewScreen();
    if (!review) {
        return;
    }
    review->FillReview(std::as_const(Pozadi).picture());
    review->showForm();
}

// While the answer's pause runs, the top buttons wait too: the pending answer always finishes first, so a new
// test, the results table or going back cannot mix with it.
void TwndTest::ibNoveMouseDown() {
    if (TestFinished || !AcceptAnswers) {
        return;
    }
    if (!PrepareQuestions()) {
        return;
    }
    ResetTest();
    ShowNextQuestion();
}

void TwndTest::ibTabMouseDown() {
    if (!AcceptAnswers) {
        return;
    }
    table_.Show(*this, false, std::as_const(Pozadi).picture());
}

void TwndTest::ibZpetClick() {
    if (!AcceptAnswers) {
        return;
    }
    if (AnswersChecked) {
        if (TTestReview* review = reviewScreen()) {
            review->showForm();
        }
    }
    application().waitWithMessages(100);
    hideForm();
}

void TwndTest::TitulClick() {
    help_.ShowHelpPage(FindGameKind(GameKind::Test)->helpPage);
}

} // namespace kvo

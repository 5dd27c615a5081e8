#include "games/test/UTest.h"

#include "core/ContentText.h"
#include "core/Random.h"
#include "app/UMisc.h"
#include "games/test/UTestSum.h"
#include "results/UTabulka.h"
#include "toolkit/Application.h"
#include "base/Encoding.h"
#include "ui/ScreenParts.h"
#include "ui/Sounds.h"
#include "ui/TextFit.h"
#include "ui/UHelp.h"

namespace kvo {

TwndTest* wndTest = nullptr;

const std::string& MissingDataMessage() {
    static const std::string text =
        tk::W("Nie je možné načítať dáta z nainštalovaných súborov. Nainštalujte aplikáciu znovu.");
    return text;
}

namespace {
constexpr int kAnswerTops[3] = {224, 296, 368};
constexpr int kAnswerWidth = 500;
const tk::Font kTextFont{-16, tk::kBlack, false};
} // namespace

TwndTest::TwndTest(tk::Application& app)
    : tk::Form(app, "Test"), Pozadi(this), Titul(this), ibNove(this), ibTab(this), ibZpet(this), lbOtazka(this),
      lbOdp1(this), lbOdp2(this), lbOdp3(this), Vyhodn1(this), Vyhodn2(this), Vyhodn3(this) {
    SetUpGameScreen(*this, Pozadi, Titul, [this] { TitulClick(); });
    SetUpTopButton(
        ibNove, 364, [this] { ibNoveMouseDown(); }, true);
    SetUpTopButton(
        ibTab, 455, [this] { ibTabMouseDown(); }, true);
    SetUpTopButton(
        ibZpet, 546, [this] { ibZpetClick(); }, false);
    lbOtazka.setBounds(24, 128, 593, 49);
    lbOtazka.font = kTextFont;
    lbOtazka.alignment = tk::Align::Center;
    lbOtazka.centerVertically = true;
    lbOtazka.wordWrap = true;
    lbOtazka.cursor = tk::CursorArrow;
    AnswerLabels = {&lbOdp1, &lbOdp2, &lbOdp3};
    Marks = {&Vyhodn1, &Vyhodn2, &Vyhodn3};
    for (int i = 0; i < 3; ++i) {
        tk::Label* l = AnswerLabels[static_cast<std::size_t>(i)];
        l->setBounds(64, kAnswerTops[i], kAnswerWidth, 20);
        l->font = kTextFont;
        l->centerVertically = true;
        l->tag = i + 1;
        l->cursor = tk::CursorHand;
        l->onClick = [this](tk::Control& c) { lbOdpClick(c.tag); };
        tk::Image* m = Marks[static_cast<std::size_t>(i)];
        m->setBounds(563, kAnswerTops[i] - 1, 25, 25);
        m->tag = i + 1;
        m->cursor = tk::CursorHand;
        m->onClick = [this](tk::Control& c) { lbOdpClick(c.tag); };
    }
}

void TwndTest::FormCreate() {
    const std::string& m = Game().MediaRoot;
    Pozadi.loadPicture(m + "BMP\\1bck_q.bmp");
    ibNove.LoadPictures(m + "BMP\\new_0.bmp", m + "BMP\\new_1.bmp");
    ibTab.LoadPictures(m + "BMP\\tab_0.bmp", m + "BMP\\tab_1.bmp");
    ibZpet.LoadPictures(m + "BMP\\back_0.bmp", m + "BMP\\back_1.bmp");
    GiveSounds(*this, false);
    MarkCorrect = tk::Bitmap::load(m + "bmp\\q_ok.bmp");
    MarkWrong = tk::Bitmap::load(m + "bmp\\q_ko.bmp");
    MarkChosen = tk::Bitmap::load(m + "bmp\\4_yes.bmp");
}

bool TwndTest::PrepareQuestions() {
    const auto& g = Game();
    const auto section = findSection(g.TestLines, sectionHeader(g.CategoryNumber, g.TopicInCategory));
    std::vector<TZaznam> built;
    if (section) {
        built = BuildQuestions(*section, SharedRandom());
    }
    // A topic without enough complete questions for the chosen length cannot be played: it is reported like a
    // missing topic, and the current game stays as it was.
    if (!section || built.size() < g.ExampleCount || built.empty()) {
        application().messageBox(MissingDataMessage(), kAppTitle, tk::MessageIcon::Error);
        return false;
    }
    Questions = std::move(built);
    return true;
}

void TwndTest::ResetTest() {
    auto& g = Game();
    Titul.loadPicture(g.MediaRoot + "BMP\\1bck" + std::to_string(g.TopicNumber) + ".bmp");
    Pozadi.picture().copyFrom(Titul.picture(), tk::Rect{0, 0, 238, 80}, {0, 0});
    Pozadi.invalidate();
    Titul.clearPicture();
    g.CorrectCount = 0;
    g.WrongCount = 0;
    AnswersChecked = false;
    AcceptAnswers = true;
    TestFinished = false;
    for (int i = 0; i < 3; ++i) {
        AnswerLabels[static_cast<std::size_t>(i)]->cursor = tk::CursorHand;
        Marks[static_cast<std::size_t>(i)]->cursor = tk::CursorHand;
    }
    NextDrawSlot = 1;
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
    tk::Font qf = kTextFont;
    lbOtazka.font = qf;
    lbOtazka.setCaption(q.Question);
    while (static_cast<int>(lbOtazka.layoutLines().size()) * tk::lineHeight(lbOtazka.font) > lbOtazka.height() &&
           -lbOtazka.font.height > kSmallestFontPixels) {
        lbOtazka.font.height += 1;
    }
    for (int i = 0; i < 3; ++i) {
        tk::Label* l = AnswerLabels[static_cast<std::size_t>(i)];
        const std::string& text = q.answer(i + 1);
        if (fit) {
            const FittedText f = FitToWidth(text, kAnswerWidth, l->font);
            l->font.height = f.fontHeight;
            l->setCaption(f.text);
        } else {
            l->setCaption(ShortenToWidth(text, kAnswerWidth, l->font));
        }
    }
}

void TwndTest::ShowNextQuestion() {
    const auto drawn = DrawUnusedQuestion(Questions, SharedRandom());
    if (!drawn) {
        return; // cannot happen: the game starts only with enough questions
    }
    const std::size_t i = *drawn;
    CurrentQuestion = static_cast<std::uint16_t>(i);
    showQuestion(Questions[i], true);
    clearMarks();
    if (NextDrawSlot < DrawOrder.size()) {
        DrawOrder[NextDrawSlot] = static_cast<std::uint16_t>(i);
    }
    ++NextDrawSlot;
}

void TwndTest::ShowDrawnQuestion(int k) {
    const TZaznam& q = Questions[DrawOrder[static_cast<std::size_t>(k)]];
    showQuestion(q, false);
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
    const TZaznam& q = Questions[DrawOrder[static_cast<std::size_t>(k)]];
    if (q.ChosenAnswer != q.CorrectAnswer && q.ChosenAnswer >= 1 && q.ChosenAnswer <= 3) {
        Marks[q.ChosenAnswer - 1u]->setPicture(MarkWrong);
    }
    if (q.CorrectAnswer >= 1 && q.CorrectAnswer <= 3) {
        Marks[q.CorrectAnswer - 1u]->setPicture(MarkCorrect);
    }
}

tk::Form* TwndTest::reviewScreen() const {
    return Game().ExampleCount <= 10 ? static_cast<tk::Form*>(wndTestSum) : wndTestSum2;
}

void TwndTest::lbOdpClick(int answer) {
    if (AnswersChecked || !AcceptAnswers || answer < 1 || answer > 3) {
        return;
    }
    application().playSound(Game().ClickSoundPath);
    clearMarks();
    Marks[static_cast<std::size_t>(answer - 1)]->setPicture(MarkChosen);
    Marks[static_cast<std::size_t>(answer - 1)]->repaint();
    Questions[CurrentQuestion].ChosenAnswer = static_cast<std::uint8_t>(answer);
    AcceptAnswers = false;
    WaitWithMessages(1000);
    AcceptAnswers = true;
    if (TestFinished) {
        if (tk::Form* review = reviewScreen()) {
            review->showForm();
        }
    } else if (Game().ExampleCount < NextDrawSlot) {
        FinishTest();
    } else {
        ShowNextQuestion();
    }
}

void TwndTest::FinishTest() {
    AcceptAnswers = true;
    TestFinished = true;
    TTestReview* review = Game().ExampleCount <= 10 ? static_cast<TTestReview*>(wndTestSum) : wndTestSum2;
    if (!review) {
        return;
    }
    review->ibKont.EnableHover();
    review->ibKont.cursor = tk::CursorHand;
    review->FillReview();
    review->Pozadi.picture().copyFrom(Pozadi.picture(), tk::Rect{0, 0, 238, 80}, {0, 0});
    review->Pozadi.invalidate();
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
    ShowResultsTable(1, false, Pozadi.picture());
}

void TwndTest::ibZpetClick() {
    if (!AcceptAnswers) {
        return;
    }
    if (AnswersChecked) {
        if (tk::Form* review = reviewScreen()) {
            review->showForm();
        }
    }
    WaitWithMessages(100);
    hideForm();
}

void TwndTest::TitulClick() {
    ShowHelpPage(Game().GameKind);
}

} // namespace kvo

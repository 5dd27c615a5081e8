#include "games/test/UTestSum.h"

#include "base/Encoding.h"
#include "games/test/UTest.h"
#include "games/test/UTestSumLayout.h"
#include "results/UTabulka.h"
#include "rules/TestRules.h"
#include "toolkit/Application.h"
#include "ui/Messages.h"
#include "ui/ScreenParts.h"
#include "ui/Sounds.h"
#include "ui/TextFit.h"
#include "ui/UHelp.h"

#include <utility>

namespace kvo {

TTestReview::TTestReview(tk::Application& app, GameState& state, TwndHelp& help, TwndTabulka& table, TwndTest& test,
                         tk::Form& setup, bool twoColumns)
    : tk::Form(app, "Test Summary"), Pozadi(this), Titul(this), ibKont(this), ibTab(this), ibZpet(this),
      Pokr(this, layout::testsum::Pokr.width, layout::testsum::Pokr.height), state_(state), help_(help), table_(table),
      test_(test), setup_(setup) {
    namespace L = layout::testsum;
    SetUpGameScreen(*this, Pozadi, Titul, [this] { TitulClick(); });
    SetUpTopButton(
        ibKont, L::ibKont, [this] { ibKontMouseDown(); }, true);
    SetUpTopButton(
        ibTab, L::ibTab, [this] { ibTabMouseDown(); }, true);
    SetUpTopButton(
        ibZpet, L::ibZpet, [this] { ibZpetClick(); }, false);
    Place(Pokr, L::Pokr);
    Pokr.onClick = [this](tk::Control&) { PokrClick(); };

    const int rows = twoColumns ? 2 * L::kRowsPerColumn : L::kRowsPerColumn;
    for (int k = 1; k <= rows; ++k) {
        Row r{std::make_unique<tk::Label>(this), std::make_unique<TExtImage>(this)};
        Place(*r.label, L::RowLabel(k, twoColumns));
        r.label->font = tk::Font{-16, tk::kBlack, false};
        r.label->centerVertically = true;
        r.label->tag = k;
        r.label->cursor = tk::CursorArrow;
        r.label->onClick = [this](tk::Control& c) { LabelClick(c.tag); };
        Place(*r.mark, L::RowMark(k, twoColumns));
        r.mark->tag = k;
        r.mark->onClick = [this](tk::Control& c) { OdpClick(c.tag); };
        ReviewRows.push_back(std::move(r));
    }
}

void TTestReview::FormCreate() {
    const std::string& m = state_.MediaRoot;
    ibKont.LoadPictures(m + "BMP\\check_0.bmp", m + "BMP\\check_1.bmp");
    ibTab.LoadPictures(m + "BMP\\tab_0.bmp", m + "BMP\\tab_1.bmp");
    ibZpet.LoadPictures(m + "BMP\\back_0.bmp", m + "BMP\\back_1.bmp");
    MarkOk = tk::Bitmap::loadForDisplay(m + "bmp\\check_ok.bmp");
    MarkKo = tk::Bitmap::loadForDisplay(m + "bmp\\check_ko.bmp");
    Pokr.LoadFrames(m + "BMP\\setup\\pokracuj.bmp", m + "BMP\\setup\\pokr1.bmp");
    GiveSounds(*this, state_, false);
    Pokr.ClickZvuk = state_.ClickSoundPath;
    Pokr.OnZvuk = state_.EnterSoundPath;
}

void TTestReview::FillReview(const tk::Bitmap& testBackground) {
    ibKont.EnableHover();
    ibKont.cursor = tk::CursorHand;
    Pozadi.loadPicture(state_.MediaRoot + "BMP\\sum_" + std::to_string(state_.ExampleCount) + ".bmp");
    Pozadi.picture().copyFrom(testBackground, tk::Rect{0, 0, 238, 80}, {0, 0});
    Pozadi.invalidate();
    const TestRound& round = test_.Round;
    for (int k = 1; k <= static_cast<int>(ReviewRows.size()); ++k) {
        Row& r = ReviewRows[static_cast<std::size_t>(k - 1)];
        if (k > state_.ExampleCount || k > round.AskedCount()) {
            r.label->hide();
        } else {
            r.label->show();
            const std::string& q = round.Asked(k).Question;
            const std::string shown = ShortenToWidth(q, r.label->width(), r.label->font);
            r.label->hint = q;
            r.label->showHint = shown != q;
            r.label->setCaption(shown);
        }
        r.label->cursor = tk::CursorHand;
        r.mark->clearPicture();
        r.mark->cursor = tk::CursorArrow;
        r.mark->showHint = false;
    }
    Checked = false;
    test_.ibNove.DisableHover();
    test_.ibNove.cursor = tk::CursorArrow;
    Pokr.Retract();
}

void TTestReview::LabelClick(int k) {
    if (Checked || k < 1 || k > state_.ExampleCount || k > test_.Round.AskedCount()) {
        return;
    }
    application().playSound(state_.ClickSoundPath);
    test_.ShowDrawnQuestion(k);
    test_.showForm();
}

void TTestReview::OdpClick(int k) {
    if (!Checked || k < 1 || k > static_cast<int>(ReviewRows.size()) || k > test_.Round.AskedCount()) {
        return;
    }
    if (ReviewRows[static_cast<std::size_t>(k - 1)].mark->cursor == tk::CursorArrow) {
        return;
    }
    application().playSound(state_.ClickSoundPath);
    test_.ShowDrawnQuestion(k);
    test_.ShowEvaluation(k);
    test_.showForm();
}

void TTestReview::ibKontMouseDown() {
    if (Checked) {
        return;
    }
    application().playSound(state_.ClickSoundPath);
    Checked = true;
    test_.MarkChecked();
    const int rows = std::min<int>(state_.ExampleCount, static_cast<int>(ReviewRows.size()));
    const TestJudgement judged = JudgeTest(test_.Round, rows);
    for (int k = 1; k <= static_cast<int>(judged.Correct.size()); ++k) {
        Row& r = ReviewRows[static_cast<std::size_t>(k - 1)];
        r.label->cursor = tk::CursorArrow;
        if (judged.Correct[static_cast<std::size_t>(k - 1)]) {
            r.mark->setPicture(MarkOk);
            r.mark->cursor = tk::CursorArrow;
            r.mark->showHint = false;
        } else {
            r.mark->setPicture(MarkKo);
            r.mark->cursor = tk::CursorHand;
            r.mark->hint = WrongMarkHint();
            r.mark->showHint = true;
        }
    }
    state_.CorrectCount = static_cast<std::uint8_t>(state_.CorrectCount + judged.CorrectCount);
    state_.WrongCount = static_cast<std::uint8_t>(state_.WrongCount + judged.WrongCount);
    ibKont.DisableHover();
    ibKont.cursor = tk::CursorArrow;
    Pokr.RollIn();
}

void TTestReview::PokrClick() {
    if (!Checked) {
        return;
    }
    table_.Show(setup_, true, std::as_const(Pozadi).picture());
    hideForm();
}

void TTestReview::ibTabMouseDown() {
    table_.Show(*this, false, std::as_const(Pozadi).picture());
}

void TTestReview::ibZpetClick() {
    application().waitWithMessages(100);
    setup_.showForm();
    test_.hideForm();
    hideForm();
}

void TTestReview::TitulClick() {
    help_.ShowHelpPage(FindGameKind(GameKind::Test)->helpPage);
}

} // namespace kvo

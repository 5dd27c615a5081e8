#include "games/test/UTestSum.h"

#include "app/UMisc.h"
#include "games/test/UTest.h"
#include "results/UTabulka.h"
#include "screens/USetup.h"
#include "toolkit/Application.h"
#include "base/Encoding.h"
#include "ui/ScreenParts.h"
#include "ui/Sounds.h"
#include "ui/TextFit.h"
#include "ui/UHelp.h"

namespace kvo {

TwndTestSum* wndTestSum = nullptr;

const std::string& WrongMarkHint() {
    static const std::string text =
        tk::W("       Kliknutím\n\r   na hodnotenie\n\r      sa zobrazí\n\rsprávna odpoveď.");
    return text;
}

TTestReview::TTestReview(tk::Application& app, bool twoColumns)
    : tk::Form(app, "Test Summary"), Pozadi(this), Titul(this), ibKont(this), ibTab(this), ibZpet(this), Pokr(this) {
    SetUpGameScreen(*this, Pozadi, Titul, [this] { TitulClick(); });
    SetUpTopButton(
        ibKont, 273, [this] { ibKontMouseDown(); }, true);
    SetUpTopButton(
        ibTab, 455, [this] { ibTabMouseDown(); }, true);
    SetUpTopButton(
        ibZpet, 546, [this] { ibZpetClick(); }, false);
    Pokr.setBounds(526, 457, 94, 23);
    Pokr.cursor = tk::CursorHand;
    Pokr.setEnabled(false);
    Pokr.onClick = [this](tk::Control&) { PokrClick(); };

    const int rows = twoColumns ? 20 : 10;
    for (int k = 1; k <= rows; ++k) {
        Row r{std::make_unique<tk::Label>(this), std::make_unique<TExtImage>(this)};
        int labelLeft = 85;
        int labelWidth = 470;
        int markLeft = 569;
        int row = k;
        if (twoColumns) {
            const bool left = k % 2 == 1;
            row = left ? (k + 1) / 2 : k / 2;
            labelLeft = left ? 19 : 346;
            labelWidth = left ? 248 : 250;
            markLeft = left ? 278 : 605;
        }
        r.label->setBounds(labelLeft, 106 + 36 * (row - 1), labelWidth, 20);
        r.label->font = tk::Font{-16, tk::kBlack, false};
        r.label->centerVertically = true;
        r.label->tag = k;
        r.label->cursor = tk::CursorArrow;
        r.label->onClick = [this](tk::Control& c) { LabelClick(c.tag); };
        r.mark->setBounds(markLeft, 101 + 36 * (row - 1), 32, 32);
        r.mark->tag = k;
        r.mark->onClick = [this](tk::Control& c) { OdpClick(c.tag); };
        ReviewRows.push_back(std::move(r));
    }
}

void TTestReview::FormCreate() {
    const std::string& m = Game().MediaRoot;
    ibKont.LoadPictures(m + "BMP\\check_0.bmp", m + "BMP\\check_1.bmp");
    ibTab.LoadPictures(m + "BMP\\tab_0.bmp", m + "BMP\\tab_1.bmp");
    ibZpet.LoadPictures(m + "BMP\\back_0.bmp", m + "BMP\\back_1.bmp");
    MarkOk = tk::Bitmap::load(m + "bmp\\check_ok.bmp");
    MarkKo = tk::Bitmap::load(m + "bmp\\check_ko.bmp");
    imglstPokr.addFile(m + "BMP\\setup\\pokracuj.bmp");
    imglstPokr.addFile(m + "BMP\\setup\\pokr1.bmp");
    GiveSounds(*this, false);
    Pokr.ClickZvuk = Game().ClickSoundPath;
    Pokr.OnZvuk = Game().EnterSoundPath;
}

void TTestReview::FillReview() {
    const auto& g = Game();
    Pozadi.loadPicture(g.MediaRoot + "BMP\\sum_" + std::to_string(g.ExampleCount) + ".bmp");
    for (int k = 1; k <= static_cast<int>(ReviewRows.size()); ++k) {
        Row& r = ReviewRows[static_cast<std::size_t>(k - 1)];
        if (k > g.ExampleCount) {
            r.label->hide();
        } else {
            r.label->show();
            const std::string& q = wndTest->Questions[wndTest->DrawOrder[static_cast<std::size_t>(k)]].Question;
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
    wndTest->ibNove.DisableHover();
    wndTest->ibNove.cursor = tk::CursorArrow;
    Pokr.clearPicture();
    Pokr.setEnabled(false);
}

void TTestReview::LabelClick(int k) {
    if (Checked || k < 1 || k > Game().ExampleCount) {
        return;
    }
    application().playSound(Game().ClickSoundPath);
    wndTest->ShowDrawnQuestion(k);
    wndTest->CurrentQuestion = wndTest->DrawOrder[static_cast<std::size_t>(k)];
    wndTest->showForm();
}

void TTestReview::OdpClick(int k) {
    if (!Checked || k < 1 || k > static_cast<int>(ReviewRows.size())) {
        return;
    }
    if (ReviewRows[static_cast<std::size_t>(k - 1)].mark->cursor == tk::CursorArrow) {
        return;
    }
    application().playSound(Game().ClickSoundPath);
    wndTest->ShowDrawnQuestion(k);
    wndTest->ShowEvaluation(k);
    wndTest->showForm();
}

void TTestReview::ibKontMouseDown() {
    if (Checked) {
        return;
    }
    auto& g = Game();
    application().playSound(g.ClickSoundPath);
    Checked = true;
    wndTest->AnswersChecked = true;
    for (int k = 1; k <= g.ExampleCount && k <= static_cast<int>(ReviewRows.size()); ++k) {
        Row& r = ReviewRows[static_cast<std::size_t>(k - 1)];
        const TZaznam& q = wndTest->Questions[wndTest->DrawOrder[static_cast<std::size_t>(k)]];
        r.label->cursor = tk::CursorArrow;
        if (q.CorrectAnswer == q.ChosenAnswer) {
            r.mark->setPicture(MarkOk);
            r.mark->cursor = tk::CursorArrow;
            r.mark->showHint = false;
            ++g.CorrectCount;
        } else {
            r.mark->setPicture(MarkKo);
            r.mark->cursor = tk::CursorHand;
            r.mark->hint = WrongMarkHint();
            r.mark->showHint = true;
            ++g.WrongCount;
        }
    }
    Pokr.setEnabled(true);
    ibKont.DisableHover();
    ibKont.cursor = tk::CursorArrow;
    AnimateContinue();
}

void TTestReview::AnimateContinue() {
    for (int f = 0; f <= 22; ++f) {
        if (!Checked) {
            return; // a new game has filled the screen meanwhile
        }
        Pokr.setPicture(imglstPokr.image(f));
        Pokr.repaint();
        WaitWithMessages(20);
    }
}

void TTestReview::PokrClick() {
    if (!Checked) {
        return;
    }
    ShowResultsTable(100, true, Pozadi.picture());
    hideForm();
}

void TTestReview::ibTabMouseDown() {
    ShowResultsTable(5, false, Pozadi.picture());
}

void TTestReview::ibZpetClick() {
    WaitWithMessages(100);
    if (wndSetup) {
        wndSetup->showForm();
    }
    wndTest->hideForm();
    hideForm();
}

void TTestReview::TitulClick() {
    ShowHelpPage(1);
}

} // namespace kvo

#include "games/pictures/UFoto.h"

#include "games/pictures/UFotoLayout.h"
#include "toolkit/Application.h"
#include "ui/ScreenParts.h"
#include "ui/TextFit.h"

namespace kvo {

namespace L = layout::foto;

namespace {
const tk::Font kCaptionFont{-16, tk::kBlack, false};
} // namespace

TwndFoto::TwndFoto(tk::Application& app, GameState& state, TwndObrazky& list)
    : tk::Form(app, "Obrázek"), TaskScreen(list), Pozadi(this), Otazka(this), Foto(this),
      Pokr(this, L::Pokr.width, L::Pokr.height), state_(state) {
    color = tk::fromColorRef(9197857);
    cursor = tk::CursorArrow;
    Place(Pozadi, layout::kScreen);
    Place(Otazka, L::Otazka);
    Otazka.tag = -1;
    Otazka.font = kCaptionFont;
    Otazka.alignment = tk::Align::Center;
    Otazka.centerVertically = true;
    Otazka.wordWrap = true;
    Otazka.cursor = tk::CursorArrow;
    Place(Foto, L::Foto);
    Foto.center = true;
    Foto.cursor = tk::CursorArrow;
    for (std::size_t k = 0; k < 3; ++k) {
        auto caption = std::make_unique<tk::Label>(this);
        Place(*caption, L::Moznost[k]);
        caption->tag = static_cast<int>(k);
        caption->font = kCaptionFont;
        caption->alignment = tk::Align::Center;
        caption->centerVertically = true;
        caption->onClick = [this](tk::Control& c) { LabelClick(c.tag); };
        Moznost[k] = std::move(caption);
        auto flag = std::make_unique<tk::Image>(this);
        Place(*flag, L::Flag[k]);
        flag->tag = static_cast<int>(k);
        flag->transparent = true;
        flag->onClick = [this](tk::Control& c) { LabelClick(c.tag); };
        Flag[k] = std::move(flag);
    }
    Place(Pokr, L::Pokr);
    Pokr.onClick = [this](tk::Control&) { PokrClick(); };
}

void TwndFoto::FormCreate() {
    const std::string& m = state_.MediaRoot;
    Pozadi.loadPicture(m + "bmp\\foto.bmp");
    MarkCorrect = tk::Bitmap::loadForDisplay(m + "bmp\\q_ok.bmp");
    MarkWrong = tk::Bitmap::loadForDisplay(m + "bmp\\q_ko.bmp");
    MarkChosen = tk::Bitmap::loadForDisplay(m + "bmp\\4_yes.bmp");
    Pokr.LoadFrames(m + "BMP\\setup\\pokracuj.bmp", m + "BMP\\setup\\pokr1.bmp");
    Pokr.ClickZvuk = state_.ClickSoundPath;
    Pokr.OnZvuk = state_.EnterSoundPath;
}

void TwndFoto::clearFlags() {
    for (auto& flag : Flag) {
        flag->clearPicture();
    }
}

void TwndFoto::setActive(bool active) {
    for (std::size_t k = 0; k < 3; ++k) {
        Moznost[k]->cursor = active ? tk::CursorHand : tk::CursorArrow;
        Flag[k]->cursor = active ? tk::CursorHand : tk::CursorArrow;
    }
}

void TwndFoto::PrepareTask(int row) {
    TaskRow = row;
    clearFlags();
    const obr::TOtazka& t = list_.Task(row);
    Otazka.setCaption(t.TaskText);
    for (std::size_t k = 0; k < 3; ++k) {
        tk::Label& caption = *Moznost[k];
        caption.font = kCaptionFont;
        // The text keeps to the plate drawn under the label, which is narrower than the label itself.
        const FittedText f = FitToWidth(t.Choices[k], L::kCaptionTextWidth, caption.font);
        caption.font.height = f.fontHeight;
        caption.setCaption(f.text);
        caption.hint = t.Choices[k];
        caption.showHint = f.text != t.Choices[k];
    }
    setActive(true);
    // A photo's name comes from the content: it must name a file below the photo folder.
    Foto.setPicture(tk::Bitmap::loadUnder(state_.MediaRoot + "bmp\\foto\\", t.PhotoName, true));
    Pokr.Retract();
    Answered = false;
}

void TwndFoto::LabelClick(int k) {
    if (list_.Checked || k < 0 || k > 2 || TaskRow < 1) {
        return;
    }
    application().playSound(state_.ClickSoundPath);
    list_.Task(TaskRow).Chosen = static_cast<std::uint8_t>(k);
    clearFlags();
    Flag[static_cast<std::size_t>(k)]->setPicture(MarkChosen);
    Flag[static_cast<std::size_t>(k)]->repaint();
    if (!Answered) {
        Answered = true;
        Pokr.RollIn();
    }
}

void TwndFoto::ShowChosen(int row) {
    TaskRow = row;
    clearFlags();
    const obr::TOtazka& t = list_.Task(row);
    if (t.Chosen <= 2) {
        Flag[t.Chosen]->setPicture(MarkChosen);
    }
    Pokr.ShowOut();
    Answered = true;
}

void TwndFoto::ShowSolution(int row) {
    TaskRow = row;
    clearFlags();
    const obr::TOtazka& t = list_.Task(row);
    if (t.Chosen <= 2) {
        Flag[t.Chosen]->setPicture(MarkWrong);
    }
    if (t.Correct <= 2) {
        Flag[t.Correct]->setPicture(MarkCorrect);
    }
    setActive(false);
    Pokr.ShowOut();
    Answered = true;
}

} // namespace kvo

#include "games/pictures/MapTaskScreen.h"

#include "base/Files.h"
#include "games/pictures/UObrazekLayout.h"
#include "toolkit/Application.h"
#include "ui/ScreenParts.h"

#include <utility>

namespace kvo {

namespace L = layout::mapa;

TMapTaskScreen::TMapTaskScreen(tk::Application& app, GameState& state, TwndObrazky& list)
    : tk::Form(app, "Obrázek"), TaskScreen(list), Pozadi(this), Otazka(this), Flag1(this), Flag2(this),
      Pokr(this, L::Pokr.width, L::Pokr.height), state_(state) {
    color = tk::fromColorRef(9197857);
    cursor = tk::CursorArrow;
    Place(Pozadi, layout::kScreen);
    Pozadi.cursor = tk::CursorArrow;
    Place(Otazka, L::Otazka);
    Otazka.tag = -1;
    Otazka.font = tk::Font{-16, tk::kBlack, false};
    Otazka.alignment = tk::Align::Center;
    Otazka.centerVertically = true;
    Otazka.wordWrap = true;
    Otazka.cursor = tk::CursorArrow;
    for (tk::Image* flag : {&Flag1, &Flag2}) {
        flag->autoSize = true;
        flag->transparent = true;
        flag->transparentColor = tk::kWhite;
        flag->cursor = tk::CursorArrow;
        flag->hide();
    }
    Place(Flag1, L::Flag1);
    Place(Flag2, L::Flag2);
    Place(Pokr, L::Pokr);
    Pokr.onClick = [this](tk::Control&) { PokrClick(); };
}

void TMapTaskScreen::FormCreate() {
    const std::string& m = state_.MediaRoot;
    TrueFlag = tk::Bitmap::loadForDisplay(m + "bmp\\mapy\\flag_t.bmp");
    FalseFlag = tk::Bitmap::loadForDisplay(m + "bmp\\mapy\\flag_f.bmp");
    Pokr.LoadFrames(m + "BMP\\setup\\pokracuj.bmp", m + "BMP\\setup\\pokr1.bmp");
    Pokr.WhiteFrames.addFile(m + "BMP\\setup\\pokr_w.bmp");
    Pokr.ClickZvuk = state_.ClickSoundPath;
    Pokr.OnZvuk = state_.EnterSoundPath;
}

tk::Bitmap TMapTaskScreen::LoadMap(const std::string& file, bool exact) const {
    // A teacher's own maps (kvorana-content mapy) are in the data folder's "mapy", before the game's own. The game
    // only reads there: regular files, within the pictures' size limit.
    if (const auto own = tk::resolveRegularFileUnder(state_.DataRoot + "mapy", file)) {
        return exact ? tk::Bitmap::load(*own) : tk::Bitmap::loadForDisplay(*own);
    }
    return tk::Bitmap::loadUnder(state_.MediaRoot + "bmp\\mapy\\", file, !exact);
}

void TMapTaskScreen::Reset(const obr::TOtazka& task) {
    Flag1.hide();
    Flag2.hide();
    Otazka.setCaption(task.TaskText);
    Pokr.Retract();
    Answered = false;
}

void TMapTaskScreen::PlantFlag(tk::Image& flag, const tk::Bitmap& picture, int x, int y) {
    flag.setPicture(picture);
    flag.setPosition(x, y - flag.height());
    flag.show();
    flag.bringToFront();
}

void TMapTaskScreen::chooseStrip() {
    bool white = true;
    for (const auto& p : L::kWhiteTest) {
        white = white && std::as_const(Pozadi).picture().pixelOr(p[0], p[1], tk::kBlack) == tk::kWhite;
    }
    Pokr.UseWhiteFrames(white);
}

void TMapTaskScreen::FirstAnswer() {
    if (Answered) {
        return;
    }
    Answered = true;
    chooseStrip();
    Pokr.RollIn();
}

void TMapTaskScreen::ShowAnswered() {
    Answered = true;
    chooseStrip();
    Pokr.ShowOut();
}

} // namespace kvo

// The game setup screen: the pupil's name, the game kind and the number of examples. When all three are
// given the continue button rolls in; a count and a kind other than picture tasks roll in the print button.
#pragma once

#include "core/GameState.h"
#include "toolkit/Control.h"
#include "toolkit/Form.h"
#include "toolkit/ImageList.h"
#include "ui/ExtImage.h"
#include "ui/GameScreen.h"
#include "ui/ImageButton.h"
#include "ui/RollInButton.h"

#include <array>
#include <cstdint>
#include <string>

namespace kvo {

class TwndHelp;

class TwndSetup : public tk::Form {
public:
    /// `select` is the screen that the back button returns to; `games` the screens that continue starts.
    TwndSetup(tk::Application& app, GameState& state, TwndHelp& help, const GameScreens& games, tk::Form& select);
    /// Loads the screen's pictures (throws tk::FileOpenError).
    void FormCreate();

    /// Back to no count, no kind, continue and print buttons away.
    void ResetSetup();
    void AnimateContinue() { Pokr.RollIn(); }
    void AnimatePrint() { Tisk.RollIn(); }

    void edJmenoChange();
    void PrikladyClick(int count);
    void imgHraClick(int kind); ///< kind 1..4 as the buttons number them
    void PokrClick();
    void TiskClick();
    void ibZpetClick();
    void imgZahlaviClick();

    tk::Image Pozadi;
    tk::Image imgZahlavi;
    TImageButton ibZpet;
    TExtImage imgHra1, imgHra2, imgHra3, imgHra4;
    TExtImage img5, img10, img15, img20;
    tk::Image imgPriklady;
    TRollInButton Tisk;
    TRollInButton Pokr;
    tk::Image Nahled;
    tk::Edit edJmeno;
    tk::ImageList imglstPriklady{95, 100};
    tk::ImageList imglstPocet{43, 29};
    tk::ImageList imglstHraOzn1{152, 72};
    tk::ImageList imglstHraOzn2{152, 70};

    std::uint8_t SelectedCount = 0;
    std::array<tk::Bitmap, 4> SamplePictures;
    bool KindChosen = false;

private:
    void showNameMessage(char bad);
    void showCountPictures();
    void showKindPictures();
    /// The kind chosen can be printed (it has an entry point in the print library).
    bool printable() const;

    GameState& state_;
    TwndHelp& help_;
    const GameScreens& games_;
    tk::Form& select_;
};

/// The character in `name` that the results table cannot store ("|" separates its fields, "[" starts a
/// section), or 0 when there is none.
char ForbiddenNameCharacter(const std::string& name);

/// The print library's name argument: the trimmed text cut to 255 characters, a single blank for an empty
/// field, as a length-prefixed string (first byte the length).
std::string PrintNameArgument(const std::string& fieldText);

} // namespace kvo

// The game setup screen: the pupil's name, the game kind and the number of examples. When all three are
// given the continue button rolls in; a count and a kind other than picture tasks roll in the print button.
#pragma once

#include "toolkit/Control.h"
#include "toolkit/Form.h"
#include "toolkit/ImageList.h"
#include "ui/ExtImage.h"
#include "ui/ImageButton.h"

#include <array>
#include <cstdint>
#include <string>

namespace kvo {

class TwndSetup : public tk::Form {
public:
    explicit TwndSetup(tk::Application& app);
    /// Loads the screen's pictures (throws tk::FileOpenError).
    void FormCreate();

    /// Back to no count, no kind, continue and print buttons away.
    void ResetSetup();
    void AnimateContinue();
    void AnimatePrint();

    void edJmenoChange();
    void PrikladyClick(int count);
    void imgHraClick(int kind);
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
    TExtImage Tisk;
    TExtImage Pokr;
    tk::Image Nahled;
    tk::Edit edJmeno;
    tk::ImageList imglstPriklady{95, 100};
    tk::ImageList imglstPocet{43, 29};
    tk::ImageList imglstPokr{94, 23};
    tk::ImageList imglstTisk{96, 23};
    tk::ImageList imglstHraOzn1{152, 72};
    tk::ImageList imglstHraOzn2{152, 70};

    std::uint8_t SelectedCount = 0;
    std::array<tk::Bitmap, 4> SamplePictures;
    bool PokrShown = false;
    bool TiskShown = false;
    bool KindChosen = false;

private:
    void showNameMessage(char bad);
    void showCountPictures();
};

extern TwndSetup* wndSetup;

/// Runs the start operations of the game screen of `kind` (1 test, 2 matching, 3 true/false, 4 picture tasks)
/// and gives the screen to show; nothing when the kind has no screen or the start was abandoned (the screen
/// has said why).
tk::Form* StartGameScreen(int kind);

/// True when this build has the game screen of `kind`.
bool HasGameScreen(int kind);

/// The character in `name` that the results table cannot store ("|" separates its fields, "[" starts a
/// section), or 0 when there is none.
char ForbiddenNameCharacter(const std::string& name);

/// The print library's name argument: the trimmed text cut to 255 characters, a single blank for an empty
/// field, as a length-prefixed string (first byte the length).
std::string PrintNameArgument(const std::string& fieldText);

} // namespace kvo

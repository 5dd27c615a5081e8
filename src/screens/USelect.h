// The topic selection screen, the program's main window: five groups on the left, the topics of the chosen
// group on the right, a quit button and a header that opens the authors page.
#pragma once

#include "core/GameState.h"
#include "core/Topics.h"
#include "toolkit/Control.h"
#include "toolkit/Form.h"
#include "toolkit/ImageList.h"
#include "ui/ExtImage.h"
#include "ui/ImageButton.h"

#include <array>
#include <string>
#include <vector>

namespace kvo {

class TwndHelp;
class TwndSetup;

class TwndSelect : public tk::Form {
public:
    TwndSelect(tk::Application& app, GameState& state, TwndHelp& help);
    /// The setup screen that a topic button opens.
    void SetSetupScreen(TwndSetup& setup) { setup_ = &setup; }
    /// Loads the screen's pictures (throws tk::FileOpenError).
    void FormCreate();

    void TypClick(int group);
    void HraClick(int button);
    void ibKonecClick();
    bool FormCloseQuery();
    void imgZahlaviClick();

    tk::Image Pozadi; ///< the background picture over the whole window
    TImageButton ibKonec;
    tk::Image imgZahlavi;
    TExtImage Typ1, Typ2, Typ3, Typ4, Typ5;
    TImageButton Hra1, Hra2, Hra3, Hra4, Hra5, Hra6;
    tk::ImageList imglstTyp{300, 53};

    std::array<TExtImage*, 5> GroupButtons{};
    std::array<TImageButton*, 6> TopicButtons{};
    /// The file of topic t's button picture, normal (hover 0) or under the mouse (hover 1). The files are checked
    /// when the screen is made and loaded when their group is chosen.
    std::string TopicPictureFile(int topic, int hover) const;

private:
    GameState& state_;
    TwndHelp& help_;
    TwndSetup* setup_ = nullptr;
};

} // namespace kvo

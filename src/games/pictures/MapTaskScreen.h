// What the two map task screens share: the question over the map, the flag of the pupil's answer and of the right
// place, and the continue button, whose strip is the white one when the map is white under it.
#pragma once

#include "core/GameState.h"
#include "games/pictures/UObrazky.h"
#include "toolkit/Control.h"
#include "toolkit/Form.h"
#include "ui/RollInButton.h"

namespace kvo {

class TMapTaskScreen : public tk::Form, public TaskScreen {
public:
    TMapTaskScreen(tk::Application& app, GameState& state, TwndObrazky& list);
    /// Loads the flags and the continue strips (throws tk::FileOpenError).
    void FormCreate();
    tk::Form& TaskForm() override { return *this; }

    tk::Image Pozadi; ///< the map
    tk::Label Otazka;
    tk::Image Flag1;
    tk::Image Flag2;
    TRollInButton Pokr;
    tk::Bitmap TrueFlag, FalseFlag;

protected:
    /// The task of the list's row `row`.
    obr::TOtazka& Task(int row) { return list_.Task(row); }
    /// The question shown, the flags hidden, the continue button away.
    void Reset(const obr::TOtazka& task);
    /// Puts a flag with its bottom left corner at (x, y) and shows it.
    void PlantFlag(tk::Image& flag, const tk::Bitmap& picture, int x, int y);
    /// A map picture below the maps' folder; a name from the content that leaves the folder, or a picture that
    /// cannot be read, is a file that cannot be opened (throws tk::FileOpenError). It is in the display's form
    /// unless its exact colours are to be read (`exact`).
    tk::Bitmap LoadMap(const std::string& name, bool exact = false) const;
    /// The first answer rolls the continue button in.
    void FirstAnswer();
    /// An answer shown again: the continue button at rest.
    void ShowAnswered();

    GameState& state_;

private:
    void chooseStrip();
};

} // namespace kvo

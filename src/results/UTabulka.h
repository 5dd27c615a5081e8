// The results screen: the top ten of the topic and game kind. The game screens drive it through Show(): it
// remembers the screen to return to, loads the table, perhaps enters a result, fills the labels and shows itself.
// While it is shown the table lives only here (its section is cut out of the store) and it is written back when
// the screen closes.
#pragma once

#include "core/GameState.h"
#include "rules/ResultsRules.h"
#include "toolkit/Control.h"
#include "toolkit/Form.h"
#include "ui/ImageButton.h"

#include <array>
#include <cstdint>
#include <memory>

namespace kvo {

class TwndTabulka : public tk::Form {
public:
    TwndTabulka(tk::Application& app, GameState& state);
    /// Reads the grade ranges and loads the screen's pictures (throws tk::FileOpenError).
    void FormCreate();

    /// Rows 0..9 := the stored table of the current topic and game kind (or ten empty rows); the section is
    /// cut out of the store. When the table of an earlier look is still held here, it is written back first,
    /// so a second load cannot lose it.
    void LoadTopicTable();
    /// Grades the game just ended, places it into the table and appends its four lines to "Vysledky.dat".
    void EnterResult();
    void FillTableLabels();
    /// Adds the table to the end of the store.
    void SaveTopicTable();
    void ibZpetClick();

    /// Copies the caller's title area (238x80 at the top left) onto this screen's background.
    void CopyTitleFrom(const tk::Bitmap& callerBackground);

    /// The results protocol of a game screen: ReturnScreen := `returnTo`, load the table, enter the result when
    /// `record`, fill the labels, copy the caller's title area and show the table.
    void Show(tk::Form& returnTo, bool record, const tk::Bitmap& callerBackground);

    tk::Image Pozadi;
    TImageButton ibZpet;
    std::array<std::unique_ptr<tk::Label>, 10> Por, Jmeno, OK, KO, Znamka;
    /// Gold, silver and bronze beside the first three places, shown only on filled rows.
    std::array<std::unique_ptr<tk::Panel>, 3> Medals;

    GradeRanges Ranges = DefaultGradeRanges();
    TableRows Rows = EmptyRows();
    TResultRow NewEntry;
    /// The screen that the back button shows: the game screen during a game, the setup screen after it.
    tk::Form* ReturnScreen = nullptr;

private:
    GameState& state_;
    std::string heldHeader_; ///< the header of the section held in Rows; empty when none is
};

} // namespace kvo

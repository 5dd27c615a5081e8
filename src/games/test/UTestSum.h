// The review screens of the test: one row per question asked. Before the check a row takes the pupil back to
// its question to change the answer; the check marks every row and counts the score; afterwards a wrong row's
// mark shows the question with its correct answer, and continue records the result.
// wndTestSum has one column of 10 rows (games of 5 and 10), wndTestSum2 two columns (games of 15 and 20).
#pragma once

#include "core/GameState.h"
#include "toolkit/Control.h"
#include "toolkit/Form.h"
#include "ui/ExtImage.h"
#include "ui/ImageButton.h"
#include "ui/Messages.h"
#include "ui/RollInButton.h"

#include <memory>
#include <vector>

namespace kvo {

class TwndHelp;
class TwndTabulka;
class TwndTest;

class TTestReview : public tk::Form {
public:
    /// `twoColumns`: 20 rows in two columns, questions running left to right, then down. `setup` is the screen
    /// that the back button returns to.
    TTestReview(tk::Application& app, GameState& state, TwndHelp& help, TwndTabulka& table, TwndTest& test,
                tk::Form& setup, bool twoColumns);
    /// Loads the screen's pictures (throws tk::FileOpenError).
    void FormCreate();

    /// Loads the background for the game's length, copies the test's title area and fills the rows with the
    /// questions just asked.
    void FillReview(const tk::Bitmap& testBackground);

    void LabelClick(int k);
    void OdpClick(int k);
    void ibKontMouseDown();
    void ibTabMouseDown();
    void PokrClick();
    void ibZpetClick();
    void TitulClick();

    struct Row {
        std::unique_ptr<tk::Label> label;
        std::unique_ptr<TExtImage> mark;
    };

    tk::Image Pozadi;
    tk::Image Titul;
    TImageButton ibKont;
    TImageButton ibTab;
    TImageButton ibZpet;
    TRollInButton Pokr;
    std::vector<Row> ReviewRows; ///< row k-1 shows question k
    bool Checked = false;
    tk::Bitmap MarkOk, MarkKo;

private:
    GameState& state_;
    TwndHelp& help_;
    TwndTabulka& table_;
    TwndTest& test_;
    tk::Form& setup_;
};

class TwndTestSum : public TTestReview {
public:
    TwndTestSum(tk::Application& app, GameState& state, TwndHelp& help, TwndTabulka& table, TwndTest& test,
                tk::Form& setup)
        : TTestReview(app, state, help, table, test, setup, false) {}
};

} // namespace kvo

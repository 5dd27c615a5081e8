// The photo task screen: a photo with the task's question above it and three captions below, one of them right.
// A click on a caption (or the mark area beside it) chooses it; continue goes back to the task list. After the
// list's check the same screen shows a wrong task's solution.
#pragma once

#include "core/GameState.h"
#include "games/pictures/UObrazky.h"
#include "toolkit/Control.h"
#include "toolkit/Form.h"
#include "ui/RollInButton.h"

#include <array>
#include <memory>

namespace kvo {

class TwndFoto : public tk::Form, public TaskScreen {
public:
    TwndFoto(tk::Application& app, GameState& state, TwndObrazky& list);
    /// Loads the screen's pictures (throws tk::FileOpenError).
    void FormCreate();

    void PrepareTask(int row) override;
    void ShowChosen(int row) override;
    void ShowSolution(int row) override;
    void ReleaseTask() override { Foto.clearPicture(); }
    tk::Form& TaskForm() override { return *this; }

    void LabelClick(int k);

    tk::Image Pozadi;
    tk::Label Otazka;
    tk::Image Foto;
    std::array<std::unique_ptr<tk::Label>, 3> Moznost;
    std::array<std::unique_ptr<tk::Image>, 3> Flag;
    TRollInButton Pokr;
    tk::Bitmap MarkCorrect, MarkWrong, MarkChosen;
    int TaskRow = 0;

private:
    void clearFlags();
    void setActive(bool active);

    GameState& state_;
};

} // namespace kvo

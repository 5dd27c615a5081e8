// The picture task list ("Obrázkové úlohy"): a page of tasks, each row opening its task on the screen of its
// kind; the check marks the page, and a wrong row's mark opens the task's solution.
#pragma once

#include "games/common/PagedGame.h"
#include "rules/PictureTaskStore.h"
#include "toolkit/Control.h"
#include "ui/ExtImage.h"

#include <array>
#include <map>
#include <memory>

namespace kvo {

class TwndObrazky;

/// A screen that shows one kind of picture task of the list's current page.
class TaskScreen {
public:
    explicit TaskScreen(TwndObrazky& list) : list_(list) {}
    virtual ~TaskScreen() = default;
    /// Sets the screen up for the task of `row` (1-based).
    virtual void PrepareTask(int row) = 0;
    /// After PrepareTask, for a task answered before: shows the answer chosen.
    virtual void ShowChosen(int row) = 0;
    /// After PrepareTask, for a wrong task of a checked page: shows the right answer beside the one chosen.
    virtual void ShowSolution(int row) = 0;
    virtual tk::Form& TaskForm() = 0;
    /// Gives back the task's pictures once its screen is closed: PrepareTask makes them anew.
    virtual void ReleaseTask() = 0;
    /// The continue button: once the task is answered, back to the list, which shows the progress.
    void PokrClick();

    bool Answered = false; ///< the pupil has answered the task shown (or it shows an earlier answer)

protected:
    TwndObrazky& list_;
};

class TwndObrazky : public TPagedGame {
public:
    TwndObrazky(tk::Application& app, GameState& state, const PagedGameLinks& links);
    /// Loads the screen's pictures (throws tk::FileOpenError).
    void FormCreate();

    /// The screen that shows tasks of `kind` ('B', 'O', 'P', 'V' or 'W').
    void SetTaskScreen(char kind, TaskScreen& screen) { taskScreens_[kind] = &screen; }
    /// True when every kind of task has its screen.
    bool HasAllTaskScreens() const;

    void MapaClick(int row);
    /// The task of `row` (1-based) on the current page.
    obr::TOtazka& Task(int row) { return Store.Tasks[static_cast<std::size_t>(row - 1)]; }

    std::array<std::unique_ptr<tk::Label>, kRows> lbOt;
    std::array<std::unique_ptr<TExtImage>, kRows> Odp;
    TRowCover zakryti;
    tk::Bitmap MarkChosen;
    obr::TaskStore Store;
    int CurrentRow = 0;

protected:
    void ShowRow(int row, bool shown) override;
    void ResetGame() override;
    void LayOutPage() override;
    bool PrepareGame() override;
    bool DrawPage() override;
    void DiscardPage() override { Store.ReturnPageTasks(); }
    std::vector<bool> JudgeRows() const override;
    void SetRowsActive(bool active) override;
    void WrongMarkPressed(int row, TExtImage& mark) override;
    int AnsweredOnPage() const override;

private:
    TaskScreen* screenFor(int row);
    std::map<char, TaskScreen*> taskScreens_;
};

} // namespace kvo

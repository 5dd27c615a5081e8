// The matching screen ("Spájačky"): the questions of a page stand in the left column, their answers on white
// plates (items) in a shuffled order on the right. The pupil drags an item onto another and the two exchange their
// answers; the check marks every row.
#pragma once

#include "games/common/PagedGame.h"
#include "rules/SpojRules.h"
#include "toolkit/Control.h"

#include <array>
#include <memory>
#include <vector>

namespace kvo {

/// An item: a white plate with rounded ends carrying an answer, which can be dragged.
class TMujPanel : public tk::Panel {
public:
    explicit TMujPanel(tk::Control* parent);

    tk::Label Text;
    /// The whole answer on the item (Text may show it shortened).
    std::string Answer;
    int HomeLeft = 0;
    int HomeTop = 0;

    /// Puts an answer on the item, fitted to its width.
    void ShowAnswer(const std::string& answer);
    /// Exchanges the answers (and their fitted letters and tooltips) with another item.
    void ExchangeWith(TMujPanel& other);
};

class TwndSpoj : public TPagedGame {
public:
    TwndSpoj(tk::Application& app, GameState& state, const PagedGameLinks& links);
    /// Loads the screen's pictures (throws tk::FileOpenError).
    void FormCreate();

    void OvalMouseDown(TMujPanel& item, tk::Point local);
    void OvalMouseMove(TMujPanel& item, tk::Point local);
    void OvalMouseUp(TMujPanel& item);
    /// The mouse was taken away during a drag: the item goes home and the drag ends.
    void OvalCaptureLost(TMujPanel& item);
    /// The visible item under the mouse when a drag ends, by strict comparisons (an item's outermost pixels do not
    /// count), the items taken in their drawing order; nothing when none is.
    TMujPanel* FindDropTarget() const;

    std::array<std::unique_ptr<tk::Label>, kRows> lbOt;
    std::array<std::unique_ptr<TMujPanel>, kRows> Items;
    std::vector<TOtazka> Pairs; ///< pair k of the page on row k
    bool Dragging = false;
    tk::Point DragStart;

protected:
    void ShowRow(int row, bool shown) override;
    void ResetGame() override;
    void LayOutPage() override;
    bool PrepareGame() override { return SectionHoldsWholeGame(Section(), IsDrawableLine); }
    bool DrawPage() override;
    std::vector<bool> JudgeRows() const override;
    void SetRowsActive(bool active) override;
    std::string BubbleText(int row) const override;
    std::string ProgressCaption() const override;

private:
    /// The topic's section of the game's content file; nothing when it is missing.
    std::optional<std::vector<std::string>> Section() const;
    bool DrawRows(const std::vector<std::string>& section);
    void ShuffleAnswers();
};

} // namespace kvo

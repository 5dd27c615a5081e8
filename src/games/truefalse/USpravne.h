// The true/false screen ("Správnosť"): a page of statements, each with an answer button that says true at the
// first press and toggles at every further one; the check marks every row.
#pragma once

#include "games/common/PagedGame.h"
#include "rules/SprRules.h"
#include "toolkit/Control.h"
#include "ui/ExtImage.h"

#include <array>
#include <memory>
#include <vector>

namespace kvo {

class TwndSpravne : public TPagedGame {
public:
    TwndSpravne(tk::Application& app, GameState& state, const PagedGameLinks& links);
    /// Loads the screen's pictures (throws tk::FileOpenError).
    void FormCreate();

    void OdpMouseDown(int row);

    std::array<std::unique_ptr<tk::Label>, kRows> lbOt;
    std::array<std::unique_ptr<TExtImage>, kRows> Odp;
    std::array<AnswerState, kRows> Answers{};
    std::vector<TTvrdenie> Statements; ///< statement k of the page on row k
    TRowCover zakryti;
    tk::Bitmap YesPicture, NoPicture;

protected:
    void ShowRow(int row, bool shown) override;
    void ResetGame() override;
    void LayOutPage() override;
    bool PrepareGame() override { return SectionHoldsWholeGame(Section(), IsStatementLine); }
    bool DrawPage() override;
    std::vector<bool> JudgeRows() const override;
    void SetRowsActive(bool active) override;
    std::string BubbleText(int row) const override;
    int AnsweredOnPage() const override;

private:
    /// The topic's section of the game's content file; nothing when it is missing.
    std::optional<std::vector<std::string>> Section() const;
    bool DrawRows(const std::vector<std::string>& section);
    void clearAnswer(int row);
};

} // namespace kvo

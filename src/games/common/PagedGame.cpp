#include "games/common/PagedGame.h"

#include "core/ContentText.h"
#include "results/UTabulka.h"
#include "rules/Pages.h"
#include "rules/SpojRules.h"
#include "toolkit/Application.h"
#include "ui/GameScreenLayout.h"
#include "ui/Messages.h"
#include "ui/ScreenParts.h"
#include "ui/Sounds.h"
#include "ui/TextFit.h"
#include "ui/UHelp.h"
#include "ui/UHint.h"

#include <utility>

namespace kvo {

TRowCover::TRowCover(tk::Control* parent) : tk::Panel(parent), Poz(this) {
    Place(*this, layout::game::zakryti);
    cursor = tk::CursorArrow;
    Poz.setBounds(0, 0, layout::game::zakryti.width, layout::game::zakryti.height);
    Poz.stretch = true;
    Poz.cursor = tk::CursorArrow;
}

void TRowCover::takeColour(const tk::Bitmap& background) {
    color = background.pixelOr(layout::game::kCoverColourX, layout::game::kCoverColourY, color);
}

void TRowCover::Load(const std::string& mediaRoot, const tk::Bitmap& background) {
    takeColour(background);
    Poz.loadPicture(mediaRoot + "bmp\\bck_blue.bmp");
}

void TRowCover::Cover(const tk::Bitmap& background) {
    takeColour(background);
    show();
    bringToFront();
}

TPagedGame::TPagedGame(tk::Application& app, GameState& state, const PagedGameLinks& links, GameKind kind,
                       std::string caption, const std::array<layout::Box, kRows>& marks)
    : tk::Form(app, std::move(caption)), Pozadi(this), Titul(this), ibKont(this), ibNove(this), ibTab(this),
      ibZpet(this), Pokr(this, layout::game::Pokr.width, layout::game::Pokr.height), lbPostup(this), state_(state),
      links_(links), kind_(kind) {
    namespace G = layout::game;
    SetUpGameScreen(*this, Pozadi, Titul, [this] { TitulClick(); });
    SetUpTopButton(
        ibKont, G::ibKont, [this] { ibKontMouseDown(); }, true);
    SetUpTopButton(
        ibNove, G::ibNove, [this] { ibNoveMouseDown(); }, true);
    SetUpTopButton(
        ibTab, G::ibTab, [this] { ibTabMouseDown(); }, true);
    SetUpTopButton(
        ibZpet, G::ibZpet, [this] { ibZpetClick(); }, false);
    Place(Pokr, G::Pokr);
    Pokr.onClick = [this](tk::Control&) { PokrClick(); };
    for (int i = 0; i < kRows; ++i) {
        auto mark = std::make_unique<TExtImage>(this);
        Place(*mark, marks[static_cast<std::size_t>(i)]);
        mark->tag = i + 1;
        mark->cursor = tk::CursorArrow;
        mark->hint = WrongMarkHint();
        mark->showHint = false;
        mark->onMouseDown = [this](tk::Control& c, tk::MouseButton, tk::Point) { CheckDown(c.tag); };
        mark->onMouseUp = [this](tk::Control& c, tk::MouseButton, tk::Point at) { CheckUp(c.tag, at); };
        mark->onMouseEnter = [this](tk::Control& c) { CheckMouseEnter(c.tag); };
        mark->onMouseLeave = [this](tk::Control& c) { CheckMouseLeave(c.tag); };
        Vyhodn[static_cast<std::size_t>(i)] = std::move(mark);
    }
}

void TPagedGame::LoadSharedPictures() {
    const std::string& m = state_.MediaRoot;
    MarkOk = tk::Bitmap::loadForDisplay(m + "bmp\\check_ok.bmp");
    MarkKo = tk::Bitmap::loadForDisplay(m + "bmp\\check_ko.bmp");
    Pokr.LoadFrames(m + "BMP\\setup\\pokracuj.bmp", m + "BMP\\setup\\pokr1.bmp");
    ibKont.LoadPictures(m + "bmp\\check_0.bmp", m + "bmp\\check_1.bmp");
    ibNove.LoadPictures(m + "bmp\\new_0.bmp", m + "bmp\\new_1.bmp");
    ibTab.LoadPictures(m + "bmp\\tab_0.bmp", m + "bmp\\tab_1.bmp");
    ibZpet.LoadPictures(m + "bmp\\back_0.bmp", m + "bmp\\back_1.bmp");
    GiveSounds(*this, state_, false);
    Pokr.ClickZvuk = state_.ClickSoundPath;
    Pokr.OnZvuk = state_.EnterSoundPath;
}

void TPagedGame::ShowFitted(tk::Label& label, const std::string& text, int width) {
    const FittedText f = FitToWidth(text, width, label.font);
    label.font.height = f.fontHeight;
    label.setCaption(f.text);
    label.hint = text;
    label.showHint = f.text != text;
}

void TPagedGame::missingData() {
    application().messageBox(MissingDataMessage(), kAppTitle, tk::MessageIcon::Error);
}

bool TPagedGame::SectionHoldsWholeGame(const std::optional<std::vector<std::string>>& section,
                                       bool (*drawable)(std::string_view)) {
    // A game that cannot be played to its end does not start: a missing section and a section with fewer examples
    // than the game's length are told alike, and the setup screen stays.
    if (!section || !SectionHoldsGame(*section, state_.ExampleCount, drawable)) {
        missingData();
        return false;
    }
    return true;
}

bool TPagedGame::StartGame() {
    if (!PrepareGame()) {
        return false;
    }
    state_.CorrectCount = 0;
    state_.WrongCount = 0;
    GameLength = state_.ExampleCount;
    Checked = false;
    state_.DrawnSetLarge.Clear();
    ResetGame();
    for (int i = 0; i < kRows; ++i) {
        ShowRow(i, true);
        TExtImage& mark = *Vyhodn[static_cast<std::size_t>(i)];
        mark.show();
        mark.clearPicture();
        mark.cursor = tk::CursorArrow;
        mark.showHint = false;
    }
    SetRowsActive(true);
    ibKont.EnableHover();
    ibKont.cursor = tk::CursorHand;
    ibNove.EnableHover();
    ibNove.cursor = tk::CursorHand;
    Pokr.Retract();
    PreparePage();
    return LoadPage();
}

void TPagedGame::PreparePage() {
    PageSize = TakePage(state_.ExampleCount);
    for (int i = PageSize; i < kRows; ++i) {
        ShowRow(i, false);
        Vyhodn[static_cast<std::size_t>(i)]->hide();
    }
    LayOutPage();
}

bool TPagedGame::LoadPage() {
    if (!DrawPage()) {
        missingData();
        return false;
    }
    ShowProgress();
    repaint();
    return true;
}

std::string TPagedGame::ProgressCaption() const {
    return ProgressText(ExamplesBefore() + AnsweredOnPage(), GameLength);
}

void TPagedGame::ShowProgress() {
    const std::string text = ProgressCaption();
    lbPostup.setCaption(text);
    lbPostup.setVisible(!text.empty());
}

void TPagedGame::clearMarks() {
    HideBubble();
    for (int i = 0; i < kRows; ++i) {
        TExtImage& mark = *Vyhodn[static_cast<std::size_t>(i)];
        mark.clearPicture();
        mark.cursor = tk::CursorArrow;
        mark.showHint = false;
    }
}

void TPagedGame::JudgePage() {
    const std::vector<bool> correct = JudgeRows();
    for (int i = 0; i < PageSize && i < static_cast<int>(correct.size()); ++i) {
        TExtImage& mark = *Vyhodn[static_cast<std::size_t>(i)];
        if (correct[static_cast<std::size_t>(i)]) {
            mark.setPicture(MarkOk);
            mark.cursor = tk::CursorArrow;
            mark.showHint = false;
            ++state_.CorrectCount;
        } else {
            mark.setPicture(MarkKo);
            mark.cursor = tk::CursorHand;
            mark.showHint = true;
            ++state_.WrongCount;
        }
    }
    Checked = true;
}

void TPagedGame::ibKontMouseDown() {
    if (Checked) {
        return;
    }
    state_.DrawnSetLarge.AddAll(state_.DrawnSetSmall);
    JudgePage();
    // The rows and the top buttons are quiet before the continue button rolls in: the roll-in's waits let other
    // events through, and an answer changed after the judging would show one thing and count another.
    SetRowsActive(false);
    ibKont.DisableHover();
    ibKont.cursor = tk::CursorArrow;
    ibNove.DisableHover();
    ibNove.cursor = tk::CursorArrow;
    Pokr.RollIn();
}

void TPagedGame::ibNoveMouseDown() {
    if (Checked) {
        return;
    }
    // The examples of a discarded draw go back: they may come again.
    DiscardPage();
    LoadPage();
    Pokr.Retract();
}

void TPagedGame::PokrClick() {
    if (!Checked) {
        return;
    }
    if (state_.ExampleCount != 0) {
        ibKont.EnableHover();
        ibKont.cursor = tk::CursorHand;
        ibNove.EnableHover();
        ibNove.cursor = tk::CursorHand;
        Pokr.Retract();
        clearMarks();
        SetRowsActive(true);
        PreparePage();
        Checked = false;
        LoadPage();
        return;
    }
    HideBubble();
    links_.table.Show(links_.setup, true, std::as_const(Pozadi).picture());
    hideForm();
    // The game is over: its background is drawn anew for the next one.
    Pozadi.discardDrawing();
}

void TPagedGame::ibTabMouseDown() {
    HideBubble();
    links_.table.Show(*this, false, std::as_const(Pozadi).picture());
}

void TPagedGame::ibZpetClick() {
    HideBubble();
    application().waitWithMessages(100);
    links_.setup.showForm();
    hideForm();
    Pozadi.discardDrawing();
}

void TPagedGame::TitulClick() {
    if (const GameKindInfo* k = FindGameKind(kind_)) {
        links_.help.ShowHelpPage(k->helpPage);
    }
}

void TPagedGame::CheckDown(int row) {
    if (row < 1 || row > kRows) {
        return;
    }
    TExtImage& mark = *Vyhodn[static_cast<std::size_t>(row - 1)];
    mark.showHint = false;
    HideBubble();
    if (mark.cursor != tk::CursorHand) {
        return;
    }
    application().playSound(state_.ClickSoundPath);
    WrongMarkPressed(row, mark);
}

void TPagedGame::WrongMarkPressed(int row, TExtImage& mark) {
    links_.hint.ShowFor(BubbleText(row), mark.screenOrigin());
    BubbleRow = row;
}

void TPagedGame::HideBubble() {
    if (BubbleRow != 0) {
        links_.hint.hideForm();
        BubbleRow = 0;
    }
}

void TPagedGame::CheckUp(int row, tk::Point at) {
    // A click shows the answer, as the mark's tooltip says: the bubble stays while the pointer is on the mark
    // and goes when it leaves. A press dragged off the mark and let go elsewhere takes it away at once.
    if (row < 1 || row > kRows) {
        return;
    }
    const TExtImage& mark = *Vyhodn[static_cast<std::size_t>(row - 1)];
    if (at.x < 0 || at.y < 0 || at.x >= mark.width() || at.y >= mark.height()) {
        HideBubble();
    }
}

void TPagedGame::CheckMouseLeave(int row) {
    if (row == BubbleRow) {
        HideBubble();
    }
}

void TPagedGame::CheckMouseEnter(int row) {
    if (row < 1 || row > kRows) {
        return;
    }
    TExtImage& mark = *Vyhodn[static_cast<std::size_t>(row - 1)];
    if (Checked && mark.cursor == tk::CursorHand) {
        mark.showHint = true;
    }
}

} // namespace kvo

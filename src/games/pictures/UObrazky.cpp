#include "games/pictures/UObrazky.h"

#include "core/ContentText.h"
#include "core/Random.h"
#include "games/pictures/UObrazkyLayout.h"
#include "toolkit/Application.h"
#include "ui/ScreenParts.h"
#include "ui/TextFit.h"

#include <utility>

namespace kvo {

void TaskScreen::PokrClick() {
    if (!Answered) {
        return;
    }
    tk::Form& screen = TaskForm();
    screen.application().waitWithMessages(100);
    list_.ShowProgress();
    screen.close();
    if (!screen.visible()) {
        ReleaseTask();
    }
}

namespace L = layout::obrazky;

namespace {
const tk::Font kRowFont{-16, tk::kBlack, false};
} // namespace

TwndObrazky::TwndObrazky(tk::Application& app, GameState& state, const PagedGameLinks& links)
    : TPagedGame(app, state, links, GameKind::Pictures, "Obrázkové úlohy", L::Marks()), zakryti(this) {
    for (int i = 1; i <= kRows; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        auto label = std::make_unique<tk::Label>(this);
        Place(*label, L::lbOt(i));
        label->tag = i;
        label->font = kRowFont;
        label->centerVertically = true;
        label->transparent = true;
        label->cursor = tk::CursorArrow;
        label->onClick = [this](tk::Control& c) { MapaClick(c.tag); };
        lbOt[at] = std::move(label);
        auto opened = std::make_unique<TExtImage>(this);
        Place(*opened, L::Odp(i));
        opened->tag = i;
        opened->center = true;
        opened->cursor = tk::CursorArrow;
        opened->onClick = [this](tk::Control& c) { MapaClick(c.tag); };
        Odp[at] = std::move(opened);
    }
    SetUpProgress(lbPostup, L::lbPostup);
}

void TwndObrazky::FormCreate() {
    const std::string& m = state_.MediaRoot;
    Pozadi.loadPicture(m + "BMP\\4bck.bmp");
    MarkChosen = tk::Bitmap::loadForDisplay(m + "bmp\\4_yes.bmp");
    LoadSharedPictures();
    zakryti.Load(m, std::as_const(Pozadi).picture());
    zakryti.show();
    Checked = false;
}

bool TwndObrazky::HasAllTaskScreens() const {
    for (char kind : {'B', 'O', 'P', 'V', 'W'}) {
        if (!taskScreens_.contains(kind)) {
            return false;
        }
    }
    return true;
}

bool TwndObrazky::PrepareGame() {
    // The topic's title strip becomes part of the background; the title area only takes clicks.
    const tk::Bitmap title =
        tk::Bitmap::loadForDisplay(state_.MediaRoot + "bmp\\4bck" + std::to_string(state_.TopicNumber) + ".bmp");
    Pozadi.picture().copyFrom(title, tk::Rect{0, 0, Titul.width(), Titul.height()}, {0, 0});
    Pozadi.invalidate();
    Titul.clearPicture();
    // The content files are read anew for every game, so that every task can be drawn again.
    std::vector<std::string> topicFile;
    if (obr::TopicHasMaps(state_.TopicNumber)) {
        topicFile = ReadContentFile(state_.DataRoot + std::to_string(state_.TopicNumber) + ".dat");
    }
    state_.ObrLines.clear();
    if (obr::TopicHasPhotos(state_.CategoryNumber, state_.TopicInCategory)) {
        state_.ObrLines = ReadContentFile(state_.DataRoot + "obr.dat");
    }
    if (Store.Load(state_.TopicNumber, state_.CategoryNumber, state_.TopicInCategory, topicFile, state_.ObrLines,
                   state_.ExampleCount) != obr::LoadProblem::None) {
        missingData();
        return false;
    }
    return true;
}

void TwndObrazky::ShowRow(int row, bool shown) {
    const auto i = static_cast<std::size_t>(row);
    lbOt[i]->setVisible(shown);
    Odp[i]->setVisible(shown);
}

void TwndObrazky::ResetGame() {
    zakryti.hide();
    CurrentRow = 0;
    for (auto& opened : Odp) {
        opened->clearPicture();
    }
}

void TwndObrazky::LayOutPage() {
    if (PageSize == kRows) {
        return; // a page of 10 never follows a page of 5
    }
    zakryti.Cover(std::as_const(Pozadi).picture());
}

bool TwndObrazky::DrawPage() {
    if (!Store.DrawTasks(PageSize, SharedRandom())) {
        return false;
    }
    for (int i = 0; i < PageSize; ++i) {
        tk::Label& label = *lbOt[static_cast<std::size_t>(i)];
        const std::string& text = Store.Tasks[static_cast<std::size_t>(i)].TaskText;
        const std::string shown = ShortenToWidth(text, label.width(), label.font);
        label.setCaption(shown);
        label.hint = text;
        label.showHint = shown != text;
        Odp[static_cast<std::size_t>(i)]->clearPicture();
    }
    return true;
}

int TwndObrazky::AnsweredOnPage() const {
    int answered = 0;
    for (int i = 0; i < PageSize && i < static_cast<int>(Store.Tasks.size()); ++i) {
        answered += Store.Tasks[static_cast<std::size_t>(i)].Answered() ? 1 : 0;
    }
    return answered;
}

std::vector<bool> TwndObrazky::JudgeRows() const {
    std::vector<bool> correct;
    for (int i = 0; i < PageSize; ++i) {
        const obr::TOtazka& t = Store.Tasks[static_cast<std::size_t>(i)];
        // An unanswered task and a click beside every listed place are wrong.
        correct.push_back(t.Answered() && t.Chosen != obr::kClickedElsewhere && t.Chosen == t.Correct);
    }
    return correct;
}

void TwndObrazky::SetRowsActive(bool active) {
    for (int i = 0; i < kRows; ++i) {
        lbOt[static_cast<std::size_t>(i)]->cursor = active ? tk::CursorHand : tk::CursorArrow;
        Odp[static_cast<std::size_t>(i)]->cursor = active ? tk::CursorHand : tk::CursorArrow;
    }
}

TaskScreen* TwndObrazky::screenFor(int row) {
    const auto it = taskScreens_.find(Task(row).Kind);
    return it == taskScreens_.end() ? nullptr : it->second;
}

void TwndObrazky::MapaClick(int row) {
    if (Checked || row < 1 || row > PageSize) {
        return;
    }
    TaskScreen* screen = screenFor(row);
    if (!screen) {
        return;
    }
    CurrentRow = row;
    application().playSound(state_.ClickSoundPath);
    screen->PrepareTask(row);
    if (Task(row).Answered()) {
        screen->ShowChosen(row);
    }
    screen->TaskForm().showForm();
    Odp[static_cast<std::size_t>(row - 1)]->setPicture(MarkChosen);
}

void TwndObrazky::WrongMarkPressed(int row, TExtImage&) {
    TaskScreen* screen = row >= 1 && row <= PageSize ? screenFor(row) : nullptr;
    if (!screen) {
        return;
    }
    CurrentRow = row;
    screen->PrepareTask(row);
    screen->ShowSolution(row);
    screen->TaskForm().showForm();
}

} // namespace kvo

#include "games/truefalse/USpravne.h"

#include "base/Encoding.h"
#include "core/ContentText.h"
#include "core/Random.h"
#include "games/truefalse/USpravneLayout.h"
#include "toolkit/Application.h"
#include "ui/ScreenParts.h"

#include <utility>

namespace kvo {

namespace L = layout::spravne;

namespace {
const tk::Font kStatementFont{-16, tk::kBlack, false};
} // namespace

TwndSpravne::TwndSpravne(tk::Application& app, GameState& state, const PagedGameLinks& links)
    : TPagedGame(app, state, links, GameKind::TrueFalse, "Správnosť", L::Marks()), zakryti(this) {
    for (int i = 1; i <= kRows; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        auto label = std::make_unique<tk::Label>(this);
        Place(*label, L::lbOt(i));
        label->tag = -i;
        label->cursor = tk::CursorArrow;
        label->font = kStatementFont;
        label->centerVertically = true;
        label->transparent = true;
        lbOt[at] = std::move(label);
        auto button = std::make_unique<TExtImage>(this);
        Place(*button, L::Odp(i));
        button->tag = i;
        button->cursor = tk::CursorHand;
        button->onMouseDown = [this](tk::Control& c, tk::MouseButton, tk::Point) { OdpMouseDown(c.tag); };
        Odp[at] = std::move(button);
        Answers[at] = AnswerState::Unanswered;
    }
    SetUpProgress(lbPostup, L::lbPostup);
    zakryti.hide();
}

void TwndSpravne::FormCreate() {
    const std::string& m = state_.MediaRoot;
    state_.DrawnSetLarge.Clear();
    state_.DrawnSetSmall.Clear();
    Pozadi.loadPicture(m + "bmp\\3bck.bmp");
    YesPicture = tk::Bitmap::loadForDisplay(m + "bmp\\3bck_yes.bmp");
    NoPicture = tk::Bitmap::loadForDisplay(m + "bmp\\3bck_no.bmp");
    LoadSharedPictures();
    zakryti.Load(m, std::as_const(Pozadi).picture());
    // The unanswered buttons' look is drawn into the background when a game starts; the file is checked now.
    tk::Bitmap::probe(m + "bmp\\3bck_q.bmp");
    Checked = false;
}

void TwndSpravne::ShowRow(int row, bool shown) {
    const auto i = static_cast<std::size_t>(row);
    lbOt[i]->setVisible(shown);
    Odp[i]->setVisible(shown);
}

void TwndSpravne::clearAnswer(int row) {
    const auto i = static_cast<std::size_t>(row);
    Odp[i]->clearPicture();
    Answers[i] = AnswerState::Unanswered;
}

void TwndSpravne::ResetGame() {
    const tk::Bitmap title =
        tk::Bitmap::loadForDisplay(state_.MediaRoot + "BMP\\3bck" + std::to_string(state_.TopicNumber) + ".bmp");
    Pozadi.picture().copyFrom(title, tk::Rect{0, 0, Titul.width(), Titul.height()}, {0, 0});
    // An unanswered button shows no picture: its look is drawn into the background under it.
    const tk::Bitmap unanswered = tk::Bitmap::loadForDisplay(state_.MediaRoot + "bmp\\3bck_q.bmp");
    for (int i = 1; i <= kRows; ++i) {
        const layout::Box at = L::Odp(i);
        Pozadi.picture().copyFrom(unanswered, tk::Rect{0, 0, unanswered.width(), unanswered.height()},
                                  {at.left, at.top});
    }
    Pozadi.invalidate();
    Titul.clearPicture();
    zakryti.hide();
    for (int i = 0; i < kRows; ++i) {
        clearAnswer(i);
    }
}

void TwndSpravne::LayOutPage() {
    if (PageSize == kRows) {
        zakryti.hide();
        return;
    }
    zakryti.Cover(std::as_const(Pozadi).picture());
}

std::optional<std::vector<std::string>> TwndSpravne::Section() const {
    return findSection(state_.SprLines, sectionHeader(state_.CategoryNumber, state_.TopicInCategory));
}

bool TwndSpravne::DrawPage() {
    const auto section = Section();
    state_.DrawnSetSmall.Clear();
    return section && DrawRows(*section);
}

bool TwndSpravne::DrawRows(const std::vector<std::string>& section) {
    auto statements = DrawStatements(section, PageSize, state_.DrawnSetLarge, SharedRandom(), &state_.DrawnSetSmall);
    if (!statements) {
        return false;
    }
    Statements = std::move(*statements);
    for (int k = 0; k < PageSize; ++k) {
        tk::Label& label = *lbOt[static_cast<std::size_t>(k)];
        label.font = kStatementFont;
        ShowFitted(label, Statements[static_cast<std::size_t>(k)].StatementText, label.width());
        clearAnswer(k);
    }
    return true;
}

void TwndSpravne::OdpMouseDown(int row) {
    if (row < 1 || row > kRows) {
        return;
    }
    const auto i = static_cast<std::size_t>(row - 1);
    TExtImage& button = *Odp[i];
    if (button.cursor == tk::CursorArrow) {
        return;
    }
    application().playSound(state_.ClickSoundPath);
    Answers[i] = NextAnswer(Answers[i]);
    button.setPicture(Answers[i] == AnswerState::True ? YesPicture : NoPicture);
    ShowProgress();
    button.repaint();
}

int TwndSpravne::AnsweredOnPage() const {
    int answered = 0;
    for (int i = 0; i < PageSize && i < kRows; ++i) {
        answered += Answers[static_cast<std::size_t>(i)] != AnswerState::Unanswered ? 1 : 0;
    }
    return answered;
}

std::vector<bool> TwndSpravne::JudgeRows() const {
    return JudgeStatements(Statements, std::vector<AnswerState>(Answers.begin(), Answers.begin() + PageSize));
}

void TwndSpravne::SetRowsActive(bool active) {
    for (auto& button : Odp) {
        button->cursor = active ? tk::CursorHand : tk::CursorArrow;
    }
}

std::string TwndSpravne::BubbleText(int row) const {
    const bool isTrue =
        row >= 1 && row <= static_cast<int>(Statements.size()) && Statements[static_cast<std::size_t>(row - 1)].IsTrue;
    return tk::W(isTrue ? "Správne tvrdenie" : "Chybné tvrdenie");
}

} // namespace kvo

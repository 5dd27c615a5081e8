#include "games/matching/USpoj.h"

#include "core/ContentText.h"
#include "core/Random.h"
#include "games/matching/USpojLayout.h"
#include "rules/Pages.h"
#include "toolkit/Application.h"
#include "ui/ScreenParts.h"
#include "ui/TextFit.h"

namespace kvo {

namespace L = layout::spoj;

namespace {
const tk::Font kItemFont{-16, tk::kBlack, false};
const tk::Font kQuestionFont{-16, tk::kWhite, false};
} // namespace

TMujPanel::TMujPanel(tk::Control* parent) : tk::Panel(parent), Text(this) {
    color = tk::kWhite;
    Text.setBounds(0, 0, L::Item(1).width, L::Item(1).height);
    Text.font = kItemFont;
    Text.alignment = tk::Align::Center;
    Text.centerVertically = true;
    Text.cursor = tk::CursorHand;
}

void TMujPanel::ShowAnswer(const std::string& answer) {
    Answer = answer;
    Text.font = kItemFont;
    const FittedText f = FitToWidth(answer, width() - L::kItemTextMargin, Text.font);
    Text.font.height = f.fontHeight;
    Text.setCaption(f.text);
    Text.hint = answer;
    Text.showHint = f.text != answer;
}

void TMujPanel::ExchangeWith(TMujPanel& other) {
    std::swap(Answer, other.Answer);
    const std::string caption = Text.caption();
    Text.setCaption(other.Text.caption());
    other.Text.setCaption(caption);
    std::swap(Text.font, other.Text.font);
    std::swap(Text.hint, other.Text.hint);
    std::swap(Text.showHint, other.Text.showHint);
}

TwndSpoj::TwndSpoj(tk::Application& app, GameState& state, const PagedGameLinks& links)
    : TPagedGame(app, state, links, GameKind::Matching, "Spájačky", L::Marks()) {
    for (int i = 1; i <= kRows; ++i) {
        auto label = std::make_unique<tk::Label>(this);
        Place(*label, L::lbOt(i));
        label->tag = -i;
        label->cursor = tk::CursorArrow;
        label->font = kQuestionFont;
        label->alignment = tk::Align::Center;
        label->centerVertically = true;
        label->transparent = true;
        lbOt[static_cast<std::size_t>(i - 1)] = std::move(label);
    }
    SetUpProgress(lbPostup, L::lbPostup);
    for (int i = 1; i <= kRows; ++i) {
        auto item = std::make_unique<TMujPanel>(this);
        Place(*item, L::Item(i));
        item->setRoundShape(L::kItemRounding, L::kItemRounding);
        item->HomeLeft = item->left();
        item->HomeTop = item->top();
        // Any mouse button drags; the answer's label hands its events to its item (it lies at the item's origin,
        // so the points are the same).
        TMujPanel* it = item.get();
        auto down = [this, it](tk::Control&, tk::MouseButton, tk::Point p) { OvalMouseDown(*it, p); };
        auto move = [this, it](tk::Control&, tk::Point p) { OvalMouseMove(*it, p); };
        auto up = [this, it](tk::Control&, tk::MouseButton, tk::Point) { OvalMouseUp(*it); };
        auto lost = [this, it](tk::Control&) { OvalCaptureLost(*it); };
        item->onMouseDown = down;
        item->onMouseMove = move;
        item->onMouseUp = up;
        item->Text.onMouseDown = down;
        item->Text.onMouseMove = move;
        item->Text.onMouseUp = up;
        item->onCaptureLost = lost;
        item->Text.onCaptureLost = lost;
        Items[static_cast<std::size_t>(i - 1)] = std::move(item);
    }
}

void TwndSpoj::FormCreate() {
    state_.DrawnSetLarge.Clear();
    state_.DrawnSetSmall.Clear();
    LoadSharedPictures();
    Checked = false;
}

void TwndSpoj::ShowRow(int row, bool shown) {
    const auto i = static_cast<std::size_t>(row);
    lbOt[i]->setVisible(shown);
    Items[i]->setVisible(shown);
}

void TwndSpoj::ResetGame() {
    // The title strip is drawn into the background page by page; the title area only takes clicks.
    Titul.clearPicture();
    Dragging = false;
    for (auto& item : Items) {
        item->setPosition(item->HomeLeft, item->HomeTop);
    }
}

void TwndSpoj::LayOutPage() {
    const std::string& m = state_.MediaRoot;
    const tk::Bitmap title = tk::Bitmap::loadForDisplay(m + "BMP\\2bck" + std::to_string(state_.TopicNumber) + ".bmp");
    Pozadi.loadPicture(m + (PageSize == kRows ? "bmp\\2bck_10.bmp" : "bmp\\2bck_5.bmp"));
    Pozadi.picture().copyFrom(title, tk::Rect{0, 0, title.width(), title.height()}, {0, 0});
    Pozadi.invalidate();
}

std::optional<std::vector<std::string>> TwndSpoj::Section() const {
    return findSection(state_.SpojLines, sectionHeader(state_.CategoryNumber, state_.TopicInCategory));
}

bool TwndSpoj::DrawPage() {
    const auto section = Section();
    state_.DrawnSetSmall.Clear();
    return section && DrawRows(*section);
}

bool TwndSpoj::DrawRows(const std::vector<std::string>& section) {
    auto pairs = DrawPairs(section, PageSize, state_.DrawnSetLarge, SharedRandom(), &state_.DrawnSetSmall);
    if (!pairs) {
        return false;
    }
    Pairs = std::move(*pairs);
    for (int k = 0; k < PageSize; ++k) {
        tk::Label& label = *lbOt[static_cast<std::size_t>(k)];
        label.font = kQuestionFont;
        ShowFitted(label, Pairs[static_cast<std::size_t>(k)].Question, label.width());
    }
    ShuffleAnswers();
    return true;
}

void TwndSpoj::ShuffleAnswers() {
    const std::vector<int> order = ShuffleOrder(PageSize, SharedRandom());
    for (int c = 0; c < PageSize; ++c) {
        TMujPanel& item = *Items[static_cast<std::size_t>(c)];
        item.ShowAnswer(Pairs[static_cast<std::size_t>(order[static_cast<std::size_t>(c)])].Answer);
        item.Text.cursor = tk::CursorHand;
    }
}

std::vector<bool> TwndSpoj::JudgeRows() const {
    std::vector<std::string> shown;
    for (int i = 0; i < PageSize; ++i) {
        shown.push_back(Items[static_cast<std::size_t>(i)]->Answer);
    }
    return JudgeMatching(Pairs, shown);
}

void TwndSpoj::SetRowsActive(bool active) {
    for (auto& item : Items) {
        item->Text.cursor = active ? tk::CursorHand : tk::CursorArrow;
    }
}

std::string TwndSpoj::BubbleText(int row) const {
    return row >= 1 && row <= static_cast<int>(Pairs.size()) ? Pairs[static_cast<std::size_t>(row - 1)].Answer
                                                             : std::string();
}

std::string TwndSpoj::ProgressCaption() const {
    // Every row carries an answer all the time, so a count of answered rows would say nothing: the figure names
    // the page of a game of more than one.
    const std::vector<int> pages = PageSizes(GameLength);
    if (pages.size() < 2) {
        return {};
    }
    int page = 1;
    for (std::size_t p = 0, before = 0; p + 1 < pages.size(); ++p) {
        before += static_cast<std::size_t>(pages[p]);
        if (static_cast<int>(before) <= ExamplesBefore()) {
            ++page;
        }
    }
    return "strana " + ProgressText(page, static_cast<int>(pages.size()));
}

void TwndSpoj::OvalMouseDown(TMujPanel& item, tk::Point local) {
    if (Checked) {
        return;
    }
    Dragging = true;
    DragStart = local;
    item.bringToFront();
}

void TwndSpoj::OvalMouseMove(TMujPanel& item, tk::Point local) {
    if (!Dragging) {
        return;
    }
    item.setPosition(item.left() + local.x - DragStart.x, item.top() + local.y - DragStart.y);
    item.repaint();
}

void TwndSpoj::OvalMouseUp(TMujPanel& item) {
    if (Checked || !Dragging) {
        return; // a release with no drag of its own (the press went to a message box)
    }
    Dragging = false;
    TMujPanel* target = FindDropTarget();
    if (target && target != &item) {
        item.ExchangeWith(*target);
    }
    item.setPosition(item.HomeLeft, item.HomeTop);
    repaint();
}

void TwndSpoj::OvalCaptureLost(TMujPanel& item) {
    // A message box took the mouse mid-drag (the window closed and the pupil answered No): no release comes, so
    // the drag ends here with no exchange, and a later move without a button moves nothing.
    if (!Dragging) {
        return;
    }
    Dragging = false;
    item.setPosition(item.HomeLeft, item.HomeTop);
    repaint();
}

TMujPanel* TwndSpoj::FindDropTarget() const {
    const tk::Point at = application().mousePos();
    const tk::Point origin = screenOrigin();
    for (tk::Control* c : children()) {
        auto* item = dynamic_cast<TMujPanel*>(c);
        if (!item || !item->visible()) {
            continue;
        }
        const int left = origin.x + item->left();
        const int top = origin.y + item->top();
        if (left < at.x && at.x < left + item->width() && top < at.y && at.y < top + item->height()) {
            return item;
        }
    }
    return nullptr;
}

} // namespace kvo

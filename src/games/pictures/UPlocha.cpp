#include "games/pictures/UPlocha.h"

#include "toolkit/Application.h"
#include "toolkit/Canvas.h"

#include <algorithm>

namespace kvo {

namespace {

// The colour a B click's area is filled with; maps must not use it.
constexpr tk::Color kRegionFill = tk::rgb(7, 7, 7);
constexpr tk::Color kOutlineFill = tk::rgb(255, 0, 0);

struct Patch {
    int topic;
    int section;
    tk::Point sample;               ///< the fill colour is the picture's colour here; (-1, -1) for white
    std::vector<tk::Point> polygon; ///< empty for the line patch
};

const std::vector<Patch>& patches() {
    static const std::vector<Patch> kPatches = {
        {9, 6, {-1, -1}, {{34, 382}, {71, 386}, {106, 418}, {121, 403}, {58, 363}}},
        {12, 19, {486, 335}, {{392, 293}, {448, 324}, {508, 304}, {627, 342}, {627, 382}, {532, 393}, {441, 370}}},
        {12,
         25,
         {325, 145},
         {{294, 79}, {306, 90}, {303, 101}, {325, 118}, {335, 157}, {302, 159}, {281, 143}, {291, 117}}},
        {13, 22, {325, 156}, {{339, 314}, {368, 338}, {411, 327}, {497, 347}, {497, 376}, {373, 376}}},
        {13, 39, {400, 135}, {{405, 270}, {437, 288}, {471, 275}, {543, 299}, {543, 322}, {431, 316}}},
        {13, 56, {290, 100}, {{298, 257}, {335, 279}, {374, 261}, {458, 290}, {458, 318}, {326, 310}}},
        {15, 21, {325, 156}, {{422, 263}, {413, 305}, {453, 317}}},
    };
    return kPatches;
}

} // namespace

void ApplyMapPatch(tk::Bitmap& picture, int topicNumber, int section) {
    tk::Canvas c(picture);
    if (topicNumber == 7 && section == 11) {
        c.pen = tk::Pen{tk::kWhite, 6};
        c.moveTo(419, 459);
        c.lineTo(457, 448);
        c.pen.width = 1;
        c.moveTo(399, 417);
        c.lineTo(465, 417);
        return;
    }
    for (const Patch& p : patches()) {
        if (p.topic == topicNumber && p.section == section) {
            const tk::Color fill = p.sample.x < 0 ? tk::kWhite : picture.pixelOr(p.sample.x, p.sample.y, tk::kWhite);
            c.brush = tk::Brush{fill, false};
            c.pen = tk::Pen{tk::kBlack, 1};
            c.polygon(p.polygon);
            return;
        }
    }
}

TwndPlocha::TwndPlocha(tk::Application& app, GameState& state, TwndObrazky& list) : TMapTaskScreen(app, state, list) {
    // WorkPicture and PatchedPicture are made by PrepareTask for each task: no memory for a screen never opened.
    Pozadi.onMouseMove = [this](tk::Control&, tk::Point p) { FormMouseMove(p); };
    Pozadi.onMouseUp = [this](tk::Control&, tk::MouseButton, tk::Point p) { FormMouseUp(p); };
}

void TwndPlocha::PrepareTask(int row) {
    row_ = row;
    obr::TOtazka& t = Task(row);
    Reset(t);
    // A region map's colours name its places: they are read from the map as the file has them, while the pupil
    // sees it in the display's form. An outline task's map is only shown.
    tk::Bitmap map = LoadMap(t.MapName + ".bmp", t.Kind == 'B');
    Pozadi.setPicture(map.toDisplay16());
    Pozadi.cursor = tk::CursorArrow;
    if (t.Kind == 'B') {
        for (obr::TPozice& place : t.Positions) {
            place.AnchorColor = map.pixelOr(place.X, place.Y, tk::kBlack);
        }
        WorkPicture = std::move(map);
        ApplyMapPatch(WorkPicture, state_.TopicNumber, t.Section);
        PatchedPicture = WorkPicture;
    } else {
        WorkPicture = tk::Bitmap(640, 480, tk::kWhite);
        tk::Canvas c(WorkPicture);
        c.pen = tk::Pen{tk::kBlack, 1};
        c.brush = tk::Brush{tk::kBlack, false};
        for (const obr::TPozice& place : t.Positions) {
            if (!place.Outline.empty()) {
                c.polygon(place.Outline);
            }
        }
    }
}

std::optional<tk::Point> RegionClickPoint(const tk::Bitmap& map, tk::Point at,
                                          const std::function<bool(tk::Color)>& isRegion, int reach) {
    // Outside the map every pixel is of a colour no region has and no line has.
    const auto colourAt = [&](int x, int y) { return map.pixelOr(x, y, kRegionFill); };
    const tk::Color line = colourAt(at.x, at.y);
    if (isRegion(line)) {
        return at;
    }
    if (line == kRegionFill) {
        return std::nullopt;
    }
    struct Side {
        int distance;
        tk::Point point;
        tk::Color colour;
    };
    // The first pixel of another colour than the line's in one direction, within reach.
    const auto sideAt = [&](int dx, int dy) -> std::optional<Side> {
        for (int d = 1; d <= reach; ++d) {
            const tk::Point p{at.x + dx * d, at.y + dy * d};
            const tk::Color c = colourAt(p.x, p.y);
            if (c != line) {
                return Side{d, p, c};
            }
        }
        return std::nullopt;
    };
    std::optional<Side> best;
    const int axes[2][2] = {{1, 0}, {0, 1}};
    for (const auto& axis : axes) {
        const auto before = sideAt(-axis[0], -axis[1]);
        const auto after = sideAt(axis[0], axis[1]);
        if (!before || !after) {
            continue; // the line is not thin across this axis
        }
        const bool beforeRegion = isRegion(before->colour);
        const bool afterRegion = isRegion(after->colour);
        if (beforeRegion && afterRegion && before->colour == after->colour) {
            return before->distance <= after->distance ? before->point : after->point;
        }
        for (const auto& side : {before, after}) {
            if (isRegion(side->colour) && (!best || side->distance < best->distance)) {
                best = side;
            }
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return best->point;
}

std::optional<tk::Point> TwndPlocha::judgedPoint(tk::Point at) const {
    if (row_ < 1) {
        return std::nullopt;
    }
    const obr::TOtazka& t = list_.Task(row_);
    if (t.Kind == 'B') {
        return RegionClickPoint(PatchedPicture, at, [&t](tk::Color c) {
            return std::any_of(t.Positions.begin(), t.Positions.end(),
                               [c](const obr::TPozice& place) { return place.AnchorColor == c; });
        });
    }
    if (WorkPicture.pixelOr(at.x, at.y, tk::kWhite) == tk::kBlack) {
        return at;
    }
    return std::nullopt;
}

void TwndPlocha::FormMouseMove(tk::Point at) {
    if (list_.Checked) {
        return;
    }
    Pozadi.cursor = judgedPoint(at) ? tk::CursorHand : tk::CursorArrow;
}

void TwndPlocha::FormMouseUp(tk::Point click) {
    if (list_.Checked) {
        return;
    }
    // A click on a border line is judged in the region beside it; the flag stands where the pupil clicked.
    const std::optional<tk::Point> judged = judgedPoint(click);
    if (!judged) {
        return;
    }
    const tk::Point at = *judged;
    obr::TOtazka& t = Task(row_);
    tk::Bitmap filled;
    if (t.Kind == 'B') {
        filled = PatchedPicture;
        tk::Canvas c(filled);
        c.brush = tk::Brush{kRegionFill, false};
        c.floodFillSurface(at.x, at.y, PatchedPicture.pixel(at.x, at.y));
    } else {
        filled = WorkPicture;
        tk::Canvas c(filled);
        c.brush = tk::Brush{kOutlineFill, false};
        c.floodFillSurface(at.x, at.y, tk::kBlack);
    }
    const tk::Color area = filled.pixel(at.x, at.y);
    auto inArea = [&](const obr::TPozice& p) { return filled.pixelOr(p.X, p.Y, ~area) == area; };
    // The right place wins when several places lie in the clicked area.
    std::optional<int> answer;
    if (t.Correct < t.Positions.size() && inArea(t.Positions[t.Correct])) {
        answer = t.Correct;
    }
    for (std::size_t i = 0; !answer && i < t.Positions.size(); ++i) {
        if (inArea(t.Positions[i])) {
            answer = static_cast<int>(i);
        }
    }
    if (!answer && t.Kind == 'B') {
        // An island or exclave of a state is an area of its own without the state's point, yet it is the state:
        // a colour that belongs to one place only names that place wherever it is clicked.
        const tk::Color clicked = PatchedPicture.pixel(at.x, at.y);
        std::optional<int> owner;
        int owners = 0;
        for (std::size_t i = 0; i < t.Positions.size(); ++i) {
            if (t.Positions[i].AnchorColor == clicked) {
                owner = static_cast<int>(i);
                ++owners;
            }
        }
        if (owners == 1) {
            answer = owner;
        }
    }
    if (answer) {
        t.Chosen = static_cast<std::uint8_t>(*answer);
        t.ClickX = 0;
    } else {
        t.Chosen = obr::kClickedElsewhere;
        t.ClickX = click.x;
        t.ClickY = click.y;
    }
    PlantFlag(Flag1, TrueFlag, click.x - 1, click.y);
    FirstAnswer();
}

void TwndPlocha::plantAtAnswer(tk::Image& flag, const tk::Bitmap& picture, const obr::TOtazka& t) {
    if (t.ClickX != 0) {
        PlantFlag(flag, picture, t.ClickX, t.ClickY);
    } else if (t.Chosen < t.Positions.size()) {
        PlantFlag(flag, picture, t.Positions[t.Chosen].X, t.Positions[t.Chosen].Y);
    }
}

void TwndPlocha::ShowChosen(int row) {
    row_ = row;
    plantAtAnswer(Flag1, TrueFlag, Task(row));
    ShowAnswered();
}

void TwndPlocha::ShowSolution(int row) {
    row_ = row;
    const obr::TOtazka& t = Task(row);
    if (t.Answered()) {
        plantAtAnswer(Flag2, FalseFlag, t);
    }
    if (t.Correct < t.Positions.size()) {
        PlantFlag(Flag1, TrueFlag, t.Positions[t.Correct].X, t.Positions[t.Correct].Y);
    }
    Pozadi.cursor = tk::CursorArrow;
    ShowAnswered();
}

} // namespace kvo

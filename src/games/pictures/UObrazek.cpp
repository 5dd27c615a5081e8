#include "games/pictures/UObrazek.h"

#include "games/pictures/UObrazekLayout.h"
#include "toolkit/Application.h"

namespace kvo {

namespace L = layout::mapa;

TwndObrazek::TwndObrazek(tk::Application& app, GameState& state, TwndObrazky& list) : TMapTaskScreen(app, state, list) {
    for (int i = 1; i <= L::kPointCount; ++i) {
        auto point = std::make_unique<tk::Image>(this);
        point->setBounds(0, 0, L::kPointSize, L::kPointSize);
        point->tag = i;
        point->transparent = true;
        point->hide();
        point->onClick = [this](tk::Control& c) { BodClick(c.tag); };
        Points[static_cast<std::size_t>(i - 1)] = std::move(point);
    }
    Flag1.bringToFront();
    Flag2.bringToFront();
    Pokr.bringToFront();
}

tk::Point TwndObrazek::placePoint(int place) const {
    const tk::Control& p = *Points[static_cast<std::size_t>(place)];
    return {p.left() + L::kPointSize / 2, p.top() + L::kPointSize / 2};
}

void TwndObrazek::PrepareTask(int row) {
    row_ = row;
    const obr::TOtazka& t = Task(row);
    Reset(t);
    if (t.Kind == 'V') {
        Pozadi.setPicture(LoadMap(t.MapName + "_e.bmp"));
        FullMap = LoadMap(t.MapName + "_f.bmp");
        for (int p = 0; p < t.PointCount && p < static_cast<int>(t.Positions.size()); ++p) {
            const obr::TPozice& place = t.Positions[static_cast<std::size_t>(p)];
            Pozadi.picture().copyFrom(FullMap,
                                      tk::Rect{place.RectLeft, place.RectTop, place.RectWidth, place.RectHeight},
                                      {place.RectLeft, place.RectTop});
        }
    } else {
        Pozadi.setPicture(LoadMap(t.MapName + ".bmp"));
    }
    Pozadi.invalidate();
    const int places = std::min<int>(static_cast<int>(t.Positions.size()), L::kPointCount);
    for (int p = 0; p < L::kPointCount; ++p) {
        tk::Image& point = *Points[static_cast<std::size_t>(p)];
        if (p < places) {
            const obr::TPozice& place = t.Positions[static_cast<std::size_t>(p)];
            point.setPosition(place.X - L::kPointSize / 2, place.Y - L::kPointSize / 2);
            point.cursor = tk::CursorHand;
            point.show();
        } else {
            point.hide();
        }
    }
}

void TwndObrazek::BodClick(int point) {
    if (list_.Checked || row_ < 1 || point < 1 || point > L::kPointCount) {
        return;
    }
    const tk::Point at = placePoint(point - 1);
    PlantFlag(Flag1, TrueFlag, at.x, at.y);
    Task(row_).Chosen = static_cast<std::uint8_t>(point - 1);
    FirstAnswer();
}

void TwndObrazek::ShowChosen(int row) {
    row_ = row;
    const obr::TOtazka& t = Task(row);
    if (t.Chosen < L::kPointCount) {
        const tk::Point at = placePoint(t.Chosen);
        PlantFlag(Flag1, TrueFlag, at.x, at.y);
    }
    ShowAnswered();
}

void TwndObrazek::ShowSolution(int row) {
    row_ = row;
    const obr::TOtazka& t = Task(row);
    if (t.Chosen < L::kPointCount) {
        const tk::Point at = placePoint(t.Chosen);
        PlantFlag(Flag2, FalseFlag, at.x, at.y);
    }
    if (t.Correct < L::kPointCount) {
        const tk::Point at = placePoint(t.Correct);
        PlantFlag(Flag1, TrueFlag, at.x, at.y);
    }
    for (auto& point : Points) {
        point->cursor = tk::CursorArrow;
    }
    ShowAnswered();
}

} // namespace kvo

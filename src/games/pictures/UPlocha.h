// The drawing surface screen, for the B and P map tasks: a click is judged by the area that holds it. B: the
// connected area of the clicked pixel's colour on the map; P: the outline (polygon) under the click. The answer is
// the place whose point lies in that area, the right place first.
#pragma once

#include "games/pictures/MapTaskScreen.h"

#include <functional>
#include <optional>

namespace kvo {

class TwndPlocha : public TMapTaskScreen {
public:
    TwndPlocha(tk::Application& app, GameState& state, TwndObrazky& list);

    void PrepareTask(int row) override;
    void ShowChosen(int row) override;
    void ShowSolution(int row) override;
    void ReleaseTask() override {
        Pozadi.clearPicture();
        WorkPicture.clear();
        PatchedPicture.clear();
    }
    void FormMouseMove(tk::Point at);
    void FormMouseUp(tk::Point at);

    tk::Bitmap WorkPicture;    ///< B: the patched map, filled anew at each click; P: the outlines black on white
    tk::Bitmap PatchedPicture; ///< B: the map after its patch

private:
    /// The point a click is judged at: B: the click itself in a place's colour, the region beside it on a
    /// border line (RegionClickPoint); P: the click inside some outline. Nothing where no click can be judged.
    std::optional<tk::Point> judgedPoint(tk::Point at) const;
    void plantAtAnswer(tk::Image& flag, const tk::Bitmap& picture, const obr::TOtazka& t);
    int row_ = 0;
};

/// How far a click on a region map's border line looks for the regions beside it, in map pixels.
inline constexpr int kBorderReach = 3;

/// Where a click on a region map counts. A point in a region's colour (`isRegion`) counts as itself. A point on a
/// thin line between regions (a border, a coast line: a run of one colour at most `reach` pixels long on either
/// side, across or down) counts for the region beside it: the region on both sides when both sides are the same
/// colour, else the nearer side (the left or upper one when both are as near). Nothing elsewhere, such as in
/// the sea or on a line with no region beside it.
std::optional<tk::Point> RegionClickPoint(const tk::Bitmap& map, tk::Point at,
                                          const std::function<bool(tk::Color)>& isRegion, int reach = kBorderReach);

/// A B map's fixed patch for a topic and section, drawn on the picture the clicks are judged on (nothing for the
/// other maps).
void ApplyMapPatch(tk::Bitmap& picture, int topicNumber, int section);

} // namespace kvo

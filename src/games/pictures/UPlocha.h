// The drawing surface screen, for the B and P map tasks: a click is judged by the area that holds it. B: the
// connected area of the clicked pixel's colour on the map; P: the outline (polygon) under the click. The answer is
// the place whose point lies in that area, the right place first.
#pragma once

#include "games/pictures/MapTaskScreen.h"

namespace kvo {

class TwndPlocha : public TMapTaskScreen {
public:
    TwndPlocha(tk::Application& app, GameState& state, TwndObrazky& list);

    void PrepareTask(int row) override;
    void ShowChosen(int row) override;
    void ShowSolution(int row) override;
    void FormMouseMove(tk::Point at);
    void FormMouseUp(tk::Point at);

    tk::Bitmap WorkPicture;    ///< B: the patched map, filled anew at each click; P: the outlines black on white
    tk::Bitmap PatchedPicture; ///< B: the map after its patch

private:
    /// True where a click can be judged: a colour of some place (B), inside some outline (P).
    bool judgeable(tk::Point at) const;
    void plantAtAnswer(tk::Image& flag, const tk::Bitmap& picture, const obr::TOtazka& t);
    int row_ = 0;
};

/// A B map's fixed patch for a topic and section, drawn on the picture the clicks are judged on (nothing for the
/// other maps).
void ApplyMapPatch(tk::Bitmap& picture, int topicNumber, int section);

} // namespace kvo

// The map point screen, for the W and V map tasks: the places are invisible click areas around their points. W
// shows the whole map with every place of the section; V an empty map on which only the task's few places are
// revealed from the filled map.
#pragma once

#include "games/pictures/MapTaskScreen.h"

#include <array>
#include <memory>

namespace kvo {

class TwndObrazek : public TMapTaskScreen {
public:
    TwndObrazek(tk::Application& app, GameState& state, TwndObrazky& list);

    void PrepareTask(int row) override;
    void ShowChosen(int row) override;
    void ShowSolution(int row) override;
    void ReleaseTask() override {
        Pozadi.clearPicture();
        FullMap.clear();
    }
    void BodClick(int point);

    /// Point i + 1 stands for place i.
    std::array<std::unique_ptr<tk::Image>, 20> Points;
    tk::Bitmap FullMap;

private:
    /// The place's point, where a flag on it stands.
    tk::Point placePoint(int place) const;
    int row_ = 0;
};

} // namespace kvo

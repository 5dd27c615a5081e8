// Giving a screen's picture controls their sounds.
#pragma once

namespace tk {
class Control;
}

namespace kvo {

struct GameState;

/// Every TImageButton below `root` gets the click and enter sounds; so does every TExtImage when
/// `extImagesToo` is true.
void GiveSounds(tk::Control& root, const GameState& state, bool extImagesToo);

} // namespace kvo

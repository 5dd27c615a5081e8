#include "ui/Sounds.h"

#include "core/GameState.h"
#include "ui/ExtImage.h"
#include "ui/ImageButton.h"

namespace kvo {

void GiveSounds(tk::Control& root, const GameState& state, bool extImagesToo) {
    for (tk::Control* c : root.children()) {
        if (auto* b = dynamic_cast<TImageButton*>(c)) {
            b->ClickZvuk = state.ClickSoundPath;
            b->OnZvuk = state.EnterSoundPath;
        } else if (auto* e = dynamic_cast<TExtImage*>(c); e && extImagesToo) {
            e->ClickZvuk = state.ClickSoundPath;
            e->OnZvuk = state.EnterSoundPath;
        }
        GiveSounds(*c, state, extImagesToo);
    }
}

} // namespace kvo

#include "ui/Sounds.h"

#include "app/UMisc.h"
#include "ui/ExtImage.h"
#include "ui/ImageButton.h"

namespace kvo {

void GiveSounds(tk::Control& root, bool extImagesToo) {
    for (tk::Control* c : root.children()) {
        if (auto* b = dynamic_cast<TImageButton*>(c)) {
            b->ClickZvuk = Game().ClickSoundPath;
            b->OnZvuk = Game().EnterSoundPath;
        } else if (auto* e = dynamic_cast<TExtImage*>(c); e && extImagesToo) {
            e->ClickZvuk = Game().ClickSoundPath;
            e->OnZvuk = Game().EnterSoundPath;
        }
        GiveSounds(*c, extImagesToo);
    }
}

} // namespace kvo

#include "app/UPodklad.h"

namespace kvo {

TPodklad::TPodklad(tk::Application& app) : tk::Form(app, "Podklad") {
    color = tk::kBlack;
    cursor = tk::CursorArrow;
    setEnabled(false);
    // Visible at once, and left at the bottom of the z-order: it is never raised.
    setVisible(true);
}

} // namespace kvo

#include "screens/USetup.h"

namespace kvo {

tk::Form* StartGameScreen(int kind) {
    switch (kind) {
    default:
        return nullptr;
    }
}

} // namespace kvo

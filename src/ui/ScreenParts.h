// The parts that the game screens share: the background, the title area and the buttons of the top bar.
#pragma once

#include "toolkit/Control.h"
#include "toolkit/Form.h"
#include "ui/ImageButton.h"

#include <functional>

namespace kvo {

/// The screens' colour, cursor and full-screen background image; the title area (238x80 at the top left) with
/// the help cursor runs `titleClick` when clicked.
void SetUpGameScreen(tk::Form& screen, tk::Image& background, tk::Image& title, std::function<void()> titleClick);

/// A top-bar button at (left, 5), 91x75, with the hand cursor. It acts on the press of any mouse button when
/// `onPress` is true (check, new, table), otherwise on a click (back).
void SetUpTopButton(TImageButton& button, int left, std::function<void()> action, bool onPress);

} // namespace kvo

// The parts that the screens share: placing a control by its layout box, the background, the title area and the
// buttons of the top bar.
#pragma once

#include "toolkit/Control.h"
#include "toolkit/Form.h"
#include "ui/ImageButton.h"
#include "ui/Layout.h"

#include <functional>
#include <string>

namespace kvo {

/// Puts a control on its place from the screen's layout table.
void Place(tk::Control& control, const layout::Box& box);

/// The screens' colour, cursor and full-screen background image; the title area with the help cursor runs
/// `titleClick` when clicked.
void SetUpGameScreen(tk::Form& screen, tk::Image& background, tk::Image& title, std::function<void()> titleClick);

/// A top-bar button on its place with the hand cursor. It acts on the press of any mouse button when `onPress`
/// is true (check, new, table), otherwise on a click (back).
void SetUpTopButton(TImageButton& button, const layout::Box& box, std::function<void()> action, bool onPress);

/// A quiet figure of how far the game is ("3 / 10"), drawn by the screen in a small light text, right-aligned
/// in its place.
void SetUpProgress(tk::Label& label, const layout::Box& box);
/// The figure's text: `done` of `total`.
std::string ProgressText(int done, int total);

} // namespace kvo

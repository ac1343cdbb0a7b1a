// A native control placed in a row of a grid, whose height the grid's
// rows give rather than the control: the desktop theme's minimum heights,
// vertical padding and margins are taken off it and its parts, so that it
// draws its text whole in a row about one line of its font high instead of
// cutting it to its ends. Its look stays the theme's otherwise. GUI thread
// only; a control without a native widget is left as it is.
#pragma once

class wxWindow;

namespace kelo::ui {

void FitControlToRow(wxWindow& control);

}  // namespace kelo::ui

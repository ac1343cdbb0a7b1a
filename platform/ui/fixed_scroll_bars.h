// A native scrolled control (a multi-line text box) shown with the
// desktop theme's fixed scroll bars instead of the overlay ones that fade
// in over its content. The toolkit runs the fading as soon as the content
// moves, also in a box that has not been on the screen yet (a page of a
// record window not chosen, filled as the record is read), whose overlay
// bar does not exist then: each move ends in the toolkit's complaints of a
// widget that is not there. The control is grown to hold its fixed bars
// and kept at least that large. GUI thread only; a control whose widget
// scrolls nothing is left as it is.
#pragma once

class wxWindow;

namespace kelo::ui {

void UseFixedScrollBars(wxWindow& control);

}  // namespace kelo::ui

// Sizes given in HIMETRIC (hundredths of a millimetre), as controls keep
// their extents, turned into screen pixels.
#pragma once

#include <wx/gdicmn.h>

namespace kelo::app {

// A size in HIMETRIC (hundredths of a millimetre) as screen pixels at the
// given pixels per inch, x and y apart, rounded to the nearest pixel.
wxSize HimetricToPixels(const wxSize& himetric, const wxSize& pixels_per_inch);
// The same at the screen's resolution (1 pixel per inch when none can be had).
wxSize HimetricToPixels(const wxSize& himetric);

}  // namespace kelo::app

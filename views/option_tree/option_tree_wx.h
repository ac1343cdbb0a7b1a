// What the option tree's windows share with wx: colours, the system
// colours the defaults read, the three fonts (normal, bold, underlined for
// a modified value) and text shortening.
#pragma once

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>

#include <string>

#include "views/option_tree/option_colors.h"
#include "views/option_tree/option_geometry.h"

namespace kelo::views::option_tree {

enum OptionFont { kFontNormal = 0, kFontBold = 1, kFontUnderlined = 2 };

inline wxColour ToWxColour(ColorRef colour) {
  return wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}
inline ColorRef FromWxColour(const wxColour& colour) { return Rgb(colour.Red(), colour.Green(), colour.Blue()); }
inline wxRect ToWxRect(const OptionRect& rect) { return wxRect(rect.left, rect.top, rect.Width(), rect.Height()); }

ColorRef SystemColourWx(SystemColour colour);
wxColour SystemWx(SystemColour colour);
// The tree's font of that index, the normal font for an unknown one.
wxFont OptionTreeFont(int index);
// The text, cut with "..." until it fits the width; unchanged when not
// even one character fits.
wxString ShortenText(wxDC& dc, const wxString& text, int width);
wxString FromUtf8(const std::string& text);

}  // namespace kelo::views::option_tree

/*
 * Turns the tree's colour and font requests into wx objects and cuts text to a pixel width.
 * SystemColourWx goes through SystemWx, so both give one colour in two forms. OptionTreeFont asks
 * the shared font table first and falls back to the desktop's GUI font when there is no table or
 * its font is not usable.
 */
#include "views/option_tree/option_tree_wx.h"

#include <wx/settings.h>

#include "views/option_tree/option_fonts.h"

namespace kelo::views::option_tree {

wxColour SystemWx(SystemColour colour) {
  switch (colour) {
    case SystemColour::kWindow: return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    case SystemColour::kWindowText: return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    case SystemColour::kBtnFace: return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    case SystemColour::kBtnText: return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    // The selection's text colour; kActiveCaption below gives its background, so the two must stay
    // a pair.
    case SystemColour::kBtnHighlight: return wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
    case SystemColour::kBtnShadow: return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    case SystemColour::kActiveCaption: return wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    case SystemColour::kInactiveCaption: return wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVECAPTION);
    case SystemColour::kInactiveCaptionText: return wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVECAPTIONTEXT);
    case SystemColour::kGrayText: return wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  }
  return *wxBLACK;
}

ColorRef SystemColourWx(SystemColour colour) { return FromWxColour(SystemWx(colour)); }

wxFont OptionTreeFont(int index) {
  if (const COptionFonts* shared = COptionFonts::Shared()) {
    const wxFont font = shared->GetFont(index);
    if (font.IsOk()) return font;
  }
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  if (index == kFontBold) font.SetWeight(wxFONTWEIGHT_BOLD);
  if (index == kFontUnderlined) font.SetUnderlined(true);
  return font;
}

wxString ShortenText(wxDC& dc, const wxString& text, int width) {
  if (text.empty() || dc.GetTextExtent(text).x <= width) return text;
  wxArrayInt widths;
  if (!dc.GetPartialTextExtents(text, widths)) return text;
  std::size_t fit = 0;
  while (fit < widths.size() && widths[fit] <= width) ++fit;
  if (fit == 0) return text;
  wxString tried = text;
  // The test runs before the decrement, so n starts at fit and ends at 0. With fit = 5 it tries
  // five characters plus the dots, then four, down to the dots alone, which are returned even if
  // they are too wide.
  for (std::size_t n = fit + 1; n-- > 0;) {
    tried = text.Left(n) + "...";
    if (dc.GetTextExtent(tried).x <= width) break;
  }
  return tried;
}

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

}  // namespace kelo::views::option_tree

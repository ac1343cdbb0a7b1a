// COptionTreeTheme: draws the check-box and radio marks of the option
// tree in the desktop's current look. Without a theme engine the marks are
// drawn flat unless the three-dimensional look is asked for; a theme
// engine draws its own look whatever is asked.
#pragma once

#include <wx/dc.h>
#include <wx/window.h>

namespace kelo::views::option_tree {

class COptionTreeTheme {
 public:
  enum class Mark { kCheckBox, kRadio };
  struct State {
    bool checked = false;
    bool inactive = false;
    bool flat = false;
  };

  virtual ~COptionTreeTheme() = default;
  // Nothing without a window or with an empty rectangle.
  static void DrawFrame(wxWindow* window, wxDC& dc, const wxRect& rect, Mark mark, State state);
};

}  // namespace kelo::views::option_tree

/*
 * Translates a mark's state into wxRendererNative flags and lets the platform's renderer draw it,
 * as a check box for kCheckBox and as a radio button for the other mark.
 */
#include "views/option_tree/option_tree_theme.h"

#include <wx/renderer.h>

namespace kelo::views::option_tree {

void COptionTreeTheme::DrawFrame(wxWindow* window, wxDC& dc, const wxRect& rect, Mark mark, State state) {
  if (!window || rect.IsEmpty()) return;
  int flags = 0;
  if (state.checked) flags |= wxCONTROL_CHECKED;
  if (state.inactive) flags |= wxCONTROL_DISABLED;
  if (state.flat) flags |= wxCONTROL_FLAT;
  if (mark == Mark::kCheckBox) {
    wxRendererNative::Get().DrawCheckBox(window, dc, rect, flags);
  } else {
    wxRendererNative::Get().DrawRadioBitmap(window, dc, rect, flags);
  }
}

}  // namespace kelo::views::option_tree

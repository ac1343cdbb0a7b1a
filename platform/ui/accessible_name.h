// The name assistive technology (a screen reader) reads for a window whose
// text the window draws itself, so that no control of it carries the text.
// GUI thread only.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace kelo::ui {

void SetAccessibleName(wxWindow& window, const wxString& name);

}  // namespace kelo::ui

// Small helpers of the docked windows and dialogs.
#pragma once

#include <wx/colour.h>

#include "platform/base/wintypes.h"

class wxWindow;

namespace kelo::dialogs {

// True when the window or one inside it has the keyboard focus.
bool FocusIsInside(const wxWindow* window);

// A colour of the profile (0x00BBGGRR) as the toolkit takes it.
inline wxColour ToWxColour(DWORD colour) {
  return wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

}  // namespace kelo::dialogs

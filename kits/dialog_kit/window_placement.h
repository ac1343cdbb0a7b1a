// The placement of resizable dialogs and sheets in the profile: value
// "WindowPlacement" of the window's section, as "%d,%d,%d,%d,%d,%d" (left,
// top, right, bottom, show command, placement flags). Only the rectangle is
// kept and restored: the show command written is 1 (normal), the flags 0.
// A rectangle saved on a larger or a second screen, or beyond the edge,
// comes back on the screen.
#pragma once

#include <optional>

#include <wx/gdicmn.h>

#include "platform/atl/cstring.h"

class wxTopLevelWindow;

namespace kelo::dialogs {

class IProfile;

inline constexpr char kPlacementValue[] = "WindowPlacement";
inline constexpr char kDialogsSection[] = "Dialogs";

// The text form of a rectangle, and back; none for a text that is not six
// numbers.
CString FormatPlacement(const wxRect& rect);
std::optional<wxRect> ParsePlacement(const CString& text);
// The rectangle moved into the area, and first shrunk to it where it is
// larger.
wxRect FitIntoArea(const wxRect& rect, const wxRect& area);

// Saves and restores one window's rectangle under a profile section; an
// empty section (or no profile) keeps nothing.
class CWindowPlacement {
 public:
  CWindowPlacement(IProfile* profile, const CString& section) : profile_(profile), section_(section) {}

  bool IsEnabled() const { return profile_ != nullptr && !section_.IsEmpty(); }
  // Moves and sizes the window to the stored rectangle; false when none is
  // stored or it does not parse.
  bool Restore(wxTopLevelWindow* window) const;
  void Save(const wxTopLevelWindow* window) const;

 private:
  IProfile* profile_;
  CString section_;
};

}  // namespace kelo::dialogs

/*
 * Answers colour and font questions from the toolkit's current settings, asked again on each call,
 * so nothing here goes stale when the desktop's theme changes.
 */
#include "views/calendar/window/calendar_system.h"

#include <wx/font.h>
#include <wx/settings.h>

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

Argb CCalendarSystemWx::GetSystemColor(int32_t index) const {
  if (index < 0 || index >= wxSYS_COLOUR_MAX) return CCalendarColor::kOpaqueBlack;
  const wxColour colour = wxSystemSettings::GetColour(static_cast<wxSystemColour>(index));
  if (!colour.IsOk()) return CCalendarColor::kOpaqueBlack;
  // The opaque black base supplies the alpha: red 0x10, green 0x20 and blue 0x30 pack to
  // 0xFF102030.
  return CCalendarColor::kOpaqueBlack | (static_cast<Argb>(colour.Red()) << 16) |
         (static_cast<Argb>(colour.Green()) << 8) | colour.Blue();
}

CManagedObjectPtr<CCalendarFont> CCalendarSystemWx::GetWindowFont() const {
  const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  return MakeManaged<CCalendarFont>(font.GetFaceName().utf8_string(), font.GetPointSize(),
                                    font.GetWeight() >= wxFONTWEIGHT_BOLD);
}

}  // namespace kelo::calendar

// CCalendarSystem: where the calendar's windows take the desktop's colours
// and font. The program uses the toolkit's settings; tests hand a fixed
// system in, so that pictures do not follow the desktop's theme.
#pragma once

#include <cstdint>

#include "platform/corelib/system/managed_object.h"
#include "views/calendar/model/color.h"
#include "views/calendar/model/graphics.h"

namespace kelo::calendar {

class CCalendarSystem {
 public:
  virtual ~CCalendarSystem() = default;
  // Opaque colours of the desktop's scheme by the platform's colour index
  // (0 scroll bar ... 30 menu bar); opaque black for an unknown index.
  virtual Argb GetSystemColor(int32_t index) const = 0;
  // The font windows show their text in.
  virtual kelo::corelib::CManagedObjectPtr<CCalendarFont> GetWindowFont() const = 0;
};

class CCalendarSystemWx : public CCalendarSystem {
 public:
  Argb GetSystemColor(int32_t index) const override;
  kelo::corelib::CManagedObjectPtr<CCalendarFont> GetWindowFont() const override;
};

}  // namespace kelo::calendar

// CCalendarContainer: the face of the window that shows the calendar. The
// window passes its mouse input and paints to the calendar; the calendar
// asks it for its client area, focus, font and a surface to measure on,
// and tells it what to repaint.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "views/calendar/model/color.h"
#include "views/calendar/model/geometry.h"
#include "views/calendar/model/graphics.h"

namespace kelo::calendar {

class CCalendarContainer {
 public:
  virtual ~CCalendarContainer() = default;

  // None while the window has no size.
  virtual kelo::corelib::CManagedObjectPtr<CCalendarRectangle> GetClientRectangle() const = 0;
  virtual bool HasFocus() const = 0;
  virtual void SetFocus() = 0;
  // Repaints `area`, or the whole window when it is none.
  virtual void Invalidate(const CCalendarRectangle* area) = 0;
  // Opaque colours of the desktop's scheme by index; opaque black for an
  // unknown one.
  virtual Argb GetSystemColor(int32_t index) const = 0;
  virtual kelo::corelib::CManagedObjectPtr<CCalendarFont> GetFont() const = 0;
  // A new surface to measure text on; none when there is no display.
  virtual kelo::corelib::CManagedObjectPtr<CCalendarGraphics> CreateMeasuringSurface() const = 0;
};

}  // namespace kelo::calendar

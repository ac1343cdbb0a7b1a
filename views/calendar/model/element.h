// CCalendarElementSelectable: what the user can select in the calendar:
// days, day tops, time-scale units and items. Elements compare and key by
// their date; the calendar that owns them outlives them.
#pragma once

#include <cstdint>

#include "platform/corelib/system/managed_object.h"
#include "views/calendar/model/date_time.h"
#include "views/calendar/model/geometry.h"

namespace kelo::calendar {

class CCalendar;

enum class ElementType : int32_t { kDay = 1, kDayTop = 2, kTimeScaleUnit = 3, kItem = 4 };

class CCalendarElementSelectable : public kelo::corelib::CManagedObject {
 public:
  explicit CCalendarElementSelectable(CCalendar* owner) : owner_(owner) {}

  CCalendar* GetOwner() const { return owner_; }
  virtual kelo::corelib::CManagedObjectPtr<CCalendarDateTime> GetDate() const { return date_; }
  const kelo::corelib::CManagedObjectPtr<CCalendarRectangle>& GetBounds() const { return bounds_; }
  void SetBounds(kelo::corelib::CManagedObjectPtr<CCalendarRectangle> bounds) { bounds_ = std::move(bounds); }
  // The date's value; 0 without a date. Record items key by their identity.
  virtual double GetKey() const;
  bool IsSameKey(const CCalendarElementSelectable* other) const {
    return other != nullptr && GetKey() == other->GetKey();
  }
  virtual ElementType GetElementType() const = 0;

  // 1 when other is none, -1 when this has no date, else the order of the
  // dates (a missing other date counts as earlier).
  int32_t Compare(const CCalendarElementSelectable* other) const;
  bool IsEqual(const CCalendarElementSelectable* other) const { return Compare(other) == 0; }
  bool IsSelected() const { return selected_; }
  void SetSelected(bool selected) { selected_ = selected; }

 protected:
  void SetOwner(CCalendar* owner) { owner_ = owner; }

 private:
  CCalendar* owner_;
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> date_ = kelo::corelib::MakeManaged<CCalendarDateTime>();
  kelo::corelib::CManagedObjectPtr<CCalendarRectangle> bounds_ = kelo::corelib::MakeManaged<CCalendarRectangle>();
  bool selected_ = false;
};

}  // namespace kelo::calendar

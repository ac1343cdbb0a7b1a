#include "views/calendar/model/element.h"

namespace kelo::calendar {

double CCalendarElementSelectable::GetKey() const {
  const auto date = GetDate();
  return date ? date->GetValue() : 0.0;
}

int32_t CCalendarElementSelectable::Compare(const CCalendarElementSelectable* other) const {
  if (other == nullptr) return 1;
  const auto date = GetDate();
  if (!date) return -1;
  return date->Compare(other->GetDate());
}

}  // namespace kelo::calendar

/*
 * Works out the caption strip of a week row and the text written in it, from the row's bounds, the
 * renderer's measures and the calendar's locale.
 */
#include "views/calendar/model/week.h"

#include "views/calendar/model/calendar.h"
#include "views/calendar/model/date_format.h"
#include "views/calendar/model/renderer.h"

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CManagedObjectPtr<CCalendarRectangle> CCalendarWeek::GetHeaderBounds() const {
  // Null without a calendar, renderer or bounds, so callers must check before drawing.
  if (calendar_ == nullptr || !calendar_->GetRenderer() || !bounds_) return nullptr;
  CCalendarRenderer& renderer = *calendar_->GetRenderer();
  const int32_t header = renderer.GetHeaderHeight();
  return MakeManaged<CCalendarRectangle>(bounds_->GetX(), bounds_->GetY() + header,
                                         renderer.GetWeekCaptionWidth(),
                                         bounds_->GetHeight() - header);
}

std::string CCalendarWeek::GetCaption() const { return Caption(kWeekLastDayFormat); }

std::string CCalendarWeek::GetShortCaption() const { return Caption(kWeekLastDayShortFormat); }

std::string CCalendarWeek::Caption(uint32_t last_day_format) const {
  if (calendar_ == nullptr || !first_date_) return {};
  const oleaut::LocaleInfo& locale = calendar_->GetLocale();
  // AddDays changes the date in place; without the copy the week itself would move.
  auto last = first_date_->Clone();
  last->AddDays(6);
  const bool same_month = first_date_->GetMonth() == last->GetMonth();
  // The first day names its month only when the week spans two: "3 - 9 Mar", but "28 Feb - 6 Mar".
  const uint32_t first_format = same_month ? kWeekFirstDayFormat : last_day_format;
  return first_date_->Format(first_format, locale) + " - " + last->Format(last_day_format, locale);
}

}  // namespace kelo::calendar

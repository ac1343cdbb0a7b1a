// CCalendarMonth: one month of the month navigator with its 42 displayed
// days (six weeks from the first day of week on or before the 1st) and the
// seven day names of its header row; CCalendarMonthDay: one of those days.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "platform/oleaut/locale.h"
#include "views/calendar/model/date_time.h"
#include "views/calendar/model/geometry.h"

namespace kelo::calendar {

class CCalendarMonth;

// What a month takes from the navigator that shows it. The dates are
// those of the navigator and may be missing; the locale must outlive the
// months.
struct MonthViewShape {
  const oleaut::LocaleInfo* locale = nullptr;
  int32_t first_day_of_week = 0;
  // Day names longer than this are cut to their first code points.
  std::size_t day_name_length = 2;
  int32_t cell_width = 0;
  int32_t cell_height = 0;
  int32_t month_width = 0;
  bool shows_day_names = true;
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> first_month;  // a date in the first month shown
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> last_date;    // the day after the last month shown
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> selection_start;
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> selection_end;
};

class CCalendarMonthDay : public kelo::corelib::CManagedObject {
 public:
  // The month must outlive its days (it holds them).
  CCalendarMonthDay(const CCalendarMonth* month, kelo::corelib::CManagedObjectPtr<CCalendarDateTime> date);

  const kelo::corelib::CManagedObjectPtr<CCalendarDateTime>& GetDate() const { return date_; }
  const kelo::corelib::CManagedObjectPtr<CCalendarRectangle>& GetBounds() const { return bounds_; }
  void SetBounds(kelo::corelib::CManagedObjectPtr<CCalendarRectangle> bounds) { bounds_ = std::move(bounds); }
  bool IsOtherMonth() const;
  // Days of the neighbouring months show before the first month and after
  // the last one, never between two shown months.
  bool IsVisible() const;
  bool IsSelected() const;

 private:
  const CCalendarMonth* month_;
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> date_;
  kelo::corelib::CManagedObjectPtr<CCalendarRectangle> bounds_ = kelo::corelib::MakeManaged<CCalendarRectangle>();
};

class CCalendarMonth : public kelo::corelib::CManagedObject {
 public:
  static constexpr int kDisplayedDays = 42;

  // Keeps `date` (set to the 1st of its month). The shape must outlive the
  // month.
  CCalendarMonth(const MonthViewShape* view, kelo::corelib::CManagedObjectPtr<CCalendarDateTime> date);

  // Places the title, the day-name row and the six rows of days below.
  void SetLocation(kelo::corelib::CManagedObjectPtr<CCalendarPoint> location);
  const kelo::corelib::CManagedObjectPtr<CCalendarPoint>& GetLocation() const { return location_; }
  const kelo::corelib::CManagedObjectPtr<CCalendarRectangle>& GetTitleBounds() const { return title_bounds_; }
  const kelo::corelib::CManagedObjectPtr<CCalendarDateTime>& GetDate() const { return date_; }
  const std::vector<kelo::corelib::CManagedObjectPtr<CCalendarRectangle>>& GetDayNameBoxes() const {
    return day_name_boxes_;
  }
  const std::vector<kelo::corelib::CManagedObjectPtr<CCalendarMonthDay>>& GetDays() const { return days_; }
  const std::vector<std::string>& GetDayNames() const { return day_names_; }
  const MonthViewShape* GetView() const { return view_; }

 private:
  void MakeDays();

  const MonthViewShape* view_;
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> date_;
  kelo::corelib::CManagedObjectPtr<CCalendarPoint> location_ = kelo::corelib::MakeManaged<CCalendarPoint>();
  kelo::corelib::CManagedObjectPtr<CCalendarRectangle> title_bounds_;
  std::vector<kelo::corelib::CManagedObjectPtr<CCalendarRectangle>> day_name_boxes_;
  std::vector<kelo::corelib::CManagedObjectPtr<CCalendarMonthDay>> days_;
  std::vector<std::string> day_names_;
};

}  // namespace kelo::calendar

/*
 * Builds the days of one month, places them in a grid of cells and answers whether a day belongs
 * to the month, shows and is selected. The constructor moves the date to the 1st and makes the
 * days with their names; SetLocation later gives them rectangles. The days reach the shared view
 * through their month.
 */
#include "views/calendar/model/month.h"

#include "platform/text/code_page.h"
#include "views/calendar/model/date_format.h"

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CCalendarMonthDay::CCalendarMonthDay(const CCalendarMonth* month,
                                     CManagedObjectPtr<CCalendarDateTime> date)
    : month_(month), date_(std::move(date)) {}

bool CCalendarMonthDay::IsOtherMonth() const {
  if (month_ == nullptr || !month_->GetDate() || !date_) return true;
  return month_->GetDate()->GetMonth() != date_->GetMonth();
}

bool CCalendarMonthDay::IsVisible() const {
  const MonthViewShape* view = month_ != nullptr ? month_->GetView() : nullptr;
  if (view == nullptr || !date_) return false;
  // A neighbouring day strictly between the two dates is hidden, because the adjoining month shows
  // it as its own.
  const int32_t after_first = date_->Compare(view->first_month);
  const int32_t before_last = date_->Compare(view->last_date);
  return !(IsOtherMonth() && after_first > 0 && before_last < 0);
}

bool CCalendarMonthDay::IsSelected() const {
  const MonthViewShape* view = month_ != nullptr ? month_->GetView() : nullptr;
  if (view == nullptr || !date_) return false;
  return !(date_->Compare(view->selection_start) < 0 || date_->Compare(view->selection_end) > 0);
}

CCalendarMonth::CCalendarMonth(const MonthViewShape* view, CManagedObjectPtr<CCalendarDateTime> date)
    : view_(view), date_(std::move(date)) {
  // MakeDays counts back from the weekday of this date, so the 1st must be set before.
  if (date_ && date_->GetDay() != 1) date_->SetDay(1);
  if (date_ && view_ != nullptr) MakeDays();
}

void CCalendarMonth::MakeDays() {
  auto running = date_->Clone();
  running->AddDays(view_->first_day_of_week - date_->GetDayOfWeek());
  // With first day 1 and the 1st on weekday 3 the step is -2; on weekday 0 it is +1, which would
  // start after the 1st, so a week is taken off to give -6.
  if (view_->first_day_of_week > date_->GetDayOfWeek()) running->AddDays(-7);
  for (int i = 0; i < kDisplayedDays; ++i) {
    // The running date moves on, so every day needs its own clone.
    days_.push_back(MakeManaged<CCalendarMonthDay>(this, running->Clone()));
    if (i < 7 && view_->locale != nullptr) {
      const std::u16string name = running->FormatText(kDayNameShortFormat, *view_->locale);
      day_names_.push_back(text::FromUtf16(FirstCodePoints(name, view_->day_name_length)));
    }
    running->AddDays(1);
  }
}

void CCalendarMonth::SetLocation(CManagedObjectPtr<CCalendarPoint> location) {
  if (!location) return;
  location_ = std::move(location);
  if (view_ == nullptr) return;
  const int32_t x = location_->GetX();
  const int32_t y = location_->GetY();
  const int32_t cw = view_->cell_width;
  const int32_t ch = view_->cell_height;
  title_bounds_ = MakeManaged<CCalendarRectangle>(x, y, view_->month_width, ch);
  day_name_boxes_.clear();
  if (view_->shows_day_names) {
    for (int k = 0; k < 7; ++k) {
      day_name_boxes_.push_back(MakeManaged<CCalendarRectangle>(x + k * cw, y + ch, cw, ch));
    }
  }
  for (std::size_t i = 0; i < days_.size(); ++i) {
    const auto column = static_cast<int32_t>(i % 7);
    const auto row = static_cast<int32_t>(i / 7);
    // Rows 0 and 1 stay reserved for title and names, even when names are off: day 9 lands in
    // column 2, three cell heights down.
    days_[i]->SetBounds(MakeManaged<CCalendarRectangle>(x + column * cw, y + (2 + row) * ch, cw, ch));
  }
}

}  // namespace kelo::calendar

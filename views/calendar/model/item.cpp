/*
 * Keeps an item's dates together with its place in the layout: the units and day tops that list it
 * and the rectangles it is drawn in. Setting a date takes the item out of the layout, so it has to
 * be placed again. A layout pass calls ResetBounds, then AddBounds for the pieces in order, then
 * FinalizeBounds once. The range tests compare the dates with the owner's first and last day, and
 * the first and last day and the edge texts build on them.
 */
#include "views/calendar/model/item.h"

#include "views/calendar/model/calendar.h"
#include "views/calendar/model/renderer.h"

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// 23 * 3600 + 59 * 60 + 59: added to a midnight it gives 23:59:59 of the same day.
constexpr int32_t kLastSecondOfDay = 86399;

bool IsMidnight(const CCalendarDateTime& date) {
  return date.GetHour() == 0 && date.GetMinute() == 0 && date.GetSecond() == 0;
}

bool IsLastSecond(const CCalendarDateTime& date) {
  return date.GetHour() == 23 && date.GetMinute() == 59 && date.GetSecond() == 59;
}

}  // namespace

CCalendarItem::CCalendarItem(CCalendar* owner) : CCalendarElementSelectable(owner) { Init(); }

CCalendarItem::CCalendarItem(CCalendar* owner, CManagedObjectPtr<CCalendarDateTime> begin,
                             CManagedObjectPtr<CCalendarDateTime> end, std::string caption)
    : CCalendarElementSelectable(owner),
      begin_(std::move(begin)),
      end_(std::move(end)),
      caption_(std::move(caption)) {
  Init();
}

// Units and day tops list the item without a count: it leaves them first.
CCalendarItem::~CCalendarItem() { LeaveLayout(); }

// Both constructors need this: AddTimeScaleUnit and AddDayTop use the lists without a null test.
void CCalendarItem::Init() {
  exact_top_ = 0;
  exact_bottom_ = 0;
  duration_ = CCalendarDateTimeSpan::Make(0, 0, 0, 0);
  units_ = MakeManaged<CCalendarCollectionTimeScaleUnits>();
  day_tops_ = MakeManaged<CCalendarCollectionDayTops>();
}

void CCalendarItem::SetBegin(CManagedObjectPtr<CCalendarDateTime> begin) {
  begin_ = std::move(begin);
  // A zero duration makes GetDuration work it out again from the new dates.
  duration_ = CCalendarDateTimeSpan::Make(0, 0, 0, 0);
  // Stays last: if the layout held the last count, the item is gone when Detach returns.
  Detach();
}

void CCalendarItem::SetEnd(CManagedObjectPtr<CCalendarDateTime> end) {
  end_ = std::move(end);
  duration_ = CCalendarDateTimeSpan::Make(0, 0, 0, 0);
  Detach();
}

CManagedObjectPtr<CCalendarDateTimeSpan> CCalendarItem::GetDuration() const {
  // Zero minutes stands for not yet known, so an item shorter than a minute is subtracted anew on
  // each call. Without an end the zero span is returned.
  if ((!duration_ || duration_->GetTotalMinutes() == 0) && end_) duration_ = end_->Subtract(begin_);
  return duration_;
}

// A day may hold the last count on the item.
void CCalendarItem::Detach() {
  // Keeps the lists alive while LeaveLayout walks them. The destructor calls LeaveLayout directly
  // and takes no count on an item already being destroyed.
  const CManagedObjectPtr<CCalendarItem> keep_alive(this);
  LeaveLayout();
}

// Both directions are undone: the units and day tops forget the item before it forgets them.
void CCalendarItem::LeaveLayout() {
  if (units_) {
    for (const auto& unit : *units_) unit->DropItem(this);
    units_->Clear();
  }
  if (day_tops_) {
    for (const auto& day_top : *day_tops_) day_top->GetItems().RemoveObject(this);
    day_tops_->Clear();
  }
}

void CCalendarItem::AddTimeScaleUnit(CManagedObjectPtr<CCalendarTimeScaleUnit> unit) {
  if (unit && !units_->Contains(unit)) units_->Add(std::move(unit));
}

void CCalendarItem::AddDayTop(CManagedObjectPtr<CCalendarDayTop> day_top) {
  if (day_top && day_tops_->IndexOf(day_top) < 0) day_tops_->Add(std::move(day_top));
}

void CCalendarItem::ResetBounds() {
  SetBounds(MakeManaged<CCalendarRectangle>());
  extra_bounds_ = MakeManaged<CCalendarCollectionRectangles>();
  exact_top_ = 0;
  exact_bottom_ = 0;
}

void CCalendarItem::AddBounds(CManagedObjectPtr<CCalendarRectangle> rectangle) {
  if (!rectangle) return;
  // The first piece becomes the item's own bounds and later ones go to the extra list, so of three
  // pieces the extras hold the second and third.
  if (GetBounds() && !GetBounds()->IsEmpty()) {
    // Extends a copy and swaps it in, so a holder of the earlier list does not see it change.
    auto extended = MakeManaged<CCalendarCollectionRectangles>(*extra_bounds_);
    extended->Add(std::move(rectangle));
    extra_bounds_ = std::move(extended);
  } else {
    SetBounds(std::move(rectangle));
  }
}

// An item without a place still adds its empty rectangle, so callers have to skip it as HitTest
// does.
CManagedObjectPtr<CCalendarCollectionRectangles> CCalendarItem::GetAllBounds() const {
  auto all = MakeManaged<CCalendarCollectionRectangles>(*extra_bounds_);
  all->Add(GetBounds());
  all->SortByTop();
  return all;
}

// An item left without a piece stays without one.
void CCalendarItem::FinalizeBounds(int32_t inset) {
  if (!GetBounds() || GetBounds()->IsEmpty()) return;
  // Moves the left edge in and keeps the right one: x 100, width 50 and inset 4 give x 104, width
  // 46. A start cut off by the range stays flush. A second call would inset again.
  if (!StartsBeforeRange()) {
    const auto& first = GetBounds();
    SetBounds(MakeManaged<CCalendarRectangle>(first->GetX() + inset, first->GetY(),
                                              first->GetWidth() - inset, first->GetHeight()));
  }
  if (EndsAfterRange()) return;
  // A single piece has both edges, so the example above ends at width 42. Otherwise the right edge
  // belongs to the piece added last, which is why the order of AddBounds calls matters.
  if (extra_bounds_->IsEmpty()) {
    const auto& only = GetBounds();
    SetBounds(MakeManaged<CCalendarRectangle>(only->GetX(), only->GetY(),
                                              only->GetWidth() - inset, only->GetHeight()));
  } else {
    const auto last = extra_bounds_->GetAt(extra_bounds_->GetCount() - 1);
    last->SetWidth(last->GetWidth() - inset);
  }
}

bool CCalendarItem::HasDays() const {
  return GetOwner() != nullptr && GetOwner()->GetDays() && !GetOwner()->GetDays()->IsEmpty();
}

bool CCalendarItem::IsVisible() const {
  if (!HasDays() || !begin_ || !end_) return false;
  const auto& days = *GetOwner()->GetDays();
  // AddSeconds changes the date in place, so it works on a clone and leaves the day's own date
  // alone.
  auto range_end = days.GetAt(days.GetCount() - 1)->GetDate()->Clone();
  range_end->AddSeconds(kLastSecondOfDay);
  // Both tests are strict: an item that ends exactly at the first day's date is not visible.
  return begin_->Compare(range_end) < 0 && days.GetAt(0)->GetDate()->Compare(end_) < 0;
}

bool CCalendarItem::StartsBeforeRange() const {
  if (!HasDays() || !begin_) return false;
  return begin_->Compare(GetOwner()->GetDays()->GetAt(0)->GetDate()) < 0;
}

bool CCalendarItem::EndsAfterRange() const {
  if (!HasDays() || !end_) return false;
  const auto& days = *GetOwner()->GetDays();
  auto range_end = days.GetAt(days.GetCount() - 1)->GetDate()->Clone();
  range_end->AddSeconds(kLastSecondOfDay);
  // With the last day dated at midnight, an end at 23:59:59 is still inside and one at the
  // following midnight is after the range.
  return end_->Compare(range_end) > 0;
}

// True when the item reaches the end of its first day, whatever its start: 10:00 to 23:59:59
// counts, because one second more falls on the next day, while 10:00 to 23:59:58 does not.
bool CCalendarItem::IsAllDay() const {
  if (!begin_ || !end_ || !begin_->IsValid() || !end_->IsValid()) return false;
  auto after_end = end_->Clone();
  after_end->AddSeconds(1);
  return !begin_->IsSameDay(*after_end);
}

CManagedObjectPtr<CCalendarDay> CCalendarItem::GetFirstDay() const {
  if (!IsVisible()) return nullptr;
  // A start before the range has no day of its own here, so the first day shown stands in for it.
  if (StartsBeforeRange()) return GetOwner()->GetDays()->GetAt(0);
  return GetOwner()->FindDay(begin_);
}

CManagedObjectPtr<CCalendarDay> CCalendarItem::GetLastDay() const {
  if (!IsVisible()) return nullptr;
  const auto& days = *GetOwner()->GetDays();
  if (EndsAfterRange()) return days.GetAt(days.GetCount() - 1);
  return GetOwner()->FindDay(end_);
}

// A cut-off start asks for its time in every mode. EdgeText still leaves out a midnight, so such
// an item shows just its date.
bool CCalendarItem::ShowsStartTime() const {
  if (StartsBeforeRange()) return true;
  const bool month_grid = GetOwner() != nullptr && GetOwner()->GetMode() == CCalendar::kMonthGrid;
  if (IsAllDay() || month_grid) return begin_ && !IsMidnight(*begin_);
  return false;
}

// In the month grid an item within one day shows no end time: 9:00 to 10:00 shows 9:00 alone.
bool CCalendarItem::ShowsEndTime() const {
  const bool month_grid = GetOwner() != nullptr && GetOwner()->GetMode() == CCalendar::kMonthGrid;
  const bool different_days = begin_ && end_ && !begin_->IsSameDay(*end_);
  if (EndsAfterRange()) return !month_grid || different_days;
  if (IsAllDay() || month_grid) {
    return end_ && !IsLastSecond(*end_) && (!month_grid || different_days);
  }
  return false;
}

// The edge is the time of day that goes without saying: 0 for a start, 86399 for an end. A start
// before the range at 14:30 is 52200 seconds, so it gives date, space and time; at 0 it gives the
// date alone.
std::string CCalendarItem::EdgeText(const CCalendarDateTime* date, bool beyond_range,
                                    bool shows_time, int32_t edge_seconds) const {
  if (date == nullptr || GetOwner() == nullptr) return {};
  const CCalendar& calendar = *GetOwner();
  std::string text;
  if (beyond_range) text = date->Format(calendar.GetDateFormat(), calendar.GetLocale());
  const int32_t seconds = date->GetHour() * 3600 + date->GetMinute() * 60 + date->GetSecond();
  if (shows_time && seconds != edge_seconds) {
    if (!text.empty()) text += " ";
    text += date->Format(calendar.GetTimeFormat(), calendar.GetLocale());
  }
  return text;
}

std::string CCalendarItem::GetStartText() const {
  return EdgeText(begin_, StartsBeforeRange(), ShowsStartTime(), 0);
}

std::string CCalendarItem::GetEndText() const {
  return EdgeText(end_, EndsAfterRange(), ShowsEndTime(), kLastSecondOfDay);
}

// Compares times of day alone, not dates, as rectangles with one unit per minute. The shared x and
// width make the vertical extent decide.
bool CCalendarItem::Overlaps(const CCalendarDateTimeSpan& from,
                             const CCalendarDateTimeSpan& to) const {
  if (!begin_ || !end_) return false;
  const CCalendarRectangle own(0, begin_->GetTimeOfDay()->GetTotalMinutes(), 5,
                               end_->GetTimeOfDay()->GetTotalMinutes() -
                                   begin_->GetTimeOfDay()->GetTotalMinutes());
  const int32_t other_top = from.GetTotalMinutes();
  // Touching edges intersect, hence the minute less: 8:30 to 9:00 becomes 510 to 539 and misses an
  // item that begins at 540.
  const CCalendarRectangle other(0, other_top, 5, to.GetTotalMinutes() - 1 - other_top);
  return own.IntersectsWith(&other);
}

void CCalendarCollectionItems::Clear() {
  CCalendarVector<CCalendarItem>::Clear();
  if (calendar_ == nullptr) return;
  // The layout runs after the list is emptied, so it no longer places the old items, and before
  // the container is invalidated.
  if (calendar_->GetRenderer()) calendar_->GetRenderer()->LayoutItems();
  calendar_->GetContainer().Invalidate(nullptr);
}

// Only drawn pieces are hit: an item without a place keeps an empty
// rectangle at the origin.
CManagedObjectPtr<CCalendarItem> CCalendarCollectionItems::HitTest(const CCalendarPoint& point) const {
  for (const auto& item : *this) {
    const auto pieces = item->GetAllBounds();
    for (const auto& piece : *pieces) {
      // The size tests are needed because Contains includes the edges: an empty rectangle at the
      // origin would otherwise be hit at (0, 0). Where items overlap, the earlier one in the list
      // wins.
      if (piece && piece->GetWidth() > 0 && piece->GetHeight() > 0 && piece->Contains(&point)) {
        return item;
      }
    }
  }
  return nullptr;
}

// Matches by address and removes each entry for the item; unlike Clear it starts no layout or
// repaint.
void CCalendarCollectionItems::RemoveObject(const CCalendarItem* item) {
  std::erase_if(Elements(), [item](const auto& held) { return held.Get() == item; });
}

}  // namespace kelo::calendar

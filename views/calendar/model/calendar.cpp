/*
 * Holds the calendar's state: the date range, the days and weeks built from it, the items, the
 * selection and the vertical scroll position. A change of range clears the items, rebuilds the
 * days, lets the data engine load, then has the renderer lay out and the container repaint, in
 * that order. Mouse input is hit-tested against items and day elements and becomes a selection or
 * a call to the event handler, while the wheel moves the range, zooms or scrolls. Initialize comes
 * first, then a renderer, then a range; engine, handler and renderer may each be absent.
 */
#include "views/calendar/model/calendar.h"

#include <algorithm>
#include <cstdlib>

#include "views/calendar/model/renderer.h"

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CCalendar::CCalendar(CCalendarContainer& container, const oleaut::LocaleInfo& locale)
    : container_(container), locale_(locale) {}

CCalendar::~CCalendar() = default;

bool CCalendar::Initialize() {
  items_ = MakeManaged<CCalendarCollectionItems>(this);
  time_scale_ = kDefaultTimeScale;
  auto ranges = MakeManaged<CCalendarCollectionRanges>();
  // Work time runs from 8:00 to 17:00 on days 1 to 5; the other days get no range.
  for (int32_t day = 1; day <= 5; ++day) {
    ranges->Add(MakeManaged<CCalendarRange>(day, CCalendarDateTimeSpan::Make(0, 8, 0, 0),
                                            CCalendarDateTimeSpan::Make(0, 17, 0, 0)));
  }
  SetWorkRanges(std::move(ranges));
  return true;
}

void CCalendar::SetRenderer(CManagedObjectPtr<CCalendarRenderer> renderer) {
  renderer_ = std::move(renderer);
  // Called only once the member is set. Null detaches the renderer, which its owner does before
  // the calendar goes, as the renderer points back without a count.
  if (renderer_) renderer_->OnAttach();
}

void CCalendar::SetStartDate(const CCalendarDateTime* date) {
  if (date == nullptr) return;
  // A copy, so that setting the time does not alter the caller's date.
  start_date_ = date->Clone();
  start_date_->SetTime(0, 0, 0);
  AfterRangeChange();
}

void CCalendar::SetEndDate(const CCalendarDateTime* date) {
  if (date == nullptr) return;
  end_date_ = date->Clone();
  end_date_->SetTime(23, 59, 59);
  AfterRangeChange();
}

// Stores the start without a refresh and leaves that to SetEndDate, so a change of both ends
// causes one load, not two. A null start keeps the present one.
void CCalendar::SetRange(const CCalendarDateTime* start, const CCalendarDateTime* end) {
  if (start != nullptr) {
    start_date_ = start->Clone();
    start_date_->SetTime(0, 0, 0);
  }
  SetEndDate(end);
}

void CCalendar::AfterRangeChange() {
  // Items belong to the range they were loaded for; without this a reload would show them twice.
  if (items_) items_->Clear();
  if (renderer_) renderer_->SetDayTopHeight(renderer_->GetDayTopBaseHeight());
  // The days must stand before the engine is called, since it is handed this calendar and may look
  // at them.
  BuildDays();
  if (data_engine_) {
    const auto args =
        MakeManaged<CCalendarEventArgsLoad>(this, start_date_->Clone(), end_date_->Clone());
    data_engine_->OnLoad(*this, *args);
  }
  // Laid out after the load, so that the items just added get their places.
  if (renderer_) renderer_->Layout(true);
  container_.Invalidate(nullptr);
}

void CCalendar::BuildDays() {
  auto end_of_last_day = end_date_->Clone();
  end_of_last_day->SetTime(23, 59, 59);
  const auto span = end_of_last_day->Subtract(start_date_);
  if (!start_date_->IsValid() || !end_of_last_day->IsValid() || !span) return;
  // From 00:00:00 on the 11th to 23:59:59 on the 13th is one second short of three days; the added
  // minute carries it over, so the whole days come to 3.
  span->AddMinutes(1);
  int32_t day_count = span->GetTotalDays();
  // A range that is reversed or too long leaves the days, weeks and mode as they were.
  if (day_count < 1 || day_count > kMaximumDays) return;
  int32_t offset = 0;
  if (day_count > kDayColumnLimit) {
    mode_ = kMonthGrid;
    // Days needed before the start to reach the first day of the week. Start weekday 3 with first
    // weekday 1 gives 2; a range of 20 days then becomes 22 and is filled up to 28, four full
    // weeks.
    offset = (start_date_->GetDayOfWeek() - first_day_of_week_ + 7) % 7;
    day_count += offset;
    while (day_count % 7 != 0) ++day_count;
  } else {
    mode_ = kDayColumns;
  }
  days_ = MakeManaged<CCalendarCollectionDays>();
  for (int32_t i = 0; i < day_count; ++i) {
    auto date = start_date_->Clone();
    // The first offset days fall before the start date: with offset 2, index 0 is two days earlier
    // and index 2 is the start itself.
    date->AddDays(i - offset);
    days_->Add(MakeManaged<CCalendarDay>(this, std::move(date), i));
  }
  weeks_ = MakeManaged<CCalendarCollectionWeeks>();
  if (mode_ == kMonthGrid) {
    for (const auto& day : *days_) {
      if (day->GetDate()->GetDayOfWeek() == first_day_of_week_) {
        weeks_->Add(MakeManaged<CCalendarWeek>(this, day->GetDate()->Clone()));
      }
    }
  }
  // New days know nothing of the work ranges, which were set earlier, so they are applied again
  // after every rebuild.
  days_->UpdateWorkTime();
}

void CCalendar::SetTimeScale(int32_t minutes) {
  time_scale_ = minutes;
  if (days_) {
    // Only the units within each day depend on the scale, so the days stay and the engine is not
    // asked again.
    for (const auto& day : *days_) day->BuildTimeScale();
  }
  Relayout();
}

void CCalendar::SetWorkRanges(CManagedObjectPtr<CCalendarCollectionRanges> ranges) {
  work_ranges_ = std::move(ranges);
  // Before the first range there are no days; BuildDays applies the ranges then.
  if (days_) days_->UpdateWorkTime();
}

void CCalendar::SetScrollPosition(int32_t units) {
  scroll_position_ = units;
  Relayout();
}

void CCalendar::Relayout() {
  if (renderer_) renderer_->Layout(true);
  container_.Invalidate(nullptr);
}

// Also finds the filling days of a month grid, as they are in the same collection. Null for an
// absent or invalid date, or one outside the days shown.
CManagedObjectPtr<CCalendarDay> CCalendar::FindDay(const CCalendarDateTime* date) const {
  if (date == nullptr || !date->IsValid() || !days_ || days_->IsEmpty()) return nullptr;
  // Days follow each other from the first: try the day the distance names.
  const int64_t offset = date->GetDayNumber() - days_->GetAt(0)->GetDate()->GetDayNumber();
  if (offset >= 0 && offset < days_->GetCount()) {
    auto day = days_->GetAt(static_cast<int32_t>(offset));
    // The index is a guess from the day numbers, so the date is compared before it is trusted; the
    // scan below covers a miss.
    if (day->GetDate()->IsSameDay(*date)) return day;
  }
  for (const auto& day : *days_) {
    if (day->GetDate()->IsSameDay(*date)) return day;
  }
  return nullptr;
}

CManagedObjectPtr<CCalendarRectangle> CCalendar::GetDaysBounds() const {
  if (!days_ || days_->IsEmpty()) return nullptr;
  const auto first = days_->GetAt(0)->GetBodyBounds();
  const auto last = days_->GetAt(days_->GetCount() - 1)->GetBodyBounds();
  // Days have no bounds until they are laid out, so the result can be null.
  if (!first) return last;
  return first->Union(last);
}

// Takes both ends in one go, so the selection is worked out once. Two nulls clear it.
void CCalendar::SetSelection(CManagedObjectPtr<CCalendarElementSelectable> anchor,
                             CManagedObjectPtr<CCalendarElementSelectable> focus) {
  anchor_ = std::move(anchor);
  focus_ = std::move(focus);
  SelectRange();
}

void CCalendar::SetSelectionAnchor(CManagedObjectPtr<CCalendarElementSelectable> anchor) {
  anchor_ = std::move(anchor);
  SelectRange();
}

void CCalendar::SetSelectionFocus(CManagedObjectPtr<CCalendarElementSelectable> focus) {
  focus_ = std::move(focus);
  SelectRange();
}

void CCalendar::AddDirtyRectangle(const CCalendarRectangle* rectangle) {
  if (rectangle == nullptr) return;
  // An empty rectangle is replaced rather than merged, so that its position cannot stretch the
  // area.
  if (!dirty_ || dirty_->IsEmpty()) {
    dirty_ = MakeManaged<CCalendarRectangle>(rectangle);
  } else {
    dirty_ = dirty_->Union(rectangle);
  }
}

void CCalendar::ClearSelection() {
  for (const auto& element : *selected_) element->SetSelected(false);
  selected_->Clear();
  // The dirty area still covers what the last SelectRange marked, so this repaints the old
  // selection before the area starts again from empty.
  if (dirty_) container_.Invalidate(dirty_);
  dirty_ = MakeManaged<CCalendarRectangle>();
}

void CCalendar::ClearItemSelection() {
  if (!items_) return;
  CManagedObjectPtr<CCalendarRectangle> area;
  for (const auto& item : *items_) {
    if (!item->IsSelected()) continue;
    // The areas are joined so that several deselected items cost one repaint.
    area = area ? area->Union(item->GetBounds()) : MakeManaged<CCalendarRectangle>(item->GetBounds().Get());
    item->SetSelected(false);
  }
  if (area) container_.Invalidate(area);
}

void CCalendar::InvalidateItem(const CCalendarItem& item) {
  CManagedObjectPtr<CCalendarRectangle> area;
  const auto pieces = item.GetAllBounds();
  for (const auto& piece : *pieces) {
    // One item can have several pieces. The first is copied, because the area is inflated in place
    // below and must not change the item's own bounds.
    area = area ? area->Union(piece) : MakeManaged<CCalendarRectangle>(piece.Get());
  }
  if (!area) return;
  // The shadow and border reach beyond the bounds; without the margin their remains would stay on
  // screen.
  const int32_t margin =
      renderer_ ? renderer_->GetShadowOffset() + renderer_->GetInvalidationMargin() : 0;
  area->Inflate(margin, margin);
  container_.Invalidate(area);
}

void CCalendar::MarkSelected(const CManagedObjectPtr<CCalendarElementSelectable>& element) {
  element->SetSelected(true);
  AddDirtyRectangle(element->GetBounds());
  selected_->Add(element);
}

// Both ends are included, so first must not be greater than last; SelectRange puts them in order.
void CCalendar::SelectDays(int32_t first, int32_t last, bool day_tops) {
  for (const auto& day : *days_) {
    if (day->GetIndex() < first || day->GetIndex() > last) continue;
    if (day_tops) {
      MarkSelected(day->GetDayTop());
    } else {
      MarkSelected(day);
    }
  }
}

// Selects in time order across days. From unit 20 of one day to unit 3 two days later, that is
// unit 20 to the end, the whole middle day, then units 0 to 3.
void CCalendar::SelectUnits(const CCalendarTimeScaleUnit& first,
                            const CCalendarTimeScaleUnit& last) {
  if (first.GetOwnerDay() == nullptr) return;
  bool started = false;
  for (const auto& day : *days_) {
    if (!started && day.Get() != first.GetOwnerDay()) continue;
    for (const auto& unit : *day->GetTimeScaleUnits()) {
      if (!started && unit->GetIndex() < first.GetIndex()) continue;
      started = true;
      MarkSelected(unit);
      if (unit->IsEqual(&last)) return;
    }
    // Past the first day, later days are taken from their first unit, even if no unit of the first
    // day qualified.
    started = true;
  }
}

void CCalendar::SelectRange() {
  ClearSelection();
  if (!anchor_ || !focus_) return;
  // Ends of different kinds, such as a day top and a time unit, have no common order, so nothing
  // is selected between them.
  if (anchor_->GetElementType() == focus_->GetElementType() && days_) {
    // Dragging backwards puts the focus before the anchor. Only the local order is swapped; the
    // anchor stays the fixed end for the next change.
    const bool focus_first = focus_->Compare(anchor_) < 0;
    const auto& first = focus_first ? focus_ : anchor_;
    const auto& last = focus_first ? anchor_ : focus_;
    switch (first->GetElementType()) {
      case ElementType::kDayTop: {
        const auto* first_top = static_cast<const CCalendarDayTop*>(first.Get());
        const auto* last_top = static_cast<const CCalendarDayTop*>(last.Get());
        if (first_top->GetOwnerDay() != nullptr && last_top->GetOwnerDay() != nullptr) {
          SelectDays(first_top->GetOwnerDay()->GetIndex(), last_top->GetOwnerDay()->GetIndex(),
                     true);
        }
        break;
      }
      case ElementType::kDay:
        SelectDays(static_cast<const CCalendarDay*>(first.Get())->GetIndex(),
                   static_cast<const CCalendarDay*>(last.Get())->GetIndex(), false);
        break;
      case ElementType::kTimeScaleUnit:
        SelectUnits(static_cast<const CCalendarTimeScaleUnit&>(*first),
                    static_cast<const CCalendarTimeScaleUnit&>(*last));
        break;
      case ElementType::kItem:
        break;
    }
  }
  // Repaints the new selection. The area is kept, as the next ClearSelection needs it.
  container_.Invalidate(dirty_);
}

CManagedObjectPtr<CCalendarElementSelectable> CCalendar::HitTest(const CCalendarPoint& point,
                                                                 bool skip_items) const {
  // Items lie over the days and so are tried first. With skip_items the element beneath is found
  // instead, which lets a selection end on a day covered by an item.
  if (!skip_items && items_) {
    if (auto item = items_->HitTest(point)) return item;
  }
  if (!days_) return nullptr;
  const auto day = days_->HitTest(point);
  if (!day) return nullptr;
  // The month grid selects whole days, so day tops and time units are not considered.
  if (mode_ == kMonthGrid) return day;
  if (day->GetDayTop()->GetBounds() && day->GetDayTop()->GetBounds()->Contains(&point)) {
    return day->GetDayTop();
  }
  if (auto unit = day->GetTimeScaleUnits()->HitTest(point)) return unit;
  return day;
}

CManagedObjectPtr<CCalendarItem> CCalendar::HitTestItem(const CCalendarPoint& point) const {
  const auto hit = HitTest(point, false);
  if (!hit || hit->GetElementType() != ElementType::kItem) return nullptr;
  return CManagedObjectPtr<CCalendarItem>(static_cast<CCalendarItem*>(hit.Get()));
}

void CCalendar::OnMouseDown(const CCalendarEventArgMouse& args) {
  if (!container_.HasFocus()) container_.SetFocus();
  if (!args.GetPoint()) return;
  const auto hit = HitTest(*args.GetPoint(), false);
  // A second press during a selection is ignored.
  if (mouse_state_ != 0) return;
  const bool shift = args.IsShiftHeld();
  if (hit && hit->GetElementType() == ElementType::kItem) {
    CManagedObjectPtr<CCalendarItem> item(static_cast<CCalendarItem*>(hit.Get()));
    if (!shift) ClearItemSelection();
    item->SetSelected(true);
    InvalidateItem(*item);
    if (event_handler_) event_handler_->OnItemPressed(*this, *MakeManaged<CCalendarEventArgsItem>(item));
    pressed_item_ = item;
    // Items and days are not selected together. The mouse state stays 0 on this path, so the
    // release does not touch the day selection.
    SetSelection(nullptr, nullptr);
    return;
  }
  ClearItemSelection();
  // With Shift the old anchor stays, and the release moves the focus to make a longer selection. A
  // press on the present anchor leaves the selection as it is.
  if (!shift && (!anchor_ || !anchor_->IsEqual(hit))) SetSelection(hit, hit);
  mouse_state_ = 1;
}

void CCalendar::OnMouseUp(const CCalendarEventArgMouse& args) {
  if (mouse_state_ == 1 && args.GetPoint()) {
    const auto hit = HitTest(*args.GetPoint(), true);
    if (!anchor_) {
      SetSelectionFocus(hit);
    } else if (hit && !hit->IsEqual(focus_)) {
      SetSelectionFocus(hit);
    }
    // In day columns the day itself is hit only outside its day top and units, while in the month
    // grid it is hit anywhere, so the header is tested separately.
    if (hit && hit->GetElementType() == ElementType::kDay) {
      CManagedObjectPtr<CCalendarDay> day(static_cast<CCalendarDay*>(hit.Get()));
      const auto header = day->GetHeaderBounds();
      if (header && header->Contains(args.GetPoint()) && event_handler_) {
        event_handler_->OnDayHeaderClick(*this, *MakeManaged<CCalendarEventArgsDay>(day));
      }
    }
  }
  if (pressed_item_) {
    // The local reference keeps the item alive while the handler runs, even if the handler removes
    // it from the calendar.
    const auto item = std::move(pressed_item_);
    InvalidateItem(*item);
    if (event_handler_) event_handler_->OnItemReleased(*this, *MakeManaged<CCalendarEventArgsItem>(item));
  }
  mouse_state_ = 0;
}

void CCalendar::OnMouseDoubleClick(const CCalendarEventArgMouse& args) {
  if (!args.GetPoint()) return;
  const auto item = HitTestItem(*args.GetPoint());
  if (item && event_handler_) {
    event_handler_->OnItemDoubleClick(*this, *MakeManaged<CCalendarEventArgsItem>(item));
  }
}

// The order decides which modifier wins: Shift moves the range in both modes, and Control zooms
// only in day columns, as a month grid has already turned by a week.
void CCalendar::OnMouseWheel(const CCalendarEventArgMouse& args) {
  const int32_t delta = args.GetWheelDelta();
  if (args.IsShiftHeld()) {
    ScrollRange(delta);
  } else if (mode_ == kMonthGrid) {
    ScrollWeek(delta);
  } else if (args.IsControlHeld()) {
    ZoomTimeScale(delta);
  } else {
    ScrollTimeScale(delta);
  }
}

void CCalendar::ScrollWeek(int32_t delta) { MoveRange(delta < 0 ? 7 : -7); }

// Both ends move by the same number of days, and the change goes through SetRange, so it loads
// once.
void CCalendar::MoveRange(int32_t days) {
  auto start = start_date_->Clone();
  auto end = end_date_->Clone();
  start->AddDays(days);
  end->AddDays(days);
  SetRange(start, end);
}

void CCalendar::ScrollRange(int32_t delta) {
  const auto span = end_date_->Subtract(start_date_);
  if (!span) return;
  // Three days from 00:00:00 to 23:59:59 hold only two whole days, hence the added 1: the range
  // moves by its own length.
  const int32_t length = std::abs(span->GetTotalDays()) + 1;
  MoveRange(delta < 0 ? -length : length);
}

void CCalendar::ScrollTimeScale(int32_t delta) {
  // Positions are 0 at the top and negative below, so -5 means five units have gone off the top.
  int32_t wanted = scroll_position_ + (delta < 0 ? -1 : 1);
  if (wanted >= 1) {
    wanted = 0;
  } else if (days_ && !days_->IsEmpty() && renderer_) {
    const int32_t units = days_->GetAt(0)->GetTimeScaleUnits()->GetCount();
    if (units > 0) {
      if (-wanted < units) {
        // With 48 units and 20 visible the lowest position is -28, and a turn down from there
        // changes nothing. If all units fit, the difference is positive and is held at 0.
        wanted = std::min(0, std::max(wanted, renderer_->GetVisibleUnitCount() - units));
      } else {
        // Reached when the position lies beyond the units, as after zooming to fewer of them: from
        // -30 with 24 units, -31 becomes -23.
        wanted = 1 - units;
      }
    }
  }
  if (wanted != scroll_position_) SetScrollPosition(wanted);
}

void CCalendar::ZoomTimeScale(int32_t delta) {
  int32_t minutes = time_scale_;
  if (delta < 0) {
    CCalendarEnumTimeScale::Decrease(minutes);
  } else {
    CCalendarEnumTimeScale::Increase(minutes);
  }
  // At the end of the scale list the value may come back unchanged; the units are then not
  // rebuilt.
  if (minutes != time_scale_) SetTimeScale(minutes);
}

void CCalendar::FireItemsArranged() {
  if (data_engine_) data_engine_->OnItemsArranged(*this, *MakeManaged<CCalendarEventArgs>(this));
}

}  // namespace kelo::calendar

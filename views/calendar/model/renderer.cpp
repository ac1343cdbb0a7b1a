/*
 * Computes the rectangles of a calendar's days, time units and items, either as day columns or as
 * a month grid. Layout places the days first and LayoutItems then fits the items into them, with
 * CCalendarMatrix handing out lanes so that items sharing a day or unit lie side by side or
 * stacked. The metrics derive from one cached font height and stay 0 until it is known. In day
 * columns the all-day items come before the timed ones, because their lanes can change the day-top
 * height and so move the units below.
 */
#include "views/calendar/model/renderer.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "views/calendar/model/calendar.h"

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// Keeps a metric at 0 while the font height is unknown, as padding alone would pass for a real
// height.
int32_t Unless0(int32_t h, int32_t value) { return h == 0 ? 0 : value; }

// The first index and the last index (by sorted date) of the item's units.
bool UnitSpan(const CCalendarItem& item, int32_t* first, int32_t* last) {
  auto& units = *item.GetTimeScaleUnits();
  // The outputs stay untouched on false, so callers must test the answer before using them.
  if (units.IsEmpty()) return false;
  // Sorts the item's own collection in place; the first and last entries are its limits only after
  // that.
  units.SortByDate();
  *first = units.GetAt(0)->GetIndex();
  *last = units.GetAt(units.GetCount() - 1)->GetIndex();
  return true;
}

}  // namespace

Argb CCalendarRenderer::GetColor(int32_t number) const {
  return colour_table_ ? colour_table_->GetColor(number) : CCalendarColor::kOpaqueBlack;
}

int32_t CCalendarRenderer::FontHeight() {
  if (font_height_ != 0 || calendar_ == nullptr) return font_height_;
  const auto font = calendar_->GetContainer().GetFont();
  const auto surface = calendar_->GetContainer().CreateMeasuringSurface();
  // A height of 0 is not taken as cached, so a call made before the container has a font or
  // surface is simply tried again by the next one.
  if (font && surface) font_height_ = surface->GetFontHeight(*font);
  return font_height_;
}

int32_t CCalendarRenderer::GetDayTopBaseHeight() {
  const int32_t h = FontHeight();
  // The quarter is rounded down before doubling: a font height of 18 gives 18 + 2 * 4 = 26.
  return Unless0(h, h + 2 * (h / 4));
}

int32_t CCalendarRenderer::GetDayTopHeight() {
  // 0 marks the height as not yet set. Once PlaceAllDayItems has stored a height with lanes, that
  // one is answered instead of the base height.
  if (day_top_height_ == 0) day_top_height_ = GetDayTopBaseHeight();
  return day_top_height_;
}

int32_t CCalendarRenderer::GetHeaderHeight() {
  const int32_t h = FontHeight();
  return Unless0(h, h + 4);
}

int32_t CCalendarRenderer::GetWeekCaptionWidth() {
  const int32_t h = FontHeight();
  return Unless0(h, h + 4);
}

int32_t CCalendarRenderer::GetTimeUnitHeight() {
  const int32_t h = FontHeight();
  return Unless0(h, h + 10);
}

int32_t CCalendarRenderer::GetItemHeight() {
  const int32_t h = FontHeight();
  return Unless0(h, h + 2 * kTextPadding);
}

int32_t CCalendarRenderer::GetVisibleUnitCount() {
  if (calendar_ == nullptr || calendar_->GetMode() != CCalendar::kDayColumns) return 0;
  const auto& days = calendar_->GetDays();
  // The test for a zero unit height also protects the division below.
  if (!days || days->IsEmpty() || GetTimeUnitHeight() == 0) return 0;
  const auto body = days->GetAt(0)->GetBodyBounds();
  // Counts whole units: with a font height of 16 a unit is 26 high, so a body of 500 shows 19.
  return body ? body->GetHeight() / GetTimeUnitHeight() : 0;
}

int32_t CCalendarRenderer::TimeToY(const CCalendarDateTimeSpan& time_of_day) {
  if (calendar_ == nullptr || calendar_->GetMode() != CCalendar::kDayColumns) return 0;
  const auto& days = calendar_->GetDays();
  if (!days || days->IsEmpty()) return 0;
  const int32_t scale = calendar_->GetTimeScale();
  if (scale <= 0) return 0;
  const int32_t minutes = time_of_day.GetTotalMinutes();
  // The first day stands for the other columns, so the answer depends on the time of day and not
  // on the date. The units must have been placed by LayoutDayColumns before.
  const auto unit = days->GetAt(0)->GetTimeScaleUnits()->GetAt(minutes / scale);
  if (!unit) return 0;
  // With a scale of 15 and units 26 high, a minute is 26 / 15 = 1 pixel. 9:20 is minute 560, which
  // is unit 37 with 5 minutes left, so it lies 5 pixels below that unit's top.
  return unit->GetBounds()->GetTop() + (minutes % scale) * (GetTimeUnitHeight() / scale);
}

int32_t CCalendarRenderer::DateToY(const CCalendarDateTime& date) {
  return TimeToY(*date.GetTimeOfDay());
}

void CCalendarRenderer::Layout(bool relayout_items) {
  if (calendar_ == nullptr || !calendar_->GetDays() || calendar_->GetDays()->IsEmpty()) return;
  // Emptied for both modes, so the month grid is left without a time scale; LayoutDayColumns makes
  // a new one.
  time_scale_ = MakeManaged<CCalendarRectangle>();
  const auto client = calendar_->GetContainer().GetClientRectangle();
  if (!client) return;
  if (calendar_->GetMode() == CCalendar::kDayColumns) {
    LayoutDayColumns(*client);
  } else {
    LayoutMonthGrid(*client);
  }
  // PlaceInDayColumns calls back with false to move the rectangles after a change of the day-top
  // height. Laying out the items again from there would make the two methods call each other.
  if (relayout_items) LayoutItems();
}

void CCalendarRenderer::LayoutDayColumns(const CCalendarRectangle& client) {
  const auto& days = *calendar_->GetDays();
  time_scale_ = MakeManaged<CCalendarRectangle>(0, 0, GetTimeScaleWidth(), client.GetHeight());
  const int32_t width = (client.GetWidth() - GetTimeScaleWidth() - kRightMargin) / days.GetCount();
  const int32_t unit_height = GetTimeUnitHeight();
  int32_t x = time_scale_->GetRight();
  for (const auto& day : days) {
    day->SetBounds(MakeManaged<CCalendarRectangle>(x, 0, width, client.GetHeight() - 1));
    if (const auto header = day->GetHeaderBounds()) {
      // The day top lies directly under the header and takes the current day-top height, which is
      // why a new height needs another pass through here.
      day->GetDayTop()->SetBounds(MakeManaged<CCalendarRectangle>(
          x, header->GetTop() + header->GetHeight(), width, GetDayTopHeight()));
    }
    x += width + 1;
    const auto body = day->GetBodyBounds();
    // The scroll position counts units and is negative when scrolled down. At -16 the first unit
    // starts 16 unit heights above the body, unit 16 meets the body's top, and units 0 to 15 are
    // marked invisible below.
    int32_t top = (body ? body->GetTop() : 0) + calendar_->GetScrollPosition() * unit_height;
    for (const auto& unit : *day->GetTimeScaleUnits()) {
      unit->SetVisible(unit->GetIndex() >= -calendar_->GetScrollPosition());
      unit->SetBounds(MakeManaged<CCalendarRectangle>(day->GetBounds()->GetX(), top,
                                                      day->GetBounds()->GetWidth(), unit_height));
      top += unit_height;
    }
  }
}

void CCalendarRenderer::LayoutMonthGrid(const CCalendarRectangle& client) {
  const auto& days = *calendar_->GetDays();
  const int32_t left = GetWeekCaptionWidth();
  const int32_t top = GetWeekdayHeaderHeight();
  // At least one row, so that fewer than seven days do not lead to a division by zero.
  const int32_t rows = std::max(days.GetCount() / 7, 1);
  const int32_t row_height = (client.GetHeight() - top) / rows;
  const int32_t width = (client.GetWidth() - left - kRightMargin) / 7;
  weekday_headers_ = MakeManaged<CCalendarCollectionRectangles>();
  int32_t x = left;
  int32_t y = top;
  int32_t week = 0;
  for (int32_t k = 0; k < days.GetCount(); ++k) {
    const auto day = days.GetAt(k);
    day->SetBounds(MakeManaged<CCalendarRectangle>(x, y, width, row_height - 1));
    // The month grid has no strip for all-day items, so rectangles left from day columns are
    // emptied.
    day->GetDayTop()->SetBounds(MakeManaged<CCalendarRectangle>(0, 0, 0, 0));
    x += width + 1;
    if ((k + 1) % 7 == 0) {
      x = left;
      y += row_height;
    }
    if (k < 7) {
      weekday_headers_->Add(MakeManaged<CCalendarRectangle>(x, 0, width, GetWeekdayHeaderHeight()));
    }
    // Weeks are matched to rows by counting the days that fall on the first day of week. The count
    // goes on even when no week is found, so later weeks keep their index. The rectangle starts at
    // 0 and thus takes in the caption column.
    if (day->GetDate()->GetDayOfWeek() == calendar_->GetFirstDayOfWeek()) {
      if (const auto found = calendar_->GetWeeks() ? calendar_->GetWeeks()->GetAt(week) : nullptr) {
        found->SetBounds(MakeManaged<CCalendarRectangle>(0, y, client.GetWidth(), row_height - 1));
      }
      ++week;
    }
  }
}

void CCalendarRenderer::LayoutItems() {
  if (calendar_ == nullptr || !calendar_->GetDays() || calendar_->GetDays()->IsEmpty()) return;
  // Both placing methods hand the items to the days again, so this has to come first.
  calendar_->GetDays()->ClearItems();
  if (calendar_->GetMode() == CCalendar::kMonthGrid) {
    PlaceInMonthGrid();
  } else if (calendar_->GetMode() == CCalendar::kDayColumns) {
    PlaceInDayColumns();
  }
  calendar_->FireItemsArranged();
}

void CCalendarRenderer::PlaceInMonthGrid() {
  const auto& days = *calendar_->GetDays();
  // PlaceWeekPieces only ever raises the flag, so a mark from an earlier layout has to be taken
  // back here.
  for (const auto& day : days) day->SetOverflow(false);
  // The record binding adds its items latest first.
  std::vector<GridItem> items;
  if (calendar_->GetItems()) {
    // -1 marks an item without a shown day or lane; the steps below skip it.
    for (const auto& item : *calendar_->GetItems()) items.push_back({item, -1, -1, -1});
    // Lanes are given out in list order, so the order after this decides which item gets the upper
    // lane.
    std::reverse(items.begin(), items.end());
  }
  int32_t lanes = 0;
  for (auto& placed : items) {
    placed.item->ResetBounds();
    const auto first = placed.item->GetFirstDay();
    const auto last = placed.item->GetLastDay();
    if (!first || !last) continue;
    placed.first = first->GetIndex();
    placed.last = last->GetIndex();
    for (int32_t i = placed.first; i <= placed.last; ++i) {
      const auto day = days.GetAt(i);
      if (!day) continue;
      day->AddItem(placed.item);
      lanes = std::max(lanes, day->GetItemCount());
    }
  }
  // The item count of the busiest day is the starting number of lanes; Occupy adds more where long
  // items leave no common free lane.
  CCalendarMatrix matrix(days.GetCount(), lanes);
  for (std::size_t d = 0; d < items.size(); ++d) {
    if (items[d].first < 0) continue;
    // Numbers start at 1 because 0 means a free cell. Items on days 0-2, 2-4 and 3 get lanes 0, 1
    // and 0.
    items[d].lane = matrix.Occupy(static_cast<int32_t>(d + 1), items[d].first, items[d].last);
  }
  PlaceWeekPieces(items);
  // Comes after the last week, since narrowing the first and last piece needs the complete set of
  // pieces.
  for (const auto& placed : items) placed.item->FinalizeBounds(GetItemInset());
}

// An item keeps its lane over all its days, so each week shows the part of
// its days that falls into the week's row.
void CCalendarRenderer::PlaceWeekPieces(const std::vector<GridItem>& items) {
  const auto& days = *calendar_->GetDays();
  const int32_t item_height = GetItemHeight();
  // Steps by whole weeks; days beyond the last full week get no pieces.
  for (int32_t m = 0; m + 7 <= days.GetCount(); m += 7) {
    const int32_t row_bottom = days.GetAt(m)->GetBounds()->GetBottom();
    for (const auto& placed : items) {
      // An item on days 5 to 9 passes for the weeks at 0 and 7 and is clipped to days 5-6 and 7-9,
      // which gives two pieces.
      if (placed.lane < 0 || placed.last < m || placed.first > m + 6) continue;
      const auto first = days.GetAt(std::max(placed.first, m));
      const auto last = days.GetAt(std::min(placed.last, m + 6));
      const int32_t y = first->GetBounds()->GetTop() + placed.lane * item_height + GetHeaderHeight();
      // A piece that would cross the row's lower edge is left out, and the days it covers are
      // flagged instead. The same item may still show in another week.
      if (y + item_height <= row_bottom) {
        placed.item->AddBounds(CCalendarRectangle::FromLTRB(
            first->GetBounds()->GetLeft(), y, last->GetBounds()->GetRight(), y + item_height));
      } else {
        for (int32_t i = first->GetIndex(); i <= last->GetIndex(); ++i) days.GetAt(i)->SetOverflow(true);
      }
    }
  }
}

void CCalendarRenderer::PlaceInDayColumns() {
  const auto& days = *calendar_->GetDays();
  std::vector<CManagedObjectPtr<CCalendarItem>> all_day;
  const int32_t scale = calendar_->GetTimeScale();
  std::vector<CManagedObjectPtr<CCalendarItem>> items;
  if (calendar_->GetItems()) items.assign(calendar_->GetItems()->begin(), calendar_->GetItems()->end());
  for (const auto& item : items) {
    item->ResetBounds();
    // The item is attached to units and day tops again below, so the links of the previous layout
    // have to go first.
    item->Detach();
    if (!item->IsVisible()) continue;
    if (item->IsAllDay()) {
      // A missing edge day is replaced by the first or last day shown.
      const auto first = item->GetFirstDay() ? item->GetFirstDay() : days.GetAt(0);
      const auto last = item->GetLastDay() ? item->GetLastDay() : days.GetAt(days.GetCount() - 1);
      for (int32_t i = first->GetIndex(); i <= last->GetIndex(); ++i) {
        const auto& day_top = days.GetAt(i)->GetDayTop();
        day_top->AddItem(item);
        item->AddDayTop(day_top);
      }
      // Only left and right count here; the lane is not known yet, so PlaceAllDayItems replaces
      // the top and height later.
      item->SetBounds(CCalendarRectangle::FromLTRB(first->GetDayTop()->GetBounds()->GetLeft(), 0,
                                                   last->GetDayTop()->GetBounds()->GetRight(), 1));
      all_day.push_back(item);
      continue;
    }
    const auto day = item->GetFirstDay();
    if (!day || scale <= 0) continue;
    const auto& units = *day->GetTimeScaleUnits();
    // Begin and end become unit numbers, the end excluded. At a scale of 30, 9:15 to 10:30 gives
    // 555 / 30 = 18 and 630 / 30 = 21, so units 18 to 20 take the item.
    const int32_t first_unit = item->GetBegin()->GetTimeOfDay()->GetTotalMinutes() / scale;
    int32_t end_unit = std::min(item->GetEnd()->GetTimeOfDay()->GetTotalMinutes() / scale,
                                units.GetCount());
    // An item shorter than a unit still shows in the unit it starts in.
    end_unit = std::min(std::max(end_unit, first_unit + 1), units.GetCount());
    for (int32_t k = first_unit; k < end_unit; ++k) {
      const auto unit = units.GetAt(k);
      unit->AddItem(item);
      item->AddTimeScaleUnit(unit);
    }
    // Stays empty until PlaceGroup knows the item's column.
    item->SetBounds(MakeManaged<CCalendarRectangle>());
  }
  // Timed items copy their top and bottom from the units, so the units must be in their final
  // place before the loop that follows.
  if (PlaceAllDayItems(all_day)) Layout(false);
  for (const auto& day : days) PlaceTimedItems(*day);
}

// Stacks the all-day items in lanes over the days they cover and answers whether the day-top
// height changed, in which case the caller must place the days again. The items must already be
// attached to their day tops and hold their horizontal extent.
bool CCalendarRenderer::PlaceAllDayItems(const std::vector<CManagedObjectPtr<CCalendarItem>>& all_day) {
  const auto& days = *calendar_->GetDays();
  int32_t lanes = 0;
  for (const auto& day : days) lanes = std::max(lanes, day->GetDayTop()->GetItems().GetCount());
  if (lanes == 0) return false;
  CCalendarMatrix matrix(days.GetCount(), lanes);
  std::vector<int32_t> columns;
  for (const auto& item : all_day) {
    auto& tops = *item->GetDayTops();
    tops.SortByDate();
    // The sort makes the first and last day top the limits of the item's days, which serve as
    // matrix rows.
    const int32_t first = tops.GetAt(0)->GetOwnerDay()->GetIndex();
    const int32_t last = tops.GetAt(tops.GetCount() - 1)->GetOwnerDay()->GetIndex();
    columns.push_back(matrix.Occupy(static_cast<int32_t>(columns.size()) + 1, first, last));
  }
  // Lanes start at the top of the strip, so one base height stays free below them.
  const int32_t height = GetDayTopBaseHeight() + matrix.GetColumnCount() * GetItemHeight();
  const int32_t strip_top = days.GetAt(0)->GetDayTop()->GetBounds()->GetTop();
  for (std::size_t i = 0; i < all_day.size(); ++i) {
    const auto& span = all_day[i]->GetBounds();
    all_day[i]->SetBounds(MakeManaged<CCalendarRectangle>(
        span->GetX(), strip_top + columns[i] * GetItemHeight(), span->GetWidth(), GetItemHeight()));
    all_day[i]->FinalizeBounds(GetItemInset());
  }
  if (height == GetDayTopHeight()) return false;
  SetDayTopHeight(height);
  return true;
}

// Splits the day's items into groups linked by overlaps and places each group on its own, so that
// a crowded morning does not narrow the afternoon. Items that do not overlap can share a group:
// 9:00-11:00 brings in 10:00-12:00, which brings in 11:30-13:00.
void CCalendarRenderer::PlaceTimedItems(CCalendarDay& day) {
  // Times of day in whole minutes, taken once: a busy day meets every pair.
  struct Timed {
    CCalendarItem* item;
    int32_t begin;
    int32_t end;
    bool grouped;
  };
  std::vector<Timed> rest;
  for (const auto& item : day.GetItems()) {
    rest.push_back({item, item->GetBegin()->GetTimeOfDay()->GetTotalMinutes(),
                    item->GetEnd()->GetTimeOfDay()->GetTotalMinutes(), false});
  }
  for (std::size_t start = 0; start < rest.size(); ++start) {
    if (rest[start].grouped) continue;
    std::vector<CCalendarItem*> group;
    // Depth first: an item that joins brings its own overlaps in before
    // the next item of the day is tried (CCalendarItem::Overlaps).
    std::function<void(std::size_t)> join = [&](std::size_t joining) {
      // Marked before the search goes on, so the recursion cannot come back to the same item and
      // ends.
      rest[joining].grouped = true;
      group.push_back(rest[joining].item);
      // Items before start already belong to a group, so the search can begin there.
      for (std::size_t candidate = start; candidate < rest.size(); ++candidate) {
        if (rest[candidate].grouped) continue;
        if (rest[candidate].end >= rest[joining].begin &&
            rest[joining].end - 1 >= rest[candidate].begin) {
          join(candidate);
        }
      }
    };
    join(start);
    PlaceGroup(day, group);
  }
}

// Gives the items of one group their columns and rectangles. Matrix rows are the units from a to
// b, the span of the whole group, so unit k is row k - a.
void CCalendarRenderer::PlaceGroup(CCalendarDay& day, const std::vector<CCalendarItem*>& group) {
  int32_t a = INT32_MAX;
  int32_t b = -1;
  for (CCalendarItem* item : group) {
    int32_t first = 0;
    int32_t last = 0;
    if (!UnitSpan(*item, &first, &last)) continue;
    a = std::min(a, first);
    b = std::max(b, last);
  }
  // No item of the group has units, so there is nothing to place and a holds no usable value.
  if (b < 0) return;
  const auto& units = *day.GetTimeScaleUnits();
  int32_t columns = 1;
  for (int32_t k = a; k <= b; ++k) {
    // The busiest unit sets the starting number of columns, and with it how narrow the items of
    // the group become.
    if (const auto unit = units.GetAt(k)) columns = std::max(columns, unit->GetItems().GetCount());
  }
  CCalendarMatrix matrix(b - a + 1, columns);
  std::vector<int32_t> placed(group.size(), -1);
  for (std::size_t i = 0; i < group.size(); ++i) {
    int32_t first = 0;
    int32_t last = 0;
    if (UnitSpan(*group[i], &first, &last)) {
      placed[i] = matrix.Occupy(static_cast<int32_t>(i + 1), first - a, last - a);
    }
  }
  // Widening: an item spreads over the free columns to its right.
  for (std::size_t i = 0; i < group.size(); ++i) {
    int32_t first = 0;
    int32_t last = 0;
    if (placed[i] < 0 || !UnitSpan(*group[i], &first, &last)) continue;
    // Runs after every item has its own column, or an early item could spread into one that a
    // later item needs. If three items start at 9:00 and the first lasts until 11:00 while the
    // others end at 10:00, an item from 10:00 to 11:00 gets column 1 and spreads over column 2.
    for (int32_t c = placed[i] + 1; c < matrix.GetColumnCount() && matrix.IsFree(c, first - a, last - a); ++c) {
      for (int32_t r = first - a; r <= last - a; ++r) matrix.Set(r, c, static_cast<int32_t>(i + 1));
    }
  }
  const auto& day_bounds = *day.GetBounds();
  // The inset is kept free at the right of the day. With a width of 308, an inset of 8 and three
  // columns, a column is 100 wide, and an item over columns 1 and 2 runs from 100 to 300.
  const int32_t column_width = (day_bounds.GetWidth() - GetItemInset()) / matrix.GetColumnCount();
  for (std::size_t i = 0; i < group.size(); ++i) {
    int32_t first = 0;
    int32_t last = 0;
    if (placed[i] < 0 || !UnitSpan(*group[i], &first, &last)) continue;
    int32_t span = 0;
    while (matrix.Get(first - a, placed[i] + span) == static_cast<int32_t>(i + 1)) ++span;
    const int32_t left = day_bounds.GetLeft() + column_width * placed[i];
    // The rectangle snaps to whole units, while the exact top and bottom set below keep the
    // position to the minute.
    group[i]->SetBounds(CCalendarRectangle::FromLTRB(left, units.GetAt(first)->GetBounds()->GetTop(),
                                                     left + span * column_width,
                                                     units.GetAt(last)->GetBounds()->GetBottom()));
    group[i]->SetExactTop(DateToY(*group[i]->GetBegin()));
    group[i]->SetExactBottom(DateToY(*group[i]->GetEnd()));
  }
}

}  // namespace kelo::calendar

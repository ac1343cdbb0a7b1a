/*
 * Shows as many months as fit into a window and turns mouse input into paging and day selection.
 * Recalculate measures one cell from the font and then lays out the months; scrolling and resizing
 * repeat the layout alone, with the measured sizes. The months share shape_, which holds the cell
 * sizes, the shown range and the selection, so a changed selection needs a repaint but no new
 * layout. Mouse handlers find a day in the laid-out months, pass it through the selection mode to
 * the setters, and these repaint and call the listener. Until cells have been measured, a layout
 * does nothing.
 */
#include "views/calendar/navigator/month_view.h"

#include <algorithm>
#include <cstdlib>

#include "platform/text/code_page.h"
#include "views/calendar/model/date_format.h"

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CCalendarViewMonth::CCalendarViewMonth(CCalendarContainer& container, const oleaut::LocaleInfo& locale)
    : container_(container),
      locale_(locale),
      day_name_format_(kDayNameShortFormat),
      title_format_(kMonth | kMonthName | kYear) {
  first_month_date_ = CCalendarDateTime::Now();
  // A pointer, not a copy: the locale has to outlive the months that use shape_.
  shape_.locale = &locale_;
  // No colour is set here for kDayBackground. PaintMonth asks whether a role has a colour, so
  // ordinary days stay unfilled until one is given.
  colours_.Set(Color::kTitleText, container_.GetSystemColor(kSystemCaptionText));
  colours_.Set(Color::kTitleTextInactive, container_.GetSystemColor(kSystemInactiveCaptionText));
  colours_.Set(Color::kTitleBackground, container_.GetSystemColor(kSystemActiveCaption));
  colours_.Set(Color::kTitleBackgroundInactive, container_.GetSystemColor(kSystemInactiveCaption));
  colours_.Set(Color::kDayBackgroundSelected, container_.GetSystemColor(kSystemHighlight));
  colours_.Set(Color::kDayTextOtherMonth, container_.GetSystemColor(kSystemGreyText));
  colours_.Set(Color::kDayTextSelected, container_.GetSystemColor(kSystemHighlightText));
  colours_.Set(Color::kTodayFrame, 0xFF800000);
  colours_.Set(Color::kArrow, container_.GetSystemColor(kSystemWindow));
  colours_.Set(Color::kArrowHot, 0xFFFFD700);
}

bool CCalendarViewMonth::Recalculate() {
  // Must come first, since Layout divides the window by the sizes measured here.
  MeasureCells();
  Layout();
  return true;
}

void CCalendarViewMonth::SetFirstMonth(CManagedObjectPtr<CCalendarDateTime> date) {
  if (!date || !date->IsValid()) return;
  // Keeps the object that was passed in. NextMonth and PreviousMonth change it in place, so a
  // caller that holds on to it sees the date move.
  first_month_date_ = std::move(date);
  Layout();
  container_.Invalidate(nullptr);
}

void CCalendarViewMonth::NextMonth() {
  // Pages by a single month, however many are shown.
  first_month_date_->AddMonths(1);
  Layout();
  container_.Invalidate(nullptr);
}

void CCalendarViewMonth::PreviousMonth() {
  first_month_date_->AddMonths(-1);
  Layout();
  container_.Invalidate(nullptr);
}

void CCalendarViewMonth::SetDayNameLength(int32_t length) {
  // Without the lower bound, -1 would become a huge length in the unsigned type.
  shape_.day_name_length = static_cast<std::size_t>(std::max(length, 0));
  Layout();
}

// Finds one cell size that fits the seven day names and the numbers 1 to 31, so that the columns
// of a month line up. The title is not measured.
void CCalendarViewMonth::MeasureCells() {
  std::vector<std::string> texts;
  // Seven days in a row cover each weekday once, whichever day this is. The copy keeps AddDays
  // away from the shown month.
  auto day = first_month_date_->Clone();
  for (int i = 0; i < 7; ++i) {
    texts.push_back(text::FromUtf16(FirstCodePoints(day->FormatText(day_name_format_, locale_), shape_.day_name_length)));
    day->AddDays(1);
  }
  for (int number = 1; number <= 31; ++number) texts.push_back(std::to_string(number));
  const auto font = container_.GetFont();
  const auto surface = container_.CreateMeasuringSurface();
  // Leaves the earlier sizes in place, and Layout goes on with those.
  if (!font || !surface) return;
  // Bold, so that no cell is too narrow for a text however it is drawn.
  const CCalendarFont bold(font->GetFace(), font->GetSize(), true);
  int32_t width = 0;
  int32_t height = 0;
  for (const std::string& text : texts) {
    const auto size = surface->MeasureString(text, bold, 0);
    if (!size) continue;
    width = std::max(width, size->GetWidth());
    height = std::max(height, size->GetHeight());
  }
  shape_.cell_width = width + 2 * padding_;
  shape_.cell_height = height + 2 * padding_;
  shape_.month_width = 7 * shape_.cell_width;
  // The row of day names adds one cell height.
  month_height_ = (shape_.shows_day_names ? 8 : 7) * shape_.cell_height;
}

// Rebuilds the months from the window size, the measured cells and the first month, then places
// the two arrows. It is called again after each change to one of these; the old month and day
// objects are dropped.
void CCalendarViewMonth::Layout() {
  const auto client = container_.GetClientRectangle();
  // Unmeasured cells would fill any window with empty months.
  if (!client || shape_.month_width <= 0 || month_height_ <= 0) return;
  const int32_t step_x = shape_.month_width + 2;
  const int32_t step_y = month_height_ + 2;
  // Months stand 2 pixels apart, and at least one is made even if the window is too small for it.
  const int32_t columns = std::max(client->GetWidth() / step_x, 1);
  const int32_t rows = std::max(client->GetHeight() / step_y, 1);
  // Adds back the gap that the last column does not need. With a window of 500 and months of 140,
  // three columns fit at steps of 142 and start at (500 - 426 + 2) / 2 = 38. A window narrower
  // than a month gives a negative start, which cuts both sides alike.
  const int32_t x0 = (client->GetWidth() - step_x * columns + 2) / 2;
  const int32_t y0 = (layout_flags_ & kCentreVertically) ? (client->GetHeight() - step_y * rows + 2) / 2 : 0;
  // The last month of the top row carries the forward arrow.
  next_arrow_month_ = columns - 1;
  // Days of other months show only at the ends of what is shown, so the
  // months are made against the first day shown, at midnight.
  shape_.first_month = first_month_date_->GetDate();
  // Counting months from the 1st avoids days that a shorter month lacks, such as the 31st.
  shape_.first_month->SetDay(1);
  months_.clear();
  // Points into the months just dropped. A new day could get the same address and be taken for the
  // one already hovered.
  last_hovered_ = nullptr;
  int32_t x = x0;
  int32_t y = y0;
  for (int32_t i = 0; i < columns * rows; ++i) {
    auto date = shape_.first_month->Clone();
    date->AddMonths(i);
    auto month = MakeManaged<CCalendarMonth>(&shape_, std::move(date));
    month->SetLocation(MakeManaged<CCalendarPoint>(x, y));
    months_.push_back(std::move(month));
    x += step_x;
    if ((i + 1) % columns == 0) {
      x = x0;
      y += step_y;
    }
  }
  // Has to wait until the loop is done, since GetLastDate reads the last month made.
  shape_.last_date = GetLastDate();
  const int32_t side = shape_.cell_height - 2 * padding_;
  // Columns and rows are at least 1, so there is a first month and next_arrow_month_ is a valid
  // index.
  const CCalendarPoint& first = *months_.front()->GetLocation();
  previous_arrow_.CopyFrom(CCalendarRectangle(first.GetX() + padding_, first.GetY() + padding_, side, side));
  const CCalendarPoint& last = *months_[next_arrow_month_]->GetLocation();
  next_arrow_.CopyFrom(CCalendarRectangle(last.GetX() + shape_.month_width - side - padding_, last.GetY() + padding_,
                                          side, side));
}

CManagedObjectPtr<CCalendarDateTime> CCalendarViewMonth::GetLastDate() const {
  if (months_.empty() || !months_.back()->GetDate()) return {};
  auto last = months_.back()->GetDate()->Clone();
  // From the 1st this leads to the first day after the month: 1 March plus 31 days is 1 April. The
  // result is an excluded end, not the last day shown.
  last->AddDays(last->GetDaysInMonth());
  return last;
}

void CCalendarViewMonth::OnSize() {
  Layout();
  container_.Invalidate(nullptr);
}

// Searches the months in order and skips days without bounds. Edges count as inside, so on an edge
// shared by two days the earlier one is returned.
CManagedObjectPtr<CCalendarMonthDay> CCalendarViewMonth::HitTestDay(const CCalendarPoint& point) const {
  for (const auto& month : months_) {
    for (const auto& day : month->GetDays()) {
      if (day->GetBounds() && day->GetBounds()->Contains(&point)) return day;
    }
  }
  return {};
}

// Tells whether two ends are close enough together. Both days count, so a maximum of 7 accepts
// ends six days apart and refuses seven. A maximum of 0 or less, or a missing other end, sets no
// limit.
bool CCalendarViewMonth::WithinLimit(const CCalendarDateTime& date,
                                     const CManagedObjectPtr<CCalendarDateTime>& other) const {
  if (maximum_selection_days_ <= 0 || !other) return true;
  const auto span = other->Subtract(&date);
  return span && std::abs(span->GetTotalDays()) < maximum_selection_days_;
}

void CCalendarViewMonth::SetSelectionStart(const CCalendarDateTime& date, bool notify) {
  // With notify off, the start is stored without the limit check, a repaint or a call to the
  // listener.
  if (notify && !WithinLimit(date, shape_.selection_end)) return;
  shape_.selection_start = date.Clone();
  if (notify) SelectionChanged();
}

void CCalendarViewMonth::SetSelectionEnd(const CCalendarDateTime& date, bool notify) {
  // Unlike the start, the end is checked even when notify is off. A refused end leaves the old one
  // in place and nobody is told.
  if (!WithinLimit(date, shape_.selection_start)) return;
  shape_.selection_end = date.Clone();
  // Takes in the whole last day.
  shape_.selection_end->SetTime(23, 59, 59);
  if (notify) SelectionChanged();
}

void CCalendarViewMonth::SetSelection(const CCalendarDateTime& start, const CCalendarDateTime& end) {
  // The start goes first because SetSelectionEnd measures the limit from it; that call also sends
  // the single notification.
  shape_.selection_start = start.Clone();
  SetSelectionEnd(end, true);
}

void CCalendarViewMonth::SelectWeek(const CCalendarDateTime& date) {
  shape_.selection_start = date.Clone();
  shape_.selection_start->AddDays(shape_.first_day_of_week - date.GetDayOfWeek());
  auto end = shape_.selection_start->Clone();
  // Seven days with both ends counted, so a maximum of 7 still admits the week and a smaller one
  // refuses its end.
  end->AddDays(6);
  SetSelectionEnd(*end, true);
}

void CCalendarViewMonth::SelectWorkWeek(const CCalendarDateTime& date) {
  shape_.selection_start = date.Clone();
  shape_.selection_start->AddDays(first_work_day_ - date.GetDayOfWeek());
  auto end = shape_.selection_start->Clone();
  // With work days 1 to 5 the end lies four days after the start, five days in all.
  end->AddDays(std::abs(first_work_day_ - last_work_day_));
  SetSelectionEnd(*end, true);
}

void CCalendarViewMonth::SelectMonth(const CCalendarDateTime& date) {
  shape_.selection_start = date.Clone();
  shape_.selection_start->SetDay(1);
  auto end = date.Clone();
  // In a month of 31 days the ends are 30 days apart, so a positive maximum below 31 refuses the
  // end.
  end->SetDay(date.GetDaysInMonth());
  SetSelectionEnd(*end, true);
}

// Runs after the new dates are stored, so the listener can read the selection.
void CCalendarViewMonth::SelectionChanged() {
  container_.Invalidate(nullptr);
  if (listener_) listener_();
}

// Turns a pressed or dragged-over day into a selection. The week, work week and month modes treat
// both alike and select the unit around the day; dragging makes a difference in range mode alone.
void CCalendarViewMonth::SelectByMode(const CCalendarDateTime& date, bool dragging) {
  switch (selection_mode_) {
    case kSelectWorkWeek:
      SelectWorkWeek(date);
      return;
    case kSelectWeek:
      SelectWeek(date);
      return;
    case kSelectMonth:
      SelectMonth(date);
      return;
    case kSelectRange:
      if (dragging) {
        // A day up to the start moves the start, a later one moves the end. After a press on the
        // 10th, dragging to the 12th selects 10 to 12, and going on to the 8th selects 8 to 12.
        if (date.Compare(shape_.selection_start.Get()) <= 0) {
          SetSelectionStart(date, true);
        } else {
          SetSelectionEnd(date, true);
        }
        return;
      }
      break;
    case kSelectDay:
      break;
  }
  // The day pressed starts the selection whatever the limit says.
  shape_.selection_start = date.Clone();
  // Start and end are the same day here, so a positive limit is met, and this call notifies.
  SetSelectionEnd(*shape_.selection_start, true);
}

// Keeps an arrow's hot state in step with the pointer and repaints just the arrow's area. Outside
// it a repaint is asked for once, on leaving, so moves elsewhere cost nothing.
void CCalendarViewMonth::Hover(bool& hot, const CCalendarRectangle& area, const CCalendarPoint& point) {
  if (area.Contains(&point)) {
    hot = true;
    container_.Invalidate(&area);
  } else if (hot) {
    hot = false;
    container_.Invalidate(&area);
  }
}

void CCalendarViewMonth::OnMouseDown(const CCalendarEventArgMouse& args) {
  container_.SetFocus();
  // Makes the moves that follow count as dragging.
  pressed_ = true;
  const auto& point = args.GetPoint();
  if (!point) return;
  // A click on an arrow pages even when no move came before it.
  Hover(next_hot_, next_arrow_, *point);
  Hover(previous_hot_, previous_arrow_, *point);
  // Done before paging, because that lays out again and replaces the days on which the hit test
  // relies.
  if (const auto day = HitTestDay(*point); day && day->GetDate()) SelectByMode(*day->GetDate(), false);
  if (next_hot_) {
    NextMonth();
  } else if (previous_hot_) {
    PreviousMonth();
  }
}

void CCalendarViewMonth::OnMouseMove(const CCalendarEventArgMouse& args) {
  const auto& point = args.GetPoint();
  if (!point) return;
  if (pressed_) {
    const auto day = HitTestDay(*point);
    // Selects once per day entered; otherwise the listener would be called for each small move
    // within the same day.
    if (day && day.Get() != last_hovered_ && day->GetDate()) {
      SelectByMode(*day->GetDate(), true);
      last_hovered_ = day.Get();
    }
  }
  Hover(next_hot_, next_arrow_, *point);
  Hover(previous_hot_, previous_arrow_, *point);
}

void CCalendarViewMonth::OnMouseWheel(const CCalendarEventArgMouse& args) {
  // The sign alone counts: one event pages one month, whatever the size of the delta.
  if (args.GetWheelDelta() < 0) {
    NextMonth();
  } else {
    PreviousMonth();
  }
}

bool CCalendarViewMonth::IsToday(const CCalendarDateTime& date) const {
  // A date set in today_ takes the place of the clock.
  const auto today = today_ ? today_ : CCalendarDateTime::Now();
  return today && date.IsToday(*today);
}

void CCalendarViewMonth::OnPaint(CCalendarGraphics& graphics) {
  graphics.Clear(container_.GetSystemColor(kSystemWindow));
  const auto area = graphics.GetBounds();
  const bool focused = container_.HasFocus();
  for (std::size_t i = 0; i < months_.size(); ++i) {
    const CCalendarMonth& month = *months_[i];
    const CCalendarRectangle bounds(month.GetLocation()->GetX(), month.GetLocation()->GetY(), shape_.month_width,
                                    month_height_);
    // Months outside the area to be painted are skipped. A missing or empty area restricts
    // nothing.
    if (area && !area->IsEmpty() && !bounds.IntersectsWith(area.Get())) continue;
    PaintMonth(graphics, month, focused);
    // After its month, whose title background would otherwise cover it. With a single column both
    // arrows belong to month 0.
    if (i == 0) DrawArrow(graphics, previous_arrow_, true, previous_hot_);
    if (static_cast<int32_t>(i) == next_arrow_month_) DrawArrow(graphics, next_arrow_, false, next_hot_);
  }
}

// Paints the title, the row of day names with a line below it, and then the days. Each piece goes
// through DrawCell with flags for the parts it has. Without a font or title bounds nothing is
// painted.
void CCalendarViewMonth::PaintMonth(CCalendarGraphics& graphics, const CCalendarMonth& month, bool focused) {
  const auto font = container_.GetFont();
  if (!font || !month.GetTitleBounds()) return;
  const Argb window_text = container_.GetSystemColor(kSystemWindowText);
  const bool has_day_background = colours_.Contains(Color::kDayBackground);
  const Argb day_background = colours_.Get(Color::kDayBackground);
  const std::string title = month.GetDate()->Format(title_format_, locale_);
  DrawCell(graphics, {*month.GetTitleBounds(), title, font.Get(), kTextCenter | kTextVerticalCenter, true,
                      colours_.Get(focused ? Color::kTitleText : Color::kTitleTextInactive), true,
                      colours_.Get(focused ? Color::kTitleBackground : Color::kTitleBackgroundInactive), false, 0});
  const auto& boxes = month.GetDayNameBoxes();
  const auto& names = month.GetDayNames();
  for (std::size_t k = 0; k < boxes.size() && k < names.size(); ++k) {
    DrawCell(graphics, {*boxes[k], names[k], font.Get(), kTextRight | kTextVerticalCenter, true, window_text,
                        has_day_background, day_background, false, 0});
  }
  if (!boxes.empty()) {
    const int32_t y = boxes.front()->GetBottom();
    const int32_t left = month.GetLocation()->GetX();
    graphics.DrawLine(colours_.Get(Color::kTitleBackground), CCalendarPoint(left, y),
                      CCalendarPoint(left + shape_.month_width, y));
  }
  for (const auto& day : month.GetDays()) {
    if (!day->IsVisible() || !day->GetBounds()) continue;
    // Another month's day keeps its grey text even when selected, while its background follows the
    // selection. Days that are neither use the window text colour, and text_role is then ignored.
    const bool selected = day->IsSelected();
    const Color text_role = day->IsOtherMonth() ? Color::kDayTextOtherMonth : Color::kDayTextSelected;
    const bool own_text = day->IsOtherMonth() || selected;
    const Color background = selected ? Color::kDayBackgroundSelected : Color::kDayBackground;
    const std::string number = std::to_string(day->GetDate()->GetDay());
    DrawCell(graphics, {*day->GetBounds(), number, font.Get(), kTextRight | kTextVerticalCenter, true,
                        own_text ? colours_.Get(text_role) : window_text, colours_.Contains(background),
                        colours_.Get(background), IsToday(*day->GetDate()), colours_.Get(Color::kTodayFrame)});
  }
}

// The order matters: the fill would hide the text, and the frame goes last so that neither covers
// it.
void CCalendarViewMonth::DrawCell(CCalendarGraphics& graphics, const Cell& cell) const {
  if (cell.has_background) graphics.FillRectangle(cell.background, cell.bounds);
  if (cell.has_text_colour && !cell.text.empty() && cell.font) {
    graphics.DrawString(cell.text, *cell.font, cell.bounds, cell.text_colour, cell.format);
  }
  if (cell.has_frame) {
    // One less each way keeps the right and bottom lines inside: a cell of 20 at x 0 has its
    // frame's right line at 19.
    graphics.DrawRectangle(cell.frame, CCalendarRectangle(cell.bounds.GetX(), cell.bounds.GetY(),
                                                          cell.bounds.GetWidth() - 1, cell.bounds.GetHeight() - 1));
  }
}

void CCalendarViewMonth::DrawArrow(CCalendarGraphics& graphics, const CCalendarRectangle& r, bool pointing_left,
                                   bool hot) const {
  const Argb colour = colours_.Get(hot ? Color::kArrowHot : Color::kArrow);
  // The tip lies in the middle of the square, so the triangle takes up half of it. For a square of
  // 12 at x 4, the left arrow has its base at 16 and its tip at 10; the right arrow has its base
  // at 4 and the same tip.
  const int32_t middle_x = r.GetX() + r.GetWidth() / 2;
  const int32_t middle_y = r.GetY() + r.GetHeight() / 2;
  const int32_t base = pointing_left ? r.GetRight() : r.GetX();
  graphics.FillPolygon(colour, {{base, r.GetY()}, {base, r.GetY() + r.GetHeight() - 1}, {middle_x, middle_y}});
}

}  // namespace kelo::calendar

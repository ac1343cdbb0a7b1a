// CCalendarViewMonth: the month navigator beside the calendar. It shows as
// many months as fit its window, each with a title, the day names and six
// weeks of day numbers, pages with the arrows in the titles and the wheel,
// and lets the user pick a day, a week, a work week, a month or a range of
// days. Every change the user makes is told to its listener, which then
// shows the picked days in the calendar.
//
// GUI thread only; the container must outlive the view.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "platform/oleaut/locale.h"
#include "views/calendar/model/color_table.h"
#include "views/calendar/model/container.h"
#include "views/calendar/model/date_time.h"
#include "views/calendar/model/geometry.h"
#include "views/calendar/model/month.h"
#include "views/calendar/window/calendar_window.h"

namespace kelo::calendar {

class CCalendarViewMonth : public kelo::corelib::CManagedObject, public CCalendarContent {
 public:
  enum class Color : int32_t {
    kTitleText = 0,
    kTitleTextInactive = 1,
    kTitleBackground = 2,  // also the line under the day names
    kTitleBackgroundInactive = 3,
    kDayBackground = 4,  // unset: those cells are not filled
    kDayBackgroundSelected = 5,
    kDayTextOtherMonth = 6,
    kDayTextSelected = 7,
    kTodayFrame = 8,
    kArrow = 9,
    kArrowHot = 10,
  };
  enum SelectionMode : int32_t { kSelectRange = 0, kSelectDay = 1, kSelectWorkWeek = 2, kSelectWeek = 3, kSelectMonth = 4 };
  // The platform's indexes of the desktop colours the view reads.
  static constexpr int32_t kSystemGreyText = 17;
  static constexpr int32_t kSystemHighlight = 13;
  static constexpr int32_t kSystemHighlightText = 14;
  static constexpr int32_t kSystemWindow = 5;
  static constexpr int32_t kSystemWindowText = 8;
  static constexpr int32_t kSystemCaptionText = 9;
  static constexpr int32_t kSystemInactiveCaptionText = 19;
  static constexpr int32_t kSystemActiveCaption = 2;
  static constexpr int32_t kSystemInactiveCaption = 3;
  // Bit of SetLayoutFlags: the months sit in the middle of the height.
  static constexpr uint32_t kCentreVertically = 0x1;

  CCalendarViewMonth(CCalendarContainer& container, const oleaut::LocaleInfo& locale);

  // Measures the cells and lays the months out.
  bool Recalculate();
  void SetFirstMonth(kelo::corelib::CManagedObjectPtr<CCalendarDateTime> date);
  void NextMonth();
  void PreviousMonth();
  void SetDayNameLength(int32_t length);
  void SetSelectionMode(SelectionMode mode) { selection_mode_ = mode; }
  // 0: no limit; else a selection spans fewer days than this.
  void SetMaximumSelectionDays(int32_t days) { maximum_selection_days_ = days; }
  void SetLayoutFlags(uint32_t flags) { layout_flags_ = flags; }
  // Around the largest text of a cell, on every side.
  void SetPadding(int32_t padding) { padding_ = padding; }
  CCalendarCollectionColors<Color>& GetColors() { return colours_; }
  // The day framed as today; the present day unless a test fixes one.
  void SetToday(kelo::corelib::CManagedObjectPtr<CCalendarDateTime> today) { today_ = std::move(today); }
  // Told of every selection change the user makes, while it happens.
  void SetSelectionListener(std::function<void()> listener) { listener_ = std::move(listener); }

  // A refused change (see SetMaximumSelectionDays) leaves the selection.
  void SetSelectionStart(const CCalendarDateTime& date, bool notify);
  // The end is taken to 23:59:59 of its day.
  void SetSelectionEnd(const CCalendarDateTime& date, bool notify);
  void SetSelection(const CCalendarDateTime& start, const CCalendarDateTime& end);
  const kelo::corelib::CManagedObjectPtr<CCalendarDateTime>& GetSelectionStart() const { return shape_.selection_start; }
  const kelo::corelib::CManagedObjectPtr<CCalendarDateTime>& GetSelectionEnd() const { return shape_.selection_end; }
  void SelectWeek(const CCalendarDateTime& date);
  // Monday to Friday of the date's week; a Sunday takes the week after it.
  void SelectWorkWeek(const CCalendarDateTime& date);
  void SelectMonth(const CCalendarDateTime& date);

  kelo::corelib::CManagedObjectPtr<CCalendarMonthDay> HitTestDay(const CCalendarPoint& point) const;
  const std::vector<kelo::corelib::CManagedObjectPtr<CCalendarMonth>>& GetMonths() const { return months_; }
  int32_t GetCellWidth() const { return shape_.cell_width; }
  int32_t GetCellHeight() const { return shape_.cell_height; }
  // 0 before the cells are measured.
  int32_t GetMonthWidth() const { return shape_.month_width; }
  int32_t GetMonthHeight() const { return month_height_; }
  const CCalendarRectangle& GetPreviousArrow() const { return previous_arrow_; }
  const CCalendarRectangle& GetNextArrow() const { return next_arrow_; }
  // The first day after the last month shown; none before the layout.
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> GetLastDate() const;

  void OnMouseMove(const CCalendarEventArgMouse& args) override;
  void OnMouseWheel(const CCalendarEventArgMouse& args) override;
  void OnMouseDown(const CCalendarEventArgMouse& args) override;
  void OnMouseUp(const CCalendarEventArgMouse&) override { pressed_ = false; }
  void OnPaint(CCalendarGraphics& graphics) override;
  void OnSize() override;

 private:
  struct Cell {
    const CCalendarRectangle& bounds;
    const std::string& text;
    const CCalendarFont* font;
    uint32_t format;
    bool has_text_colour;
    Argb text_colour;
    bool has_background;
    Argb background;
    bool has_frame;
    Argb frame;
  };

  void MeasureCells();
  void Layout();
  void PaintMonth(CCalendarGraphics& graphics, const CCalendarMonth& month, bool focused);
  void DrawCell(CCalendarGraphics& graphics, const Cell& cell) const;
  void DrawArrow(CCalendarGraphics& graphics, const CCalendarRectangle& r, bool pointing_left, bool hot) const;
  void SelectByMode(const CCalendarDateTime& date, bool dragging);
  // Repaints `area` when the pointer's being over it changed or stays.
  void Hover(bool& hot, const CCalendarRectangle& area, const CCalendarPoint& point);
  bool WithinLimit(const CCalendarDateTime& date, const kelo::corelib::CManagedObjectPtr<CCalendarDateTime>& other) const;
  void SelectionChanged();
  bool IsToday(const CCalendarDateTime& date) const;

  CCalendarContainer& container_;
  const oleaut::LocaleInfo& locale_;
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> first_month_date_;  // any day of the first month
  MonthViewShape shape_;
  uint32_t day_name_format_;
  uint32_t title_format_;
  int32_t padding_ = 2;
  int32_t month_height_ = 0;
  int32_t next_arrow_month_ = -1;
  std::vector<kelo::corelib::CManagedObjectPtr<CCalendarMonth>> months_;
  CCalendarRectangle previous_arrow_;
  CCalendarRectangle next_arrow_;
  int32_t first_work_day_ = 1;
  int32_t last_work_day_ = 5;
  CCalendarCollectionColors<Color> colours_;
  bool previous_hot_ = false;
  bool next_hot_ = false;
  bool pressed_ = false;
  SelectionMode selection_mode_ = kSelectRange;
  int32_t maximum_selection_days_ = 0;
  const CCalendarMonthDay* last_hovered_ = nullptr;
  uint32_t layout_flags_ = 0;
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> today_;
  std::function<void()> listener_;
};

}  // namespace kelo::calendar

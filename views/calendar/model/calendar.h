// CCalendar: the root of the calendar's model. It shows one range of days,
// as day columns with a time scale (1 to 8 days) or as a month grid of
// whole weeks (9 to 35 days), holds the items of that range, keeps the
// selection of days, day tops or time-scale units and of items, reacts to
// the mouse input its window passes on, scrolls and zooms, asks its data
// engine for the items of each new range and tells its event handler what
// the user does with items and days. Pixel geometry is the renderer's.
//
// The container, the locale and the calendar's users run on the window's
// thread; the container and the locale must outlive the calendar. Data
// engine and event handler are called synchronously and may call back.
#pragma once

#include <cstdint>

#include "corelib/system/managed_object.h"
#include "platform/oleaut/locale.h"
#include "views/calendar/model/container.h"
#include "views/calendar/model/date_format.h"
#include "views/calendar/model/day.h"
#include "views/calendar/model/event_args.h"
#include "views/calendar/model/item.h"
#include "views/calendar/model/time_scale.h"
#include "views/calendar/model/week.h"
#include "views/calendar/model/work_range.h"

namespace kelo::calendar {

class CCalendar;
class CCalendarRenderer;

class CCalendarDataEngine : public CManagedObject {
 public:
  virtual void OnLoad(CCalendar& calendar, const CCalendarEventArgsLoad& args) = 0;
  virtual void OnItemsArranged(CCalendar& calendar, const CCalendarEventArgs& args) {}
};

class CCalendarEventHandler : public CManagedObject {
 public:
  virtual void OnItemPressed(CCalendar& calendar, const CCalendarEventArgsItem& args) {}
  virtual void OnItemReleased(CCalendar& calendar, const CCalendarEventArgsItem& args) {}
  virtual void OnItemDoubleClick(CCalendar& calendar, const CCalendarEventArgsItem& args) {}
  virtual void OnDayHeaderClick(CCalendar& calendar, const CCalendarEventArgsDay& args) {}
};

using CCalendarCollectionElementSelectable = CCalendarVector<CCalendarElementSelectable>;

class CCalendar : public CManagedObject {
 public:
  enum Mode : int32_t { kMonthGrid = 0, kDayColumns = 1 };
  static constexpr int32_t kMaximumDays = 35;
  static constexpr int32_t kDayColumnLimit = 8;
  static constexpr int32_t kDefaultTimeScale = 30;

  CCalendar(CCalendarContainer& container, const oleaut::LocaleInfo& locale);
  ~CCalendar() override;

  // The item collection, the time scale and Monday to Friday 8:00-17:00 as
  // work time.
  bool Initialize();

  CCalendarContainer& GetContainer() const { return container_; }
  const oleaut::LocaleInfo& GetLocale() const { return locale_; }
  void SetRenderer(CManagedObjectPtr<CCalendarRenderer> renderer);
  const CManagedObjectPtr<CCalendarRenderer>& GetRenderer() const { return renderer_; }
  void SetDataEngine(CManagedObjectPtr<CCalendarDataEngine> engine) { data_engine_ = std::move(engine); }
  const CManagedObjectPtr<CCalendarDataEngine>& GetDataEngine() const { return data_engine_; }
  void SetEventHandler(CManagedObjectPtr<CCalendarEventHandler> handler) {
    event_handler_ = std::move(handler);
  }
  const CManagedObjectPtr<CCalendarEventHandler>& GetEventHandler() const { return event_handler_; }

  // A range of 1 to 35 days rebuilds days and weeks; any other keeps the
  // old ones while the dates, the emptied items and the load use the new.
  void SetStartDate(const CCalendarDateTime* date);
  void SetEndDate(const CCalendarDateTime* date);
  void SetRange(const CCalendarDateTime* start, const CCalendarDateTime* end);
  const CManagedObjectPtr<CCalendarDateTime>& GetStartDate() const { return start_date_; }
  const CManagedObjectPtr<CCalendarDateTime>& GetEndDate() const { return end_date_; }
  void SetTimeScale(int32_t minutes);
  int32_t GetTimeScale() const { return time_scale_; }
  void SetWorkRanges(CManagedObjectPtr<CCalendarCollectionRanges> ranges);
  const CManagedObjectPtr<CCalendarCollectionRanges>& GetWorkRanges() const { return work_ranges_; }
  // 0 or negative: units scrolled off above the day columns.
  void SetScrollPosition(int32_t units);
  int32_t GetScrollPosition() const { return scroll_position_; }

  Mode GetMode() const { return mode_; }
  const CManagedObjectPtr<CCalendarCollectionDays>& GetDays() const { return days_; }
  const CManagedObjectPtr<CCalendarCollectionWeeks>& GetWeeks() const { return weeks_; }
  const CManagedObjectPtr<CCalendarCollectionItems>& GetItems() const { return items_; }
  // Sunday: the weekday weeks begin with.
  int32_t GetFirstDayOfWeek() const { return first_day_of_week_; }
  uint32_t GetDateFormat() const { return kItemDateFormat; }
  uint32_t GetTimeFormat() const { return kItemTimeFormat; }
  // The first day on the same calendar day as `date`.
  CManagedObjectPtr<CCalendarDay> FindDay(const CCalendarDateTime* date) const;
  CManagedObjectPtr<CCalendarRectangle> GetDaysBounds() const;

  void SetSelection(CManagedObjectPtr<CCalendarElementSelectable> anchor,
                    CManagedObjectPtr<CCalendarElementSelectable> focus);
  void SetSelectionAnchor(CManagedObjectPtr<CCalendarElementSelectable> anchor);
  void SetSelectionFocus(CManagedObjectPtr<CCalendarElementSelectable> focus);
  const CManagedObjectPtr<CCalendarElementSelectable>& GetSelectionAnchor() const { return anchor_; }
  const CManagedObjectPtr<CCalendarElementSelectable>& GetSelectionFocus() const { return focus_; }
  const CCalendarCollectionElementSelectable& GetSelectedElements() const { return *selected_; }
  const CManagedObjectPtr<CCalendarRectangle>& GetDirtyRectangle() const { return dirty_; }
  void AddDirtyRectangle(const CCalendarRectangle* rectangle);
  void ClearSelection();
  void ClearItemSelection();
  void InvalidateItem(const CCalendarItem& item);

  CManagedObjectPtr<CCalendarElementSelectable> HitTest(const CCalendarPoint& point,
                                                         bool skip_items) const;
  CManagedObjectPtr<CCalendarItem> HitTestItem(const CCalendarPoint& point) const;

  void OnMouseDown(const CCalendarEventArgMouse& args);
  void OnMouseUp(const CCalendarEventArgMouse& args);
  void OnMouseDoubleClick(const CCalendarEventArgMouse& args);
  void OnMouseWheel(const CCalendarEventArgMouse& args);
  void OnSize() { SetScrollPosition(scroll_position_); }

  // Told by the renderer once it has placed the items of the range.
  void FireItemsArranged();

 private:
  void AfterRangeChange();
  void BuildDays();
  void SelectRange();
  void SelectDays(int32_t first, int32_t last, bool day_tops);
  void SelectUnits(const CCalendarTimeScaleUnit& first, const CCalendarTimeScaleUnit& last);
  void MarkSelected(const CManagedObjectPtr<CCalendarElementSelectable>& element);
  void ScrollWeek(int32_t delta);
  void MoveRange(int32_t days);
  void ScrollRange(int32_t delta);
  void ScrollTimeScale(int32_t delta);
  void ZoomTimeScale(int32_t delta);
  void Relayout();

  CCalendarContainer& container_;
  const oleaut::LocaleInfo& locale_;
  CManagedObjectPtr<CCalendarRenderer> renderer_;
  Mode mode_ = kMonthGrid;
  int32_t time_scale_ = kDefaultTimeScale;
  CManagedObjectPtr<CCalendarDateTime> start_date_ = MakeManaged<CCalendarDateTime>();
  CManagedObjectPtr<CCalendarDateTime> end_date_ = MakeManaged<CCalendarDateTime>();
  int32_t first_day_of_week_ = 0;
  CManagedObjectPtr<CCalendarCollectionItems> items_;
  CManagedObjectPtr<CCalendarCollectionDays> days_;
  CManagedObjectPtr<CCalendarCollectionWeeks> weeks_;
  CManagedObjectPtr<CCalendarCollectionRanges> work_ranges_;
  int32_t scroll_position_ = 0;
  CManagedObjectPtr<CCalendarDataEngine> data_engine_;
  int32_t mouse_state_ = 0;
  CManagedObjectPtr<CCalendarEventHandler> event_handler_;
  CManagedObjectPtr<CCalendarItem> pressed_item_;
  CManagedObjectPtr<CCalendarElementSelectable> anchor_;
  CManagedObjectPtr<CCalendarElementSelectable> focus_;
  CManagedObjectPtr<CCalendarCollectionElementSelectable> selected_ =
      MakeManaged<CCalendarCollectionElementSelectable>();
  CManagedObjectPtr<CCalendarRectangle> dirty_;
};

}  // namespace kelo::calendar

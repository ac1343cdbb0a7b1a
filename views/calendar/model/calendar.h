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

#include "platform/corelib/system/managed_object.h"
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

class CCalendarDataEngine : public kelo::corelib::CManagedObject {
 public:
  virtual void OnLoad(CCalendar& calendar, const CCalendarEventArgsLoad& args) = 0;
  virtual void OnItemsArranged(CCalendar& calendar, const CCalendarEventArgs& args) {}
};

class CCalendarEventHandler : public kelo::corelib::CManagedObject {
 public:
  virtual void OnItemPressed(CCalendar& calendar, const CCalendarEventArgsItem& args) {}
  virtual void OnItemReleased(CCalendar& calendar, const CCalendarEventArgsItem& args) {}
  virtual void OnItemDoubleClick(CCalendar& calendar, const CCalendarEventArgsItem& args) {}
  virtual void OnDayHeaderClick(CCalendar& calendar, const CCalendarEventArgsDay& args) {}
};

using CCalendarCollectionElementSelectable = CCalendarVector<CCalendarElementSelectable>;

class CCalendar : public kelo::corelib::CManagedObject {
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
  void SetRenderer(kelo::corelib::CManagedObjectPtr<CCalendarRenderer> renderer);
  const kelo::corelib::CManagedObjectPtr<CCalendarRenderer>& GetRenderer() const { return renderer_; }
  void SetDataEngine(kelo::corelib::CManagedObjectPtr<CCalendarDataEngine> engine) { data_engine_ = std::move(engine); }
  const kelo::corelib::CManagedObjectPtr<CCalendarDataEngine>& GetDataEngine() const { return data_engine_; }
  void SetEventHandler(kelo::corelib::CManagedObjectPtr<CCalendarEventHandler> handler) {
    event_handler_ = std::move(handler);
  }
  const kelo::corelib::CManagedObjectPtr<CCalendarEventHandler>& GetEventHandler() const { return event_handler_; }

  // A range of 1 to 35 days rebuilds days and weeks; any other keeps the
  // old ones while the dates, the emptied items and the load use the new.
  void SetStartDate(const CCalendarDateTime* date);
  void SetEndDate(const CCalendarDateTime* date);
  void SetRange(const CCalendarDateTime* start, const CCalendarDateTime* end);
  const kelo::corelib::CManagedObjectPtr<CCalendarDateTime>& GetStartDate() const { return start_date_; }
  const kelo::corelib::CManagedObjectPtr<CCalendarDateTime>& GetEndDate() const { return end_date_; }
  void SetTimeScale(int32_t minutes);
  int32_t GetTimeScale() const { return time_scale_; }
  void SetWorkRanges(kelo::corelib::CManagedObjectPtr<CCalendarCollectionRanges> ranges);
  const kelo::corelib::CManagedObjectPtr<CCalendarCollectionRanges>& GetWorkRanges() const { return work_ranges_; }
  // 0 or negative: units scrolled off above the day columns.
  void SetScrollPosition(int32_t units);
  int32_t GetScrollPosition() const { return scroll_position_; }

  Mode GetMode() const { return mode_; }
  const kelo::corelib::CManagedObjectPtr<CCalendarCollectionDays>& GetDays() const { return days_; }
  const kelo::corelib::CManagedObjectPtr<CCalendarCollectionWeeks>& GetWeeks() const { return weeks_; }
  const kelo::corelib::CManagedObjectPtr<CCalendarCollectionItems>& GetItems() const { return items_; }
  // Sunday: the weekday weeks begin with.
  int32_t GetFirstDayOfWeek() const { return first_day_of_week_; }
  uint32_t GetDateFormat() const { return kItemDateFormat; }
  uint32_t GetTimeFormat() const { return kItemTimeFormat; }
  // The first day on the same calendar day as `date`.
  kelo::corelib::CManagedObjectPtr<CCalendarDay> FindDay(const CCalendarDateTime* date) const;
  kelo::corelib::CManagedObjectPtr<CCalendarRectangle> GetDaysBounds() const;

  void SetSelection(kelo::corelib::CManagedObjectPtr<CCalendarElementSelectable> anchor,
                    kelo::corelib::CManagedObjectPtr<CCalendarElementSelectable> focus);
  void SetSelectionAnchor(kelo::corelib::CManagedObjectPtr<CCalendarElementSelectable> anchor);
  void SetSelectionFocus(kelo::corelib::CManagedObjectPtr<CCalendarElementSelectable> focus);
  const kelo::corelib::CManagedObjectPtr<CCalendarElementSelectable>& GetSelectionAnchor() const { return anchor_; }
  const kelo::corelib::CManagedObjectPtr<CCalendarElementSelectable>& GetSelectionFocus() const { return focus_; }
  const CCalendarCollectionElementSelectable& GetSelectedElements() const { return *selected_; }
  const kelo::corelib::CManagedObjectPtr<CCalendarRectangle>& GetDirtyRectangle() const { return dirty_; }
  void AddDirtyRectangle(const CCalendarRectangle* rectangle);
  void ClearSelection();
  void ClearItemSelection();
  void InvalidateItem(const CCalendarItem& item);

  kelo::corelib::CManagedObjectPtr<CCalendarElementSelectable> HitTest(const CCalendarPoint& point,
                                                         bool skip_items) const;
  kelo::corelib::CManagedObjectPtr<CCalendarItem> HitTestItem(const CCalendarPoint& point) const;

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
  void MarkSelected(const kelo::corelib::CManagedObjectPtr<CCalendarElementSelectable>& element);
  void ScrollWeek(int32_t delta);
  void MoveRange(int32_t days);
  void ScrollRange(int32_t delta);
  void ScrollTimeScale(int32_t delta);
  void ZoomTimeScale(int32_t delta);
  void Relayout();

  CCalendarContainer& container_;
  const oleaut::LocaleInfo& locale_;
  kelo::corelib::CManagedObjectPtr<CCalendarRenderer> renderer_;
  Mode mode_ = kMonthGrid;
  int32_t time_scale_ = kDefaultTimeScale;
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> start_date_ = kelo::corelib::MakeManaged<CCalendarDateTime>();
  kelo::corelib::CManagedObjectPtr<CCalendarDateTime> end_date_ = kelo::corelib::MakeManaged<CCalendarDateTime>();
  int32_t first_day_of_week_ = 0;
  kelo::corelib::CManagedObjectPtr<CCalendarCollectionItems> items_;
  kelo::corelib::CManagedObjectPtr<CCalendarCollectionDays> days_;
  kelo::corelib::CManagedObjectPtr<CCalendarCollectionWeeks> weeks_;
  kelo::corelib::CManagedObjectPtr<CCalendarCollectionRanges> work_ranges_;
  int32_t scroll_position_ = 0;
  kelo::corelib::CManagedObjectPtr<CCalendarDataEngine> data_engine_;
  int32_t mouse_state_ = 0;
  kelo::corelib::CManagedObjectPtr<CCalendarEventHandler> event_handler_;
  kelo::corelib::CManagedObjectPtr<CCalendarItem> pressed_item_;
  kelo::corelib::CManagedObjectPtr<CCalendarElementSelectable> anchor_;
  kelo::corelib::CManagedObjectPtr<CCalendarElementSelectable> focus_;
  kelo::corelib::CManagedObjectPtr<CCalendarCollectionElementSelectable> selected_ =
      kelo::corelib::MakeManaged<CCalendarCollectionElementSelectable>();
  kelo::corelib::CManagedObjectPtr<CCalendarRectangle> dirty_;
};

}  // namespace kelo::calendar

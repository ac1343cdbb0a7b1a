// The calendar over the data-stock engine's table "Calendar":
// CCalendarDataEngineKelo loads the entries of every range the calendar
// shows, one per row, a recording in blue and a release in green, and
// CCalendarEventHandlerKelo tells the control of a double-clicked entry
// and shows a day whose header was clicked. GUI thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/contracts/data_stock_interfaces.h"
#include "platform/com/com_ptr.h"
#include "views/calendar/host/calendar_host.h"
#include "views/calendar/model/calendar.h"
#include "views/calendar/model/item.h"

namespace kelo::calendar {

// Text ids of the binding's words, in the module's string table.
enum BindingText : UINT {
  kTextRecordingSuffix = 2001,
  kTextReleaseSuffix = 2002,
};
// The word of that id in the module's language; German by default.
std::string BindingWord(UINT id);

// One entry of a row: its key is the object itself, so that two rows
// alike are still two entries.
class CCalendarItemKelo : public CCalendarItem {
 public:
  using CCalendarItem::CCalendarItem;
  double GetKey() const override;
};

class CCalendarDataEngineKelo : public CCalendarDataEngine {
 public:
  static constexpr Argb kRecordingColour = 0xFF0000FF;
  static constexpr Argb kReleaseColour = 0xFF00FF00;
  static constexpr Argb kOtherColour = 0xFFFF0000;

  explicit CCalendarDataEngineKelo(CComPtr<kelo::data_stock::IDataStockTable> table) : table_(std::move(table)) {}

  // Entries that overlap the range, the latest begin first.
  void OnLoad(CCalendar& calendar, const CCalendarEventArgsLoad& args) override;

  // The query for a range: entries that begin before it ends and end after
  // it begins, so that a cycle over midnight shows on both days.
  static std::u16string RangeClause(const CCalendarDateTime& start, const CCalendarDateTime& end);
  // The entry of a row, none for a row of another shape.
  static kelo::corelib::CManagedObjectPtr<CCalendarItem> ItemOf(CCalendar& calendar, const VARIANT& row);

 private:
  CComPtr<kelo::data_stock::IDataStockTable> table_;
};

class CCalendarEventHandlerKelo : public CCalendarEventHandler {
 public:
  // Given the entry's record file, as the row named it.
  using DoubleClick = std::function<void(const std::string& description)>;

  // The host outlives the handler (the calendar it belongs to is the
  // host's).
  CCalendarEventHandlerKelo(DoubleClick double_click, CCalendarHostWindow* host)
      : double_click_(std::move(double_click)), host_(host) {}

  void OnItemDoubleClick(CCalendar& calendar, const CCalendarEventArgsItem& args) override;
  // The navigator shows the day's month and picks the day, which the host
  // then shows in the calendar.
  void OnDayHeaderClick(CCalendar& calendar, const CCalendarEventArgsDay& args) override;

 private:
  DoubleClick double_click_;
  CCalendarHostWindow* host_;
};

}  // namespace kelo::calendar

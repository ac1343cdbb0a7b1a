// The calendar control's dispatch face: IGuiCalendarView's members with
// their DISPIDs, so that containers calling by name reach the same
// operations as callers of the interface.
#include "views/calendar/control/calendar_view.h"
#include "views/common/control_support.h"

namespace kelo::calendar {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;

std::span<const DispatchMember<CComGuiCalendarView>> CComGuiCalendarView::DispatchMembers() {
  using S = CComGuiCalendarView;
  static const DispatchMember<S> members[] = {
      KELO_VIEW_PROPERTY(LocaleID, -705, VT_UI4, ulVal),
      KELO_VIEW_PROPERTY(TabStop, -516, VT_I4, lVal),
      KELO_VIEW_PROPERTY(BorderVisible, -519, VT_I4, lVal),
      {u"SetStorage", 1, DISPATCH_METHOD, {VT_VARIANT}, [](S& s, DispatchCall& c) { return s.SetStorage(c[0]); }},
      {u"SetOperation", 10, DISPATCH_METHOD, {VT_UI4, VT_I4},
       [](S& s, DispatchCall& c) { return s.SetOperation(c[0].ulVal, c[1].lVal); }},
      KELO_VIEW_OUT_METHOD(GetOperation, 11, VT_UI4, ulVal),
      {u"Command", 14, DISPATCH_METHOD, {VT_UI4}, [](S& s, DispatchCall& c) { return s.Command(c[0].ulVal); }},
  };
  return members;
}

}  // namespace kelo::calendar

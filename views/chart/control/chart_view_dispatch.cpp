// The chart control's dispatch face: IGuiChartView's members with their
// DISPIDs, so that containers calling by name reach the same operations as
// callers of the interface.
#include "views/chart/control/chart_view.h"
#include "views/common/control_support.h"

namespace kelo::chart {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;

// Maps each name and dispatch id to a typed method of the control. An entry holds the call kind,
// the expected argument types and a captureless lambda that unpacks the arguments and calls the
// method. Arguments are indexed in declaration order, so c[0] is the first parameter, and the
// union member read must fit the listed type. Stock properties have negative ids and come from the
// macro, the methods have positive ids.
std::span<const DispatchMember<CComGuiChartView>> CComGuiChartView::DispatchMembers() {
  using S = CComGuiChartView;
  // Static, so the array is built on the first call and outlives each span handed out.
  static const DispatchMember<S> members[] = {
      KELO_VIEW_PROPERTY(LocaleID, -705, VT_UI4, ulVal),
      KELO_VIEW_PROPERTY(BackColor, -501, VT_UI4, ulVal),
      KELO_VIEW_PROPERTY(ForeColor, -513, VT_UI4, ulVal),
      KELO_VIEW_PROPERTY(Enabled, -514, VT_BOOL, boolVal),
      KELO_VIEW_PROPERTY(TabStop, -516, VT_BOOL, boolVal),
      KELO_VIEW_PROPERTY(Caption, -518, VT_BSTR, bstrVal),
      KELO_VIEW_PROPERTY(BorderVisible, -519, VT_BOOL, boolVal),
      {u"SetStorage", 1, DISPATCH_METHOD, {VT_DISPATCH, VT_BOOL},
       [](S& s, DispatchCall& c) { return s.SetStorage(c[0].pdispVal, c[1].boolVal); }},
      {u"SetOperation", 10, DISPATCH_METHOD, {VT_UI4, VT_BOOL},
       [](S& s, DispatchCall& c) { return s.SetOperation(c[0].ulVal, c[1].boolVal); }},
      {u"GetOperation", 11, DISPATCH_METHOD, {},
       [](S& s, DispatchCall& c) {
         // VT_UI4 has to match the ulVal member through which the lambda's pointer writes.
         return kelo::views::DispatchOut(c, VT_UI4, &c.result->ulVal, [&](ULONG* o) { return s.GetOperation(o); });
       }},
      {u"SetChartSettings", 12, DISPATCH_METHOD, {VT_DISPATCH},
       [](S& s, DispatchCall& c) { return s.SetChartSettings(c[0].pdispVal); }},
      {u"GetChartSettings", 13, DISPATCH_METHOD, {VT_DISPATCH},
       [](S& s, DispatchCall& c) { return s.GetChartSettings(c[0].pdispVal); }},
      {u"Command", 14, DISPATCH_METHOD, {VT_UI4}, [](S& s, DispatchCall& c) { return s.Command(c[0].ulVal); }},
      {u"ShowLegend", 20, DISPATCH_METHOD, {VT_BOOL}, [](S& s, DispatchCall& c) { return s.ShowLegend(c[0].boolVal); }},
      {u"SetColorMode", 21, DISPATCH_METHOD, {VT_UI4},
       [](S& s, DispatchCall& c) { return s.SetColorMode(c[0].ulVal); }},
  };
  return members;
}

}  // namespace kelo::chart

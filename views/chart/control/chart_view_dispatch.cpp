// The chart control's dispatch face: IGuiChartView's members with their
// DISPIDs, so that containers calling by name reach the same operations as
// callers of the interface.
#include "views/chart/control/chart_view.h"

namespace kelo::chart {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;

namespace {

template <class T, class F>
HRESULT Out(DispatchCall& c, VARTYPE type, T* slot, F&& f) {
  c.result->vt = type;
  *slot = T{};
  return f(slot);
}

}  // namespace

#define KELO_CHART_PROPERTY(Name, id, type, field)                                                     \
  {u"" #Name, id, DISPATCH_PROPERTYPUT, {type}, [](S& s, DispatchCall& c) { return s.put_##Name(c[0].field); }}, \
      {u"" #Name, id, DISPATCH_PROPERTYGET, {},                                                         \
       [](S& s, DispatchCall& c) {                                                                      \
         return Out(c, type, &c.result->field, [&](auto* o) { return s.get_##Name(o); });               \
       }}

std::span<const DispatchMember<CComGuiChartView>> CComGuiChartView::DispatchMembers() {
  using S = CComGuiChartView;
  static const DispatchMember<S> members[] = {
      KELO_CHART_PROPERTY(LocaleID, -705, VT_UI4, ulVal),
      KELO_CHART_PROPERTY(BackColor, -501, VT_UI4, ulVal),
      KELO_CHART_PROPERTY(ForeColor, -513, VT_UI4, ulVal),
      KELO_CHART_PROPERTY(Enabled, -514, VT_BOOL, boolVal),
      KELO_CHART_PROPERTY(TabStop, -516, VT_BOOL, boolVal),
      KELO_CHART_PROPERTY(Caption, -518, VT_BSTR, bstrVal),
      KELO_CHART_PROPERTY(BorderVisible, -519, VT_BOOL, boolVal),
      {u"SetStorage", 1, DISPATCH_METHOD, {VT_DISPATCH, VT_BOOL},
       [](S& s, DispatchCall& c) { return s.SetStorage(c[0].pdispVal, c[1].boolVal); }},
      {u"SetOperation", 10, DISPATCH_METHOD, {VT_UI4, VT_BOOL},
       [](S& s, DispatchCall& c) { return s.SetOperation(c[0].ulVal, c[1].boolVal); }},
      {u"GetOperation", 11, DISPATCH_METHOD, {},
       [](S& s, DispatchCall& c) {
         return Out(c, VT_UI4, &c.result->ulVal, [&](ULONG* o) { return s.GetOperation(o); });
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

#undef KELO_CHART_PROPERTY

}  // namespace kelo::chart

// The report view's dispatch face: IGuiReportView's members with their
// DISPIDs, so that containers calling by name reach the same operations.
#include "views/common/control_support.h"
#include "views/report/report_view.h"

namespace kelo::views::report {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;

std::span<const DispatchMember<CComGuiReportView>> CComGuiReportView::DispatchMembers() {
  using S = CComGuiReportView;
  static const DispatchMember<S> members[] = {
      KELO_VIEW_PROPERTY(LocaleID, -705, VT_UI4, ulVal),
      KELO_VIEW_PROPERTY(Enabled, -514, VT_I4, lVal),
      KELO_VIEW_PROPERTY(TabStop, -516, VT_I4, lVal),
      KELO_VIEW_PROPERTY(BorderVisible, -519, VT_I4, lVal),
      {u"SetStorage", 1, DISPATCH_METHOD, {VT_DISPATCH},
       [](S& s, DispatchCall& c) { return s.SetStorage(c[0].pdispVal); }},
      {u"SetMode", 2, DISPATCH_METHOD, {VT_UI4}, [](S& s, DispatchCall& c) { return s.SetMode(c[0].ulVal); }},
      KELO_VIEW_OUT_METHOD(GetMode, 3, VT_UI4, ulVal),
      {u"SetEntry", 4, DISPATCH_METHOD, {VT_BSTR}, [](S& s, DispatchCall& c) { return s.SetEntry(c[0].bstrVal); }},
  };
  return members;
}

}  // namespace kelo::views::report

// The message view's dispatch face: IGuiMessageView2's members with their
// DISPIDs, so that containers calling by name reach the same operations.
#include "views/common/control_support.h"
#include "views/message/message_view.h"

namespace kelo::views::message {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;

// Containers that know the control only by name or DISPID reach it through this table. Where a
// lambda is written out, it gets the control as s and captures nothing, so one table serves all
// instances.
std::span<const DispatchMember<CComGuiMessageView>> CComGuiMessageView::DispatchMembers() {
  using S = CComGuiMessageView;
  // Static because the returned span only points at the table; a local array would be gone on
  // return.
  static const DispatchMember<S> members[] = {
      KELO_VIEW_PROPERTY(LocaleID, -705, VT_UI4, ulVal),
      KELO_VIEW_PROPERTY(BackColor, -501, VT_UI4, ulVal),
      KELO_VIEW_PROPERTY(ForeColor, -513, VT_UI4, ulVal),
      KELO_VIEW_PROPERTY(Enabled, -514, VT_I4, lVal),
      {u"Window",
       -515,
       DISPATCH_PROPERTYGET,
       {},
       [](S& s, DispatchCall& c) {
         // lVal is the VARIANT member that belongs to VT_I4, so the two must change together.
         return kelo::views::DispatchOut(c, VT_I4, &c.result->lVal, [&](LONG* o) { return s.get_Window(o); });
       }},
      KELO_VIEW_PROPERTY(TabStop, -516, VT_I4, lVal),
      KELO_VIEW_PROPERTY(Caption, -518, VT_BSTR, bstrVal),
      KELO_VIEW_PROPERTY(BorderVisible, -519, VT_I4, lVal),
      {u"SetLog", 100, DISPATCH_METHOD, {VT_VARIANT}, [](S& s, DispatchCall& c) { return s.SetLog(c[0]); }},
  };
  return members;
}

}  // namespace kelo::views::message

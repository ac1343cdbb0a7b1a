// The protocol view's dispatch face: IGuiProtocolView's members with their
// DISPIDs, so that containers calling by name reach the same operations.
#include "views/common/control_support.h"
#include "views/protocol/protocol_view.h"

namespace kelo::views::protocol {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;

std::span<const DispatchMember<CComGuiProtocolView>> CComGuiProtocolView::DispatchMembers() {
  using S = CComGuiProtocolView;
  static const DispatchMember<S> members[] = {
      KELO_VIEW_PROPERTY(LocaleID, -705, VT_UI4, ulVal),
      KELO_VIEW_PROPERTY(Enabled, -514, VT_I4, lVal),
      KELO_VIEW_PROPERTY(TabStop, -516, VT_I4, lVal),
      KELO_VIEW_PROPERTY(BorderVisible, -519, VT_I4, lVal),
      {u"SetStorage", 10, DISPATCH_METHOD, {VT_DISPATCH},
       [](S& s, DispatchCall& c) { return s.SetStorage(c[0].pdispVal); }},
      {u"GetFocusedItem", 40, DISPATCH_METHOD, {}, [](S& s, DispatchCall& c) { return s.GetFocusedItem(c.result); }},
      {u"Refresh", 50, DISPATCH_METHOD, {}, [](S& s, DispatchCall&) { return s.Refresh(); }},
  };
  return members;
}

}  // namespace kelo::views::protocol

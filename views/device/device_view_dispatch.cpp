// The device view's dispatch face: IGuiDeviceView2's members with their
// DISPIDs, so that containers calling by name reach the same operations.
#include "views/common/control_support.h"
#include "views/device/device_view.h"

namespace kelo::views::device {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;

// The handlers are captureless lambdas that get the instance as their first argument, so one table
// serves every CComGuiDeviceView.
std::span<const DispatchMember<CComGuiDeviceView>> CComGuiDeviceView::DispatchMembers() {
  using S = CComGuiDeviceView;
  // A handler reads a fixed union member and does not look at vt, so an entry's argument types and
  // its lambda must be changed together: Sort declares VT_UI4 and reads c[0].ulVal. SetRegistry
  // takes the whole VARIANT instead, which leaves the type check to the method. Negative DISPIDs
  // are the ones COM reserves for stock and ambient members; the positive ones belong to this
  // interface.
  static const DispatchMember<S> members[] = {
      KELO_VIEW_PROPERTY(LocaleID, -705, VT_UI4, ulVal),
      KELO_VIEW_PROPERTY(BackColor, -501, VT_UI4, ulVal),
      KELO_VIEW_PROPERTY(Enabled, -514, VT_I4, lVal),
      KELO_VIEW_PROPERTY(TabStop, -516, VT_I4, lVal),
      KELO_VIEW_PROPERTY(Caption, -518, VT_BSTR, bstrVal),
      KELO_VIEW_PROPERTY(BorderVisible, -519, VT_I4, lVal),
      KELO_VIEW_PROPERTY(Mode, 1, VT_UI4, ulVal),
      {u"SetStorage", 3, DISPATCH_METHOD, {VT_DISPATCH},
       [](S& s, DispatchCall& c) { return s.SetStorage(c[0].pdispVal); }},
      {u"Refresh", 4, DISPATCH_METHOD, {}, [](S& s, DispatchCall&) { return s.Refresh(); }},
      {u"GetFocusedItem", 5, DISPATCH_METHOD, {}, [](S& s, DispatchCall& c) { return s.GetFocusedItem(c.result); }},
      {u"GetSelectedItems", 6, DISPATCH_METHOD, {}, [](S& s, DispatchCall& c) { return s.GetSelectedItems(c.result); }},
      KELO_VIEW_OUT_METHOD(GetSelectedCount, 7, VT_UI4, ulVal),
      KELO_VIEW_OUT_METHOD(IsFocused, 8, VT_I4, lVal),
      KELO_VIEW_OUT_METHOD(GetPossibleOperations, 9, VT_UI4, ulVal),
      {u"Sort", 10, DISPATCH_METHOD, {VT_UI4}, [](S& s, DispatchCall& c) { return s.Sort(c[0].ulVal); }},
      {u"SelectAll", 11, DISPATCH_METHOD, {}, [](S& s, DispatchCall&) { return s.SelectAll(); }},
      {u"SetRegistry", 100, DISPATCH_METHOD, {VT_VARIANT}, [](S& s, DispatchCall& c) { return s.SetRegistry(c[0]); }},
  };
  // The result is a view of the static array, so it stays valid after the return.
  return members;
}

}  // namespace kelo::views::device

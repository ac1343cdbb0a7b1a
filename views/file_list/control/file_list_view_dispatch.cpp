// The record list control's dispatch face: IGuiFileListView's members with
// their DISPIDs, so that containers calling by name reach the same
// operations as callers of the interface.
#include "views/file_list/control/file_list_view.h"

#include "views/common/control_support.h"

namespace kelo::views::file_list {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;

// Each entry pairs a name and DISPID with argument types and a lambda that unpacks the call. The
// lambda reads the union member that fits the declared type, so the type list and the lambda must
// change together. Arguments are in declared order: SetFileSpecification with a path, 0 and a
// filter gives c[0].bstrVal, c[1].ulVal = 0 and c[2], and lands in SetFolder, whose name differs
// from the dispatch name.
std::span<const DispatchMember<CComGuiFileListView>> CComGuiFileListView::DispatchMembers() {
  using S = CComGuiFileListView;
  // Negative ids are the stock OLE control DISPIDs. Callers may bind by number, so an id must stay
  // with its member.
  static const DispatchMember<S> members[] = {
      KELO_VIEW_PROPERTY(LocaleID, -705, VT_UI4, ulVal),
      KELO_VIEW_PROPERTY(Enabled, -514, VT_BOOL, boolVal),
      KELO_VIEW_PROPERTY(TabStop, -516, VT_BOOL, boolVal),
      KELO_VIEW_PROPERTY(BorderVisible, -519, VT_BOOL, boolVal),
      KELO_VIEW_PROPERTY(Mode, 1, VT_UI4, ulVal),
      {u"SetFileSpecification", 2, DISPATCH_METHOD, {VT_BSTR, VT_UI4, VT_VARIANT},
       [](S& s, DispatchCall& c) { return s.SetFolder(c[0].bstrVal, c[1].ulVal, c[2]); }},
      {u"GetFocusedItem", 10, DISPATCH_METHOD, {}, [](S& s, DispatchCall& c) { return s.GetFocusedItem(c.result); }},
      {u"GetSelectedItems", 11, DISPATCH_METHOD, {},
       [](S& s, DispatchCall& c) { return s.GetSelectedItems(c.result); }},
      KELO_VIEW_OUT_METHOD(GetSelectedCount, 12, VT_UI4, ulVal),
      KELO_VIEW_OUT_METHOD(IsFocused, 13, VT_BOOL, boolVal),
      {u"Sort", 30, DISPATCH_METHOD, {VT_UI4}, [](S& s, DispatchCall& c) { return s.Sort(c[0].ulVal); }},
      {u"SelectAll", 40, DISPATCH_METHOD, {}, [](S& s, DispatchCall&) { return s.SelectAll(); }},
      {u"SetFilter", 50, DISPATCH_METHOD, {VT_VARIANT}, [](S& s, DispatchCall& c) { return s.SetFilter(c[0]); }},
      {u"GetValue", 60, DISPATCH_METHOD, {VT_VARIANT, VT_UI4},
       [](S& s, DispatchCall& c) { return s.GetValue(c[0], c[1].ulVal, c.result); }},
      {u"SetColors", 70, DISPATCH_METHOD, {VT_VARIANT}, [](S& s, DispatchCall& c) { return s.SetColors(c[0]); }},
      {u"GetFilter", 80, DISPATCH_METHOD, {}, [](S& s, DispatchCall& c) { return s.GetFilter(c.result); }},
  };
  // The span only points at the array, which must therefore be static to outlive this call.
  return members;
}

}  // namespace kelo::views::file_list

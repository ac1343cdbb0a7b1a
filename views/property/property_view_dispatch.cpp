// The property view's dispatch face: IGuiPropertyView2's members with
// their DISPIDs, so that containers calling by name reach the same
// operations. The marking colour of Validate and Highlight, a pointer on
// the interface, comes as a number (by value or by reference); a missing,
// empty or null argument is the null pointer.
#include "views/common/control_support.h"
#include "views/property/property_view.h"

namespace kelo::views::property {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;

namespace {

// The marking colour a caller passed: none, or a number held by `value`.
// False for an argument that is no colour.
bool MarkingColour(const VARIANT& argument, ULONG& value, ULONG*& colour) {
  // The result says only whether the argument was acceptable; whether a colour was given shows in
  // `colour`. The callers' lambdas turn false into DISP_E_TYPEMISMATCH before the view is touched.
  colour = nullptr;
  // VT_ERROR is how Automation passes an optional argument that was left out, so it counts as no
  // colour and not as a failure.
  if (argument.vt == VT_EMPTY || argument.vt == VT_NULL || argument.vt == VT_ERROR) return true;
  CComVariant number;
  // This converts and does not just check the type: a VT_I4 of 255 passes as 255, while -1 has no
  // unsigned value and is refused.
  if (FAILED(VariantChangeTypeEx(&number, &argument, 0, 0, VT_UI4))) return false;
  value = number.ulVal;
  // The pointer goes to the caller's variable because `number` dies on return. `value` must
  // therefore outlive every use of `colour`.
  colour = &value;
  return true;
}

}  // namespace

// Each entry ties a name and DISPID to a call kind, the argument types and a lambda without
// captures that forwards to the C++ method. Callers may bind by number as well as by name, so an
// existing DISPID must keep its meaning; the negative ones lie in the range that Automation
// reserves for standard members.
std::span<const DispatchMember<CComGuiPropertyView>> CComGuiPropertyView::DispatchMembers() {
  using S = CComGuiPropertyView;
  // The array must be static, since the returned span only points at it.
  static const DispatchMember<S> members[] = {
      KELO_VIEW_PROPERTY(LocaleID, -705, VT_UI4, ulVal),
      KELO_VIEW_PROPERTY(BackColor, -501, VT_UI4, ulVal),
      KELO_VIEW_PROPERTY(Enabled, -514, VT_I4, lVal),
      KELO_VIEW_PROPERTY(TabStop, -516, VT_I4, lVal),
      KELO_VIEW_PROPERTY(Caption, -518, VT_BSTR, bstrVal),
      KELO_VIEW_PROPERTY(BorderVisible, -519, VT_I4, lVal),
      KELO_VIEW_PROPERTY(Valid, -524, VT_I4, lVal),
      {u"SetStorage", 1, DISPATCH_METHOD, {VT_DISPATCH},
       [](S& s, DispatchCall& c) { return s.SetStorage(c[0].pdispVal); }},
      KELO_VIEW_PROPERTY(Expanded, 2, VT_BOOL, boolVal),
      {u"Validate", 20, DISPATCH_METHOD, {VT_VARIANT},
       [](S& s, DispatchCall& c) {
         // Both locals stay in the lambda's own frame, because `colour` may point at `value` until
         // Validate has returned.
         ULONG value = 0;
         ULONG* colour = nullptr;
         if (!MarkingColour(c[0], value, colour)) return DISP_E_TYPEMISMATCH;
         // The type tag and the result field have to agree: VT_BOOL goes with `boolVal`, just as
         // the GetMode entry pairs VT_UI4 with `ulVal`.
         return kelo::views::DispatchOut(c, VT_BOOL, &c.result->boolVal,
                                         [&](VARIANT_BOOL* valid) { return s.Validate(colour, valid); });
       }},
      {u"SetMode", 3, DISPATCH_METHOD, {VT_UI4}, [](S& s, DispatchCall& c) { return s.SetMode(c[0].ulVal); }},
      KELO_VIEW_OUT_METHOD(GetMode, 4, VT_UI4, ulVal),
      {u"SetPropertyType", 5, DISPATCH_METHOD, {VT_UI4},
       [](S& s, DispatchCall& c) { return s.SetPropertyType(c[0].ulVal); }},
      KELO_VIEW_OUT_METHOD(GetPropertyType, 6, VT_UI4, ulVal),
      {u"StartTracking", 7, DISPATCH_METHOD, {}, [](S& s, DispatchCall&) { return s.StartTracking(); }},
      {u"StopTracking", 8, DISPATCH_METHOD, {VT_BOOL},
       [](S& s, DispatchCall& c) { return s.StopTracking(c[0].boolVal); }},
      {u"Commit", 30, DISPATCH_METHOD, {}, [](S& s, DispatchCall&) { return s.Commit(); }},
      {u"Revert", 31, DISPATCH_METHOD, {}, [](S& s, DispatchCall&) { return s.Revert(); }},
      {u"GetFocusedItem", 40, DISPATCH_METHOD, {}, [](S& s, DispatchCall& c) { return s.GetFocusedItem(c.result); }},
      {u"SetFocusedItem", 41, DISPATCH_METHOD, {VT_VARIANT, VT_BOOL},
       [](S& s, DispatchCall& c) { return s.SetFocusedItem(c[0], c[1].boolVal); }},
      {u"Highlight", 50, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT},
       [](S& s, DispatchCall& c) {
         // As in Validate, the number behind the pointer must live until Highlight returns.
         ULONG value = 0;
         ULONG* colour = nullptr;
         // The colour is the second argument here. The first is handed to Highlight as the VARIANT
         // it came in, with no conversion in this lambda.
         if (!MarkingColour(c[1], value, colour)) return DISP_E_TYPEMISMATCH;
         return s.Highlight(c[0], colour);
       }},
      {u"Expand", 51, DISPATCH_METHOD, {VT_VARIANT, VT_BOOL},
       [](S& s, DispatchCall& c) { return s.Expand(c[0], c[1].boolVal); }},
      {u"SetAccessory", 100, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT, VT_VARIANT},
       [](S& s, DispatchCall& c) { return s.SetAccessory(c[0], c[1], c[2]); }},
      {u"SetGui", 101, DISPATCH_METHOD, {VT_UI4}, [](S& s, DispatchCall& c) { return s.SetGui(c[0].ulVal); }},
      KELO_VIEW_OUT_METHOD(GetGui, 102, VT_UI4, ulVal),
      {u"SetNotifyMask", 103, DISPATCH_METHOD, {VT_UI4},
       [](S& s, DispatchCall& c) { return s.SetNotifyMask(c[0].ulVal); }},
      {u"Persist", 104, DISPATCH_METHOD, {VT_UI4}, [](S& s, DispatchCall& c) { return s.Persist(c[0].ulVal); }},
      {u"Refresh", 105, DISPATCH_METHOD, {VT_UI4}, [](S& s, DispatchCall& c) { return s.Refresh(c[0].ulVal); }},
      {u"SetRegistry", 106, DISPATCH_METHOD, {VT_VARIANT}, [](S& s, DispatchCall& c) { return s.SetRegistry(c[0]); }},
      {u"IsDirty", 107, DISPATCH_METHOD, {}, [](S& s, DispatchCall& c) { return s.IsDirty(c.result); }},
      {u"GetValue", 108, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT, VT_VARIANT},
       [](S& s, DispatchCall& c) { return s.GetValue(c[0], c[1], c[2], c.result); }},
      {u"SetColor", 109, DISPATCH_METHOD, {VT_UI4, VT_UI4},
       [](S& s, DispatchCall& c) { return s.SetColor(c[0].ulVal, c[1].ulVal); }},
  };
  // The array turns into a span that carries its length, so a new entry needs no count to be kept
  // in step.
  return members;
}

}  // namespace kelo::views::property

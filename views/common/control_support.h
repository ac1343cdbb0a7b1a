// What the view controls' COM faces share: every method answers E_FAIL for
// what it raised, out values are checked for null, and the dispatch tables
// list a property's put and get under one DISPID.
#pragma once

#include "platform/com/dispatch_table.h"

namespace kelo::views {

template <class Body>
HRESULT Guarded(Body body) {
  try {
    return body();
  } catch (...) {
    return E_FAIL;
  }
}

template <class T>
HRESULT Out(T* out, T value) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

// A dispatch member's result slot of that type, filled by the getter.
template <class T, class F>
HRESULT DispatchOut(kelo::com::DispatchCall& c, VARTYPE type, T* slot, F&& f) {
  c.result->vt = type;
  *slot = T{};
  return f(slot);
}

}  // namespace kelo::views

// The put and get rows of a property Name of the class S in a dispatch
// table: the VARIANT field `field` carries the value of type `type`.
#define KELO_VIEW_PROPERTY(Name, id, type, field)                                                        \
  {u"" #Name, id, DISPATCH_PROPERTYPUT, {type},                                                          \
   [](S& s, kelo::com::DispatchCall& c) { return s.put_##Name(c[0].field); }},                            \
      {u"" #Name, id, DISPATCH_PROPERTYGET, {}, [](S& s, kelo::com::DispatchCall& c) {                    \
         return kelo::views::DispatchOut(c, type, &c.result->field, [&](auto* o) { return s.get_##Name(o); }); \
       }}

// A method Name of S whose only argument is its result.
#define KELO_VIEW_OUT_METHOD(Name, id, type, field)                                                       \
  {u"" #Name, id, DISPATCH_METHOD, {}, [](S& s, kelo::com::DispatchCall& c) {                             \
     return kelo::views::DispatchOut(c, type, &c.result->field, [&](auto* o) { return s.Name(o); });     \
   }}

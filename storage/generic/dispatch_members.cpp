// The dispatch faces of the storage classes: one member per operation with
// its DISPID, in the order of the interfaces. The last out argument of an
// operation is the call's result.
#include "storage/generic/com_kelo_enumerators.h"
#include "storage/generic/com_kelo_property.h"
#include "storage/generic/com_kelo_storage.h"
#include "storage/generic/com_kelo_stream.h"
#include "storage/generic/com_storage_creator.h"

namespace kelo::storage {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;

namespace {

constexpr VARTYPE kInOut = VT_BYREF | VT_VARIANT;

// An optional VARIANT pointer argument: a missing or empty one is null.
VARIANT* Optional(VARIANT& v) { return v.vt == VT_EMPTY || v.vt == VT_ERROR ? nullptr : &v; }


template <class F>
HRESULT OutDispatch(DispatchCall& c, F&& f) {
  c.result->vt = VT_DISPATCH;
  c.result->pdispVal = nullptr;
  return f(&c.result->pdispVal);
}
template <class F>
HRESULT OutText(DispatchCall& c, F&& f) {
  c.result->vt = VT_BSTR;
  c.result->bstrVal = nullptr;
  return f(&c.result->bstrVal);
}
template <class F>
HRESULT OutNumber(DispatchCall& c, F&& f) {
  c.result->vt = VT_UI4;
  c.result->ulVal = 0;
  return f(&c.result->ulVal);
}
template <class F>
HRESULT OutBool(DispatchCall& c, F&& f) {
  c.result->vt = VT_BOOL;
  c.result->boolVal = VARIANT_FALSE;
  return f(&c.result->boolVal);
}

}  // namespace

std::span<const DispatchMember<CComKeloStorage>> CComKeloStorage::DispatchMembers() {
  using S = CComKeloStorage;
  static const DispatchMember<S> members[] = {
      {u"CreateStorage", 1, DISPATCH_METHOD, {VT_BSTR, VT_UI4},
       [](S& s, DispatchCall& c) { return OutDispatch(c, [&](IDispatch** o) { return s.CreateStorage(c[0].bstrVal, c[1].ulVal, o); }); }},
      {u"CreateStream", 2, DISPATCH_METHOD, {VT_BSTR, VT_UI4},
       [](S& s, DispatchCall& c) { return OutDispatch(c, [&](IDispatch** o) { return s.CreateStream(c[0].bstrVal, c[1].ulVal, o); }); }},
      {u"CreateProperty", 3, DISPATCH_METHOD, {VT_UI4, VT_UI4},
       [](S& s, DispatchCall& c) { return OutDispatch(c, [&](IDispatch** o) { return s.CreateProperty(c[0].ulVal, c[1].ulVal, o); }); }},
      {u"GetStorage", 10, DISPATCH_METHOD, {VT_BSTR, VT_UI4},
       [](S& s, DispatchCall& c) { return OutDispatch(c, [&](IDispatch** o) { return s.GetStorage(c[0].bstrVal, c[1].ulVal, o); }); }},
      {u"GetStream", 11, DISPATCH_METHOD, {VT_BSTR, VT_UI4},
       [](S& s, DispatchCall& c) { return OutDispatch(c, [&](IDispatch** o) { return s.GetStream(c[0].bstrVal, c[1].ulVal, o); }); }},
      {u"GetProperty", 12, DISPATCH_METHOD, {VT_UI4, VT_UI4},
       [](S& s, DispatchCall& c) { return OutDispatch(c, [&](IDispatch** o) { return s.GetProperty(c[0].ulVal, c[1].ulVal, o); }); }},
      {u"GetStorageEnumerator", 20, DISPATCH_METHOD, {},
       [](S& s, DispatchCall& c) { return OutDispatch(c, [&](IDispatch** o) { return s.GetStorageEnumerator(o); }); }},
      {u"GetStreamEnumerator", 21, DISPATCH_METHOD, {},
       [](S& s, DispatchCall& c) { return OutDispatch(c, [&](IDispatch** o) { return s.GetStreamEnumerator(o); }); }},
      {u"GetPropertyEnumerator", 22, DISPATCH_METHOD, {},
       [](S& s, DispatchCall& c) { return OutDispatch(c, [&](IDispatch** o) { return s.GetPropertyEnumerator(o); }); }},
      {u"RemoveStorage", 30, DISPATCH_METHOD, {VT_BSTR}, [](S& s, DispatchCall& c) { return s.RemoveStorage(c[0].bstrVal); }},
      {u"RemoveStream", 31, DISPATCH_METHOD, {VT_BSTR}, [](S& s, DispatchCall& c) { return s.RemoveStream(c[0].bstrVal); }},
      {u"RemoveProperty", 32, DISPATCH_METHOD, {VT_UI4}, [](S& s, DispatchCall& c) { return s.RemoveProperty(c[0].ulVal); }},
      {u"SetClass", 40, DISPATCH_METHOD, {VT_BSTR}, [](S& s, DispatchCall& c) { return s.SetClass(c[0].bstrVal); }},
      {u"GetClass", 41, DISPATCH_METHOD, {},
       [](S& s, DispatchCall& c) { return OutText(c, [&](BSTR* o) { return s.GetClass(o); }); }},
      {u"GetParent", 50, DISPATCH_METHOD, {},
       [](S& s, DispatchCall& c) { return OutDispatch(c, [&](IDispatch** o) { return s.GetParent(o); }); }},
      {u"GetChildCount", 51, DISPATCH_METHOD, {},
       [](S& s, DispatchCall& c) { return OutNumber(c, [&](ULONG* o) { return s.GetChildCount(o); }); }},
      {u"Copy", 60, DISPATCH_METHOD, {VT_DISPATCH}, [](S& s, DispatchCall& c) { return s.Copy(c[0].pdispVal); }},
      {u"GetName", 70, DISPATCH_METHOD, {},
       [](S& s, DispatchCall& c) { return OutText(c, [&](BSTR* o) { return s.GetName(o); }); }},
      {u"GetPath", 71, DISPATCH_METHOD, {},
       [](S& s, DispatchCall& c) { return OutText(c, [&](BSTR* o) { return s.GetPath(o); }); }},
      {u"NotifyClients", 80, DISPATCH_METHOD, {VT_UI4, VT_DISPATCH},
       [](S& s, DispatchCall& c) { return s.NotifyClients(c[0].ulVal, c[1].pdispVal); }},
      {u"Commit", 90, DISPATCH_METHOD, {}, [](S& s, DispatchCall&) { return s.Commit(); }},
      {u"Revert", 91, DISPATCH_METHOD, {}, [](S& s, DispatchCall&) { return s.Revert(); }},
      {u"GetPropertyEnumeratorExt", 100, DISPATCH_METHOD, {kInOut, VT_BSTR},
       [](S& s, DispatchCall& c) {
         IDispatch* out = nullptr;
         HRESULT hr = s.GetPropertyEnumeratorExt(&out, c[1].bstrVal);
         VariantClear(c[0].pvarVal);
         c[0].pvarVal->vt = VT_DISPATCH;
         c[0].pvarVal->pdispVal = out;
         return hr;
       }},
      {u"CopyExt", 110, DISPATCH_METHOD, {VT_DISPATCH, VT_UI4},
       [](S& s, DispatchCall& c) { return s.CopyExt(c[0].pdispVal, c[1].ulVal); }},
      {u"RenameStorage", 200, DISPATCH_METHOD, {VT_BSTR, VT_BSTR},
       [](S& s, DispatchCall& c) { return s.RenameStorage(c[0].bstrVal, c[1].bstrVal); }},
      {u"RenameStream", 201, DISPATCH_METHOD, {VT_BSTR, VT_BSTR},
       [](S& s, DispatchCall& c) { return s.RenameStream(c[0].bstrVal, c[1].bstrVal); }},
  };
  return members;
}

// The attribute members of the property follow one pattern per kind.
#define KELO_TEXT_ATTRIBUTE(Name, id)                                                                   \
  {u"Set" #Name, id, DISPATCH_METHOD, {VT_BSTR}, [](P& p, DispatchCall& c) { return p.Set##Name(c[0].bstrVal); }}, \
      {u"Get" #Name, id + 1, DISPATCH_METHOD, {},                                                        \
       [](P& p, DispatchCall& c) { return OutText(c, [&](BSTR* o) { return p.Get##Name(o); }); }},       \
      {u"Has" #Name, id + 2, DISPATCH_METHOD, {},                                                        \
       [](P& p, DispatchCall& c) { return OutBool(c, [&](VARIANT_BOOL* o) { return p.Has##Name(o); }); }}
#define KELO_NUMBER_ATTRIBUTE(Name, id)                                                                 \
  {u"Set" #Name, id, DISPATCH_METHOD, {VT_UI4}, [](P& p, DispatchCall& c) { return p.Set##Name(c[0].ulVal); }}, \
      {u"Get" #Name, id + 1, DISPATCH_METHOD, {},                                                        \
       [](P& p, DispatchCall& c) { return OutNumber(c, [&](ULONG* o) { return p.Get##Name(o); }); }},    \
      {u"Has" #Name, id + 2, DISPATCH_METHOD, {},                                                        \
       [](P& p, DispatchCall& c) { return OutBool(c, [&](VARIANT_BOOL* o) { return p.Has##Name(o); }); }}
#define KELO_VARIANT_ATTRIBUTE(Name, id)                                                                \
  {u"Set" #Name, id, DISPATCH_METHOD, {VT_VARIANT}, [](P& p, DispatchCall& c) { return p.Set##Name(c[0]); }}, \
      {u"Get" #Name, id + 1, DISPATCH_METHOD, {}, [](P& p, DispatchCall& c) { return p.Get##Name(c.result); }}, \
      {u"Has" #Name, id + 2, DISPATCH_METHOD, {},                                                        \
       [](P& p, DispatchCall& c) { return OutBool(c, [&](VARIANT_BOOL* o) { return p.Has##Name(o); }); }}

std::span<const DispatchMember<CComKeloProperty>> CComKeloProperty::DispatchMembers() {
  using P = CComKeloProperty;
  static const DispatchMember<P> members[] = {
      {u"GetId", 2, DISPATCH_METHOD, {}, [](P& p, DispatchCall& c) { return OutNumber(c, [&](ULONG* o) { return p.GetId(o); }); }},
      {u"SetValue", 10, DISPATCH_METHOD, {VT_VARIANT, VT_BOOL},
       [](P& p, DispatchCall& c) { return p.SetValue(c[0], c[1].boolVal); }},
      {u"GetValue", 11, DISPATCH_METHOD, {}, [](P& p, DispatchCall& c) { return p.GetValue(c.result); }},
      {u"HasValue", 12, DISPATCH_METHOD, {},
       [](P& p, DispatchCall& c) { return OutBool(c, [&](VARIANT_BOOL* o) { return p.HasValue(o); }); }},
      KELO_TEXT_ATTRIBUTE(Name, 20),
      KELO_NUMBER_ATTRIBUTE(Flags, 30),
      KELO_TEXT_ATTRIBUTE(Format, 40),
      KELO_TEXT_ATTRIBUTE(Mask, 50),
      KELO_VARIANT_ATTRIBUTE(Choices, 60),
      KELO_VARIANT_ATTRIBUTE(Default, 70),
      {u"SetRange", 80, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT}, [](P& p, DispatchCall& c) { return p.SetRange(c[0], c[1]); }},
      {u"GetRange", 81, DISPATCH_METHOD, {kInOut, kInOut},
       [](P& p, DispatchCall& c) { return p.GetRange(c[0].pvarVal, c[1].pvarVal); }},
      {u"HasRange", 82, DISPATCH_METHOD, {},
       [](P& p, DispatchCall& c) { return OutBool(c, [&](VARIANT_BOOL* o) { return p.HasRange(o); }); }},
      KELO_NUMBER_ATTRIBUTE(Control, 90),
      KELO_NUMBER_ATTRIBUTE(Type, 100),
      KELO_NUMBER_ATTRIBUTE(Display, 110),
      KELO_NUMBER_ATTRIBUTE(Ui, 120),
      KELO_NUMBER_ATTRIBUTE(Edit, 130),
      {u"SetSequence", 140, DISPATCH_METHOD, {VT_I4}, [](P& p, DispatchCall& c) { return p.SetSequence(c[0].lVal); }},
      {u"GetSequence", 141, DISPATCH_METHOD, {},
       [](P& p, DispatchCall& c) {
         c.result->vt = VT_I4;
         c.result->lVal = 0;
         return p.GetSequence(&c.result->lVal);
       }},
      {u"HasSequence", 142, DISPATCH_METHOD, {},
       [](P& p, DispatchCall& c) { return OutBool(c, [&](VARIANT_BOOL* o) { return p.HasSequence(o); }); }},
      {u"Build", 200, DISPATCH_METHOD, {VT_BOOL},
       [](P& p, DispatchCall& c) { return OutText(c, [&](BSTR* o) { return p.Build(c[0].boolVal, o); }); }},
      {u"Parse", 201, DISPATCH_METHOD, {VT_BSTR, VT_BOOL}, [](P& p, DispatchCall& c) { return p.Parse(c[0].bstrVal, c[1].boolVal); }},
      {u"IsEmpty", 210, DISPATCH_METHOD, {},
       [](P& p, DispatchCall& c) { return OutBool(c, [&](VARIANT_BOOL* o) { return p.IsEmpty(o); }); }},
      {u"GetPath", 220, DISPATCH_METHOD, {}, [](P& p, DispatchCall& c) { return OutText(c, [&](BSTR* o) { return p.GetPath(o); }); }},
      {u"GetParent", 221, DISPATCH_METHOD, {},
       [](P& p, DispatchCall& c) { return OutDispatch(c, [&](IDispatch** o) { return p.GetParent(o); }); }},
      {u"NotifyClients", 230, DISPATCH_METHOD, {VT_UI4}, [](P& p, DispatchCall& c) { return p.NotifyClients(c[0].ulVal); }},
      {u"BuildFrom", 300, DISPATCH_METHOD, {VT_VARIANT},
       [](P& p, DispatchCall& c) { return OutText(c, [&](BSTR* o) { return p.BuildFrom(c[0], o); }); }},
      {u"ParseTo", 301, DISPATCH_METHOD, {VT_BSTR}, [](P& p, DispatchCall& c) { return p.ParseTo(c[0].bstrVal, c.result); }},
      KELO_TEXT_ATTRIBUTE(Info, 310),
  };
  return members;
}

#undef KELO_TEXT_ATTRIBUTE
#undef KELO_NUMBER_ATTRIBUTE
#undef KELO_VARIANT_ATTRIBUTE

std::span<const DispatchMember<CComKeloStream>> CComKeloStream::DispatchMembers() {
  using T = CComKeloStream;
  static const DispatchMember<T> members[] = {
      {u"SetMode", 1, DISPATCH_METHOD, {VT_UI4}, [](T& t, DispatchCall& c) { return t.SetMode(c[0].ulVal); }},
      {u"Read", 10, DISPATCH_METHOD, {kInOut, VT_VARIANT, kInOut},
       [](T& t, DispatchCall& c) { return t.Read(c[0].pvarVal, Optional(c[1]), c[2].pvarVal); }},
      {u"Write", 11, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT, kInOut},
       [](T& t, DispatchCall& c) { return t.Write(c[0], Optional(c[1]), c[2].pvarVal); }},
      {u"Append", 12, DISPATCH_METHOD, {VT_VARIANT}, [](T& t, DispatchCall& c) { return t.Append(c[0]); }},
      {u"GetSize", 20, DISPATCH_METHOD, {}, [](T& t, DispatchCall& c) { return t.GetSize(c.result); }},
      {u"SetSize", 21, DISPATCH_METHOD, {VT_VARIANT}, [](T& t, DispatchCall& c) { return t.SetSize(c[0]); }},
      {u"SeekToBegin", 30, DISPATCH_METHOD, {}, [](T& t, DispatchCall&) { return t.SeekToBegin(); }},
      {u"SeekToEnd", 31, DISPATCH_METHOD, {}, [](T& t, DispatchCall&) { return t.SeekToEnd(); }},
      {u"Clone", 40, DISPATCH_METHOD, {}, [](T& t, DispatchCall& c) { return OutDispatch(c, [&](IDispatch** o) { return t.Clone(o); }); }},
      {u"GetName", 50, DISPATCH_METHOD, {}, [](T& t, DispatchCall& c) { return OutText(c, [&](BSTR* o) { return t.GetName(o); }); }},
      {u"GetPath", 51, DISPATCH_METHOD, {}, [](T& t, DispatchCall& c) { return OutText(c, [&](BSTR* o) { return t.GetPath(o); }); }},
      {u"GetParent", 52, DISPATCH_METHOD, {},
       [](T& t, DispatchCall& c) { return OutDispatch(c, [&](IDispatch** o) { return t.GetParent(o); }); }},
      {u"NotifyClients", 60, DISPATCH_METHOD, {VT_UI4}, [](T& t, DispatchCall& c) { return t.NotifyClients(c[0].ulVal); }},
  };
  return members;
}

#define KELO_ENUMERATOR_MEMBERS(T, Out)                                                                       \
  static const DispatchMember<T> members[] = {                                                                \
      {u"GetFirst", 1, DISPATCH_METHOD, {}, [](T& t, DispatchCall& c) { return Out(c, [&](auto* o) { return t.GetFirst(o); }); }}, \
      {u"GetNext", 2, DISPATCH_METHOD, {}, [](T& t, DispatchCall& c) { return Out(c, [&](auto* o) { return t.GetNext(o); }); }},   \
      {u"GetParent", 3, DISPATCH_METHOD, {},                                                                  \
       [](T& t, DispatchCall& c) { return OutDispatch(c, [&](IDispatch** o) { return t.GetParent(o); }); }}, \
  };                                                                                                          \
  return members

std::span<const DispatchMember<CComKeloStorageEnumerator>> CComKeloStorageEnumerator::DispatchMembers() {
  KELO_ENUMERATOR_MEMBERS(CComKeloStorageEnumerator, OutText);
}
std::span<const DispatchMember<CComKeloStreamEnumerator>> CComKeloStreamEnumerator::DispatchMembers() {
  KELO_ENUMERATOR_MEMBERS(CComKeloStreamEnumerator, OutText);
}
std::span<const DispatchMember<CComKeloPropertyEnumerator>> CComKeloPropertyEnumerator::DispatchMembers() {
  KELO_ENUMERATOR_MEMBERS(CComKeloPropertyEnumerator, OutNumber);
}
#undef KELO_ENUMERATOR_MEMBERS

std::span<const DispatchMember<CComStorageCreator>> CComStorageCreator::DispatchMembers() {
  using C = CComStorageCreator;
  static const DispatchMember<C> members[] = {
      {u"CreateStorage", 1, DISPATCH_METHOD, {VT_BSTR, VT_UI4},
       [](C& s, DispatchCall& c) { return OutDispatch(c, [&](IDispatch** o) { return s.CreateStorage(c[0].bstrVal, c[1].ulVal, o); }); }},
      {u"OpenStorage", 2, DISPATCH_METHOD, {VT_BSTR, VT_UI4},
       [](C& s, DispatchCall& c) { return OutDispatch(c, [&](IDispatch** o) { return s.OpenStorage(c[0].bstrVal, c[1].ulVal, o); }); }},
      {u"AttachStorage", 3, DISPATCH_METHOD, {VT_DISPATCH, VT_UI4},
       [](C& s, DispatchCall& c) { return OutDispatch(c, [&](IDispatch** o) { return s.AttachStorage(c[0].pdispVal, c[1].ulVal, o); }); }},
  };
  return members;
}

std::span<const DispatchMember<CComStreamCreator>> CComStreamCreator::DispatchMembers() {
  using C = CComStreamCreator;
  static const DispatchMember<C> members[] = {
      {u"CreateStream", 1, DISPATCH_METHOD, {},
       [](C& s, DispatchCall& c) { return OutDispatch(c, [&](IDispatch** o) { return s.CreateStream(o); }); }},
  };
  return members;
}

}  // namespace kelo::storage

// The dispatch members of the engine contract, for an engine class T that
// implements IEngine (or an interface derived from it). An engine lists
// these first and appends its own:
//
//   std::span<const DispatchMember<CComEngineFoo>> CComEngineFoo::DispatchMembers() {
//     static const auto members = kelo::engines::WithEngineMembers<CComEngineFoo>({ ...own members... });
//     return members;
//   }
//
// FireEngineRequest fires _IEngineEvents::OnRequest the way the frame's
// sinks expect it: DISPID_UNKNOWN, three arguments, Data by reference.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/contracts/engine_interfaces.h"

namespace kelo::engines {

template <class T>
std::vector<kelo::com::DispatchMember<T>> WithEngineMembers(
    std::initializer_list<kelo::com::DispatchMember<T>> own) {
  using kelo::com::DispatchCall;
  std::vector<kelo::com::DispatchMember<T>> members = {
      {u"LocaleID", DISPID_ENGINE_LOCALE_ID, DISPATCH_PROPERTYPUT, {VT_UI4},
       [](T& e, DispatchCall& c) { return e.put_LocaleID(c[0].ulVal); }},
      {u"LocaleID", DISPID_ENGINE_LOCALE_ID, DISPATCH_PROPERTYGET, {},
       [](T& e, DispatchCall& c) {
         c.result->vt = VT_UI4;
         return e.get_LocaleID(&c.result->ulVal);
       }},
      {u"SetNoticeObject", DISPID_ENGINE_SET_NOTICE_OBJECT, DISPATCH_METHOD, {VT_DISPATCH},
       [](T& e, DispatchCall& c) { return e.SetNoticeObject(c[0].pdispVal); }},
      {u"BootUp", DISPID_ENGINE_BOOT_UP, DISPATCH_METHOD, {}, [](T& e, DispatchCall&) { return e.BootUp(); }},
      {u"ShutDown", DISPID_ENGINE_SHUT_DOWN, DISPATCH_METHOD, {},
       [](T& e, DispatchCall&) { return e.ShutDown(); }},
      {u"Maintenance", DISPID_ENGINE_MAINTENANCE, DISPATCH_METHOD, {},
       [](T& e, DispatchCall&) { return e.Maintenance(); }},
      {u"CheckUp", DISPID_ENGINE_CHECK_UP, DISPATCH_METHOD, {VT_BYREF | VT_VARIANT},
       [](T& e, DispatchCall& c) { return e.CheckUp(c[0].pvarVal); }},
  };
  members.insert(members.end(), own.begin(), own.end());
  return members;
}

// Data comes back with what the sinks left in it.
inline HRESULT FireEngineRequest(const kelo::com::ConnectionPoint& events, VARIANT* data, const VARIANT& what,
                                 const VARIANT& how) {
  if (!data) return E_INVALIDARG;
  VARIANT args[3];
  args[0] = how;  // the last argument first
  args[1] = what;
  args[2].vt = VT_BYREF | VT_VARIANT;
  args[2].pvarVal = data;
  DISPPARAMS params{args, nullptr, 3, 0};
  return events.FireInvoke(DISPID_ENGINE_EVENT_ON_REQUEST, &params);
}

}  // namespace kelo::engines

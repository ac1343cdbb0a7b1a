// The dispatch members of IChannel, shared by every channel component: the
// operations in their slot order, with dispatch ids of this system's own.
#pragma once

#include <span>

#include "platform/com/dispatch_table.h"
#include "platform/contracts/channel_interfaces.h"

namespace kelo::channels {

template <class T>
std::span<const kelo::com::DispatchMember<T>> ChannelDispatchMembers() {
  using kelo::com::DispatchCall;
  static const kelo::com::DispatchMember<T> members[] = {
      {u"Options", 1, DISPATCH_PROPERTYPUT, {VT_I4}, [](T& s, DispatchCall& c) { return s.put_Options(c[0].lVal); }},
      {u"Options", 1, DISPATCH_PROPERTYGET, {},
       [](T& s, DispatchCall& c) {
         c.result->vt = VT_I4;
         return s.get_Options(&c.result->lVal);
       }},
      {u"SetRecord", 2, DISPATCH_METHOD, {VT_DISPATCH},
       [](T& s, DispatchCall& c) { return s.SetRecord(c[0].pdispVal); }},
      {u"Open", 3, DISPATCH_METHOD, {VT_BSTR}, [](T& s, DispatchCall& c) { return s.Open(c[0].bstrVal); }},
      {u"GetCount", 4, DISPATCH_METHOD, {},
       [](T& s, DispatchCall& c) {
         c.result->vt = VT_UI4;
         return s.GetCount(&c.result->ulVal);
       }},
      {u"GetEndTime", 5, DISPATCH_METHOD, {},
       [](T& s, DispatchCall& c) {
         c.result->vt = VT_UI4;
         return s.GetEndTime(&c.result->ulVal);
       }},
      {u"GetName", 6, DISPATCH_METHOD, {},
       [](T& s, DispatchCall& c) {
         c.result->vt = VT_BSTR;
         return s.GetName(&c.result->bstrVal);
       }},
      {u"GetUnit", 7, DISPATCH_METHOD, {},
       [](T& s, DispatchCall& c) {
         c.result->vt = VT_BSTR;
         return s.GetUnit(&c.result->bstrVal);
       }},
  };
  return members;
}

}  // namespace kelo::channels

/*
 * Lets COM callers feed data to a hash and read the result: both operations pass hash_ and the
 * caller's variant to the shared helpers FeedData and ReadData inside Guard. Calls through
 * IDispatch end in the same two methods by way of the member table.
 */
#include "engines/security/com_security_hash.h"

#include "platform/com/guard.h"
#include "engines/security/security_object_data.h"

namespace kelo::security {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::com::Guard;

HRESULT CComSecurityHash::Hash(VARIANT Data) {
  return Guard([&] { return kelo::security::FeedData(hash_, Data); });
}

HRESULT CComSecurityHash::GetData(VARIANT* Data) {
  return Guard([&] { return kelo::security::ReadData(hash_, Data); });
}

HRESULT CComSecurityHash::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<ISecurityHash>(riid);
}

std::span<const DispatchMember<CComSecurityHash>> CComSecurityHash::DispatchMembers() {
  using H = CComSecurityHash;
  // Static because the returned span points into this array, which must outlive the call.
  static const DispatchMember<H> members[] = {
      {u"Hash", DISPID_SECURITY_OBJECT_HASH, DISPATCH_METHOD, {VT_VARIANT},
       [](H& h, DispatchCall& c) { return h.Hash(c[0]); }},
      {u"GetData", DISPID_SECURITY_OBJECT_GET_DATA, DISPATCH_METHOD, {VT_BYREF | VT_VARIANT},
       [](H& h, DispatchCall& c) { return h.GetData(c[0].pvarVal); }},
  };
  return members;
}

}  // namespace kelo::security

/*
 * Lets COM callers feed data to a signed message, read the result and ask its size. Feeding and
 * reading go through the shared helpers FeedData and ReadData, while the size comes from message_
 * directly; the calls into message_ run inside Guard.
 */
#include "engines/security/com_security_message.h"

#include "platform/com/guard.h"
#include "engines/security/security_object_data.h"

namespace kelo::security {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::com::Guard;

HRESULT CComSecurityMessage::Hash(VARIANT Data) {
  return Guard([&] { return kelo::security::FeedData(message_, Data); });
}

HRESULT CComSecurityMessage::GetData(VARIANT* Data) {
  return Guard([&] { return kelo::security::ReadData(message_, Data); });
}

HRESULT CComSecurityMessage::GetSize(ULONG* Size) {
  if (Size == nullptr) return E_FAIL;
  return Guard([&] {
    DWORD size = 0;
    // An unbound message is refused before it is asked for its size. The answer goes into a local
    // first, so the caller's variable is written only on success.
    if (!message_.IsBound() || FAILED(message_.GetSize(&size))) return E_FAIL;
    *Size = size;
    return S_OK;
  });
}

HRESULT CComSecurityMessage::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<ISecurityMessage>(riid);
}

std::span<const DispatchMember<CComSecurityMessage>> CComSecurityMessage::DispatchMembers() {
  using M = CComSecurityMessage;
  static const DispatchMember<M> members[] = {
      {u"Hash", DISPID_SECURITY_OBJECT_HASH, DISPATCH_METHOD, {VT_VARIANT},
       [](M& m, DispatchCall& c) { return m.Hash(c[0]); }},
      {u"GetData", DISPID_SECURITY_OBJECT_GET_DATA, DISPATCH_METHOD, {VT_BYREF | VT_VARIANT},
       [](M& m, DispatchCall& c) { return m.GetData(c[0].pvarVal); }},
      {u"GetSize", DISPID_SECURITY_OBJECT_GET_SIZE, DISPATCH_METHOD, {VT_BYREF | VT_UI4},
       [](M& m, DispatchCall& c) { return m.GetSize(c[0].pulVal); }},
  };
  // The span refers to the static array above, so it stays valid after the return.
  return members;
}

}  // namespace kelo::security

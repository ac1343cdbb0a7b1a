// CComSecurityHash: the hash object a security session hands out
// (ISecuritySession2::GetObject), bound to the session's signer
// certificate. One made by its class factory stays unbound and every
// operation answers E_FAIL. The hash itself keeps its own lock.
#pragma once

#include <span>

#include "platform/com/com_object.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "platform/crypto/security/security_hash.h"
#include "platform/contracts/security_interfaces.h"

namespace kelo::security {

class CComSecurityHash
    : public ComObject<kelo::com::DispatchImpl<CComSecurityHash, ISecurityHash>, ISupportErrorInfo> {
 public:
  CComSecurityHash() = default;

  // Once, before the object is handed out.
  void Bind(const kelo::crypto::CCertificate& signer) { hash_.Bind(signer); }

  static std::span<const kelo::com::DispatchMember<CComSecurityHash>> DispatchMembers();

  HRESULT Hash(VARIANT Data) override;
  HRESULT GetData(VARIANT* Data) override;
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

 private:
  kelo::crypto::security::CSecurityHash hash_;
};

}  // namespace kelo::security

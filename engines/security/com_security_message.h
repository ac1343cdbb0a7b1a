// CComSecurityMessage: the message object a security session hands out
// (ISecuritySession2::GetObject): a detached PKCS #7 signed message with
// the signer's key and the certificate chain the session holds. One made
// by its class factory stays unbound and every operation answers E_FAIL.
// The message itself keeps its own lock.
#pragma once

#include <span>

#include "platform/com/com_object.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "platform/crypto/security/security_message.h"
#include "platform/contracts/security_interfaces.h"

namespace kelo::security {

class CComSecurityMessage
    : public ComObject<kelo::com::DispatchImpl<CComSecurityMessage, ISecurityMessage>, ISupportErrorInfo> {
 public:
  CComSecurityMessage() = default;

  // Once, before the object is handed out; the store's certificates go
  // into the message.
  void Bind(const kelo::crypto::CCertificate& signer, const kelo::crypto::security::CCertificateStore& store) {
    message_.Bind(signer, &store);
  }

  static std::span<const kelo::com::DispatchMember<CComSecurityMessage>> DispatchMembers();

  HRESULT Hash(VARIANT Data) override;
  HRESULT GetData(VARIANT* Data) override;
  HRESULT GetSize(ULONG* Size) override;
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

 private:
  kelo::crypto::security::CSecurityMessage message_;
};

}  // namespace kelo::security

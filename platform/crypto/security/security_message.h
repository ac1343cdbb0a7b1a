// CSecurityMessage: the message object a security session hands out: a
// detached PKCS #7 signed message over data fed in any number of pieces,
// with the signer's key, no signed or unsigned attributes, and the
// certificates of the given store (or the signer's alone). The digest is
// SHA-256 whatever the signer certificate was signed with: older digests
// make no new signatures.
//
// The message is handed out with its bytes in reverse order (the last
// byte first): the form that stored records carry. Reversed once more it
// is the standard DER message.
//
// Each operation holds the object's lock and answers a result code; none
// throws.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/base/mutex.h"
#include "platform/crypto/capi/signed_message_encoder.h"
#include "platform/crypto/certificate/certificate.h"
#include "platform/crypto/security/certificate_store.h"

namespace kelo::crypto::security {

class CSecurityMessage {
 public:
  // The size announced when the encoder cannot tell one.
  static constexpr DWORD kDefaultSize = 8192;

  // Unbound when the signer has no private key (of at least 2048 bits).
  void Bind(const CCertificate& signer, const CCertificateStore* store);
  bool IsBound() const;

  // E_FAIL unbound, after GetData, or for no bytes.
  HRESULT Hash(std::span<const BYTE> data);
  // The expected size of the message.
  HRESULT GetSize(DWORD* size) const;
  // Ends the message and answers it reversed; no data can follow.
  HRESULT GetData(std::vector<BYTE>* data);

 private:
  mutable kelo::Mutex mutex_;
  std::unique_ptr<SignedMessageEncoder> encoder_ KELO_GUARDED_BY(mutex_);
  DWORD expected_size_ KELO_GUARDED_BY(mutex_) = 0;
};

}  // namespace kelo::crypto::security

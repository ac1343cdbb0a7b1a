// CSecurityHash: the hash object a security session hands out, bound to
// the session's signer certificate: it computes a digest with the hash of
// that certificate's signature algorithm over data fed in any number of
// pieces. Reading the value finishes the hash.
//
// Each operation holds the object's lock and answers a result code; none
// throws.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/base/mutex.h"
#include "platform/crypto/capi/crypt_hash_handle.h"
#include "platform/crypto/certificate/certificate.h"

namespace kelo::crypto::security {

class CSecurityHash {
 public:
  // Unbound when the certificate has no signature algorithm this layer
  // knows.
  void Bind(const CCertificate& certificate);
  bool IsBound() const;

  // E_FAIL unbound, finished or for no bytes.
  HRESULT Hash(std::span<const BYTE> data);
  // E_FAIL unbound or without an out argument.
  HRESULT GetData(std::vector<BYTE>* data);

 private:
  mutable kelo::Mutex mutex_;
  CCryptContext context_ KELO_GUARDED_BY(mutex_);
  std::unique_ptr<CryptHashHandle> hash_ KELO_GUARDED_BY(mutex_);
  bool finished_ KELO_GUARDED_BY(mutex_) = false;
};

}  // namespace kelo::crypto::security

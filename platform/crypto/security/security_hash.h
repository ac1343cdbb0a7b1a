// CSecurityHash: the hash object a security session hands out, bound to
// the session's signer certificate: it computes a digest with the hash of
// that certificate's signature algorithm over data fed in any number of
// pieces. Reading the value finishes the hash.
//
// Each operation holds the object's lock and answers a result code; none
// throws.
#pragma once

#include <memory>
#include <mutex>
#include <span>
#include <vector>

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
  mutable std::mutex mutex_;
  CCryptContext context_;                  // guarded by mutex_
  std::unique_ptr<CryptHashHandle> hash_;  // guarded by mutex_
  bool finished_ = false;                  // guarded by mutex_
};

}  // namespace kelo::crypto::security

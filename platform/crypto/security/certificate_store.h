// CCertificateStore: an in-memory certificate store, opened with the
// object and closed with it (see capi/cert_store.h for its order and its
// handling of equal certificates).
#pragma once

#include "platform/crypto/capi/cert_store.h"

namespace kelo::crypto::security {

class CCertificateStore {
 public:
  CCertificateStore() = default;
  virtual ~CCertificateStore() = default;

  // The store's copy of the certificate; null for none.
  CertPtr Add(CertPtr certificate) { return store_.Add(std::move(certificate)); }
  // For the certificate viewer and for signed messages.
  const CertStore& GetStore() const { return store_; }

 private:
  CertStore store_;
};

}  // namespace kelo::crypto::security

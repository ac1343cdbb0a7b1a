// An in-memory certificate store: an ordered list of certificates without
// duplicates. Certificates come out in the order they were first added; a
// certificate equal to one already held (the same encoding) takes that
// one's place. Used by one thread at a time.
#pragma once

#include <vector>

#include "platform/crypto/capi/cert_context.h"

namespace kelo::crypto {

class CertStore {
 public:
  // Adds the certificate and answers the store's copy of it; null for none.
  CertPtr Add(CertPtr certificate);

  const std::vector<CertPtr>& certificates() const { return certificates_; }
  std::size_t size() const { return certificates_.size(); }
  bool empty() const { return certificates_.empty(); }

 private:
  std::vector<CertPtr> certificates_;
};

}  // namespace kelo::crypto

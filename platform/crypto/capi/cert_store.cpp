#include "platform/crypto/capi/cert_store.h"

namespace kelo::crypto {

CertPtr CertStore::Add(CertPtr certificate) {
  if (!certificate) return nullptr;
  for (CertPtr& held : certificates_) {
    if (held->SameAs(*certificate)) {
      held = std::move(certificate);
      return held;
    }
  }
  certificates_.push_back(std::move(certificate));
  return certificates_.back();
}

}  // namespace kelo::crypto

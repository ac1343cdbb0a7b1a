/*
 * Collects extensions in order and encodes them as one list when the object is built. The values
 * are shared with the caller, and their bytes are copied out only when GetExtensions runs.
 */
#include "platform/crypto/security/crypt_data_cert_extensions.h"

namespace kelo::crypto::security {

CCryptDataCertExtensions::CCryptDataCertExtensions(const std::vector<CertificateExtension>& extensions) {
  for (const CertificateExtension& extension : extensions) {
    if (extension.value.empty()) continue;
    entries_.push_back({std::make_shared<CCryptObjectEncoded>(extension.value, CryptTag{0, extension.oid}),
                        extension.critical});
  }
}

// Refused once built, since the encoded bytes would no longer match the entries. The identifier is
// taken from the value's tag, so it must be set beforehand.
bool CCryptDataCertExtensions::Add(std::shared_ptr<CCryptObjectEncoded> value, bool critical) {
  if (IsBuilt() || !value || value->GetTag().oid.empty()) return false;
  entries_.push_back({std::move(value), critical});
  return true;
}

std::vector<CertificateExtension> CCryptDataCertExtensions::GetExtensions() const {
  std::vector<CertificateExtension> extensions;
  for (const Entry& entry : entries_) {
    std::span<const BYTE> value = entry.value->GetBuffer();
    extensions.push_back({entry.value->GetTag().oid, entry.critical, std::vector<BYTE>(value.begin(), value.end())});
  }
  return extensions;
}

void CCryptDataCertExtensions::Build() {
  // No entries leaves the bytes empty rather than an encoded empty list; the certificate part
  // tests for this and then carries no extensions.
  if (entries_.empty()) return;
  bytes_ = EncodeExtensions(GetExtensions());
}

}  // namespace kelo::crypto::security

// CCryptDataCertExtensions: an ordered list of extensions, each an encoded
// object tagged with its identifier and a critical flag. Built, its bytes
// are the DER list of the extensions.
#pragma once

#include <memory>
#include <vector>

#include "platform/crypto/capi/tbs_certificate.h"
#include "platform/crypto/security/crypt_object_encoded.h"

namespace kelo::crypto::security {

class CCryptDataCertExtensions : public CCryptObject {
 public:
  CCryptDataCertExtensions() = default;
  // Extensions without a value are left out.
  explicit CCryptDataCertExtensions(const std::vector<CertificateExtension>& extensions);

  // False once built, or for no object or one without an identifier.
  bool Add(std::shared_ptr<CCryptObjectEncoded> value, bool critical);
  std::size_t GetCount() const { return entries_.size(); }
  // The extensions as a certificate carries them.
  std::vector<CertificateExtension> GetExtensions() const;

 protected:
  void Build() override;

 private:
  struct Entry {
    std::shared_ptr<CCryptObjectEncoded> value;
    bool critical;
  };
  std::vector<Entry> entries_;
};

}  // namespace kelo::crypto::security

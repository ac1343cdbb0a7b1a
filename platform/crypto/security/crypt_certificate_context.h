// CCryptCertificateContext: holds one certificate and, when it came with
// one, the provider that holds its private key.
#pragma once

#include "platform/crypto/capi/cert_context.h"
#include "platform/crypto/capi/crypt_provider.h"
#include "platform/crypto/security/crypt_object.h"

namespace kelo::crypto::security {

class CCryptCertificateContext {
 public:
  explicit CCryptCertificateContext(CertPtr certificate, ProviderPtr key_provider = nullptr)
      : certificate_(std::move(certificate)), key_provider_(std::move(key_provider)) {}
  // From encoded bytes; no certificate when there are none or they are no
  // certificate.
  CCryptCertificateContext(CCryptObject& encoded, DWORD encoding);

  const CertPtr& GetContext() const { return certificate_; }
  const TbsCertificate* GetCertInfo() const { return certificate_ ? &certificate_->info() : nullptr; }
  int GetPublicKeyLength() const { return certificate_ ? certificate_->PublicKeyBits() : 0; }
  int GetPublicKeyBytes() const { return GetPublicKeyLength() / 8; }
  const ProviderPtr& key_provider() const { return key_provider_; }

 private:
  CertPtr certificate_;
  ProviderPtr key_provider_;
};

}  // namespace kelo::crypto::security

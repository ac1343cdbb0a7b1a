// The security engine's provider contexts, keys and hashes (crypt_key.h,
// crypt_hash.h): small objects over the provider layer of capi/.
//
// CCryptContext holds one provider, acquired by Open on its container,
// provider name and type: first with the open flags (plus the machine key
// set), then once more creating the container. Keys and hashes made over a
// context share its provider. Results that carry bytes are written into
// the caller's vector. No operation throws or writes a text.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/crypto/capi/crypt_provider.h"
#include "platform/crypto/security/crypt_certificate_context.h"
#include "platform/crypto/security/crypt_data_cert_info.h"
#include "platform/crypto/security/crypt_data_public_key_info.h"

namespace kelo::crypto::security {

class CCryptKey;

class CCryptContext {
 public:
  CCryptContext() = default;
  virtual ~CCryptContext() { Close(); }
  CCryptContext(const CCryptContext&) = delete;
  CCryptContext& operator=(const CCryptContext&) = delete;

  // True at once when a provider is held.
  virtual bool Open();
  // Lets the provider go; the container stays.
  virtual bool Close();

  const ProviderPtr& GetProvider() const { return provider_; }
  DWORD GetType() const { return provider_type_; }
  const std::string& container() const { return container_; }

  // PP_NAME, PP_CONTAINER (texts with their zero) and PP_PROVTYPE (32 bits).
  bool GetProvParam(std::vector<BYTE>* result, DWORD parameter) const;
  bool GenRandom(std::vector<BYTE>* result, DWORD count) const;
  // The public key of the key pair of the key spec; null without.
  std::shared_ptr<CCryptDataPublicKeyInfo> ExportPublicKeyInfo(DWORD key_spec, DWORD encoding) const;
  // Builds the part and signs it with the key of the key spec (always
  // SHA-256 with RSA); nullopt on failure.
  std::optional<std::vector<BYTE>> SignAndEncodeCertificate(DWORD key_spec, DWORD encoding,
                                                            CCryptDataCertInfo* info) const;
  // Only for a context without a provider: takes the certificate's key
  // provider and answers its key; null when it has none.
  std::shared_ptr<CCryptKey> AcquireCertificatePrivateKey(const CCryptCertificateContext& certificate);

 protected:
  ProviderPtr provider_;
  std::string container_;
  std::string provider_name_;
  DWORD provider_type_ = 0;
  DWORD open_flags_ = 0;
};

}  // namespace kelo::crypto::security

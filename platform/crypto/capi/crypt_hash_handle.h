// A hash object over a provider: what a CryptoAPI hash handle stands for.
// Data is hashed until the value is read, set or signed; from then on the
// value is fixed and more data is refused (NTE_BAD_HASH_STATE).
//
// Signatures made and checked here are in CryptoAPI order: the RSA
// signature's bytes least significant first.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/pass_key.h"
#include "platform/crypto/capi/crypt_provider.h"
#include "platform/crypto/hash.h"

namespace kelo::crypto {

class CryptHashHandle {
 public:
  // NTE_BAD_ALGID when the provider does not offer the hash.
  static HRESULT Create(ProviderPtr provider, ALG_ID algorithm, std::unique_ptr<CryptHashHandle>* hash);

  ALG_ID algorithm() const { return algorithm_; }
  std::size_t size() const;
  const ProviderPtr& provider() const { return provider_; }

  HRESULT HashData(std::span<const BYTE> data);
  // Finishes the hash; later reads answer the same value.
  HRESULT GetValue(std::vector<BYTE>* value);
  // NTE_BAD_LEN unless the value has the hash's size.
  HRESULT SetValue(std::span<const BYTE> value);

  // CryptSignHash with the provider's key of the key spec.
  HRESULT Sign(DWORD key_spec, std::vector<BYTE>* signature);
  // CryptVerifySignature with the given public key.
  HRESULT Verify(std::span<const BYTE> signature, const RsaKey& key);

  // Made only by the class's own factories, which hold the key.
  CryptHashHandle(kelo::PassKey<CryptHashHandle>, ProviderPtr provider, ALG_ID algorithm, Algorithm digest)
      : provider_(std::move(provider)), algorithm_(algorithm), hash_(digest) {}

 private:
  ProviderPtr provider_;
  ALG_ID algorithm_;
  Hash hash_;
  std::optional<std::vector<BYTE>> value_;  // set once finished
};

}  // namespace kelo::crypto

// CCryptHash: one hash over a context's provider (SHA-1 unless another
// algorithm is given). Data is hashed until the value is read; the value
// is then fixed.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/crypto/capi/crypt_hash_handle.h"
#include "platform/crypto/security/crypt_context.h"

namespace kelo::crypto::security {

class CCryptHash {
 public:
  explicit CCryptHash(const CCryptContext& context, ALG_ID algorithm = CALG_SHA1)
      : provider_(context.GetProvider()), algorithm_(algorithm) {}
  virtual ~CCryptHash() = default;

  virtual bool Create();
  virtual bool Destroy();
  // With a result, the value is read into it afterwards, which decides.
  virtual bool HashObject(CCryptObject& data, std::vector<BYTE>* result) { return HashData(data.GetBuffer(), result); }
  // False without a hash or for no bytes (the hash is then untouched).
  virtual bool HashData(std::span<const BYTE> data, std::vector<BYTE>* result);

  bool GetValue(std::vector<BYTE>* result);
  // Only a value of the hash's size.
  bool SetValue(std::span<const BYTE> value);
  // CryptoAPI order, least significant byte first.
  bool Sign(std::vector<BYTE>* result, DWORD key_spec);

  const ProviderPtr& GetProvider() const { return provider_; }
  CryptHashHandle* GetHandle() const { return hash_.get(); }

 private:
  ProviderPtr provider_;
  ALG_ID algorithm_;
  std::unique_ptr<CryptHashHandle> hash_;
};

}  // namespace kelo::crypto::security

// CCryptKey: one key over a context's provider, or derived from a hash.
// It holds a key pair of the container (Generate, GetUserKey) or an AES
// key (Generate, derived from a hash when built from one). Key pairs leave
// only as public-key blobs: private keys are never exported in the clear.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/crypto/capi/crypt_key_handle.h"
#include "platform/crypto/security/crypt_context.h"

namespace kelo::crypto::security {

class CCryptHash;

class CCryptKey {
 public:
  // Derives from the hash (which must outlive the key's Generate).
  CCryptKey(CCryptHash& base, ALG_ID algorithm);
  CCryptKey(const CCryptContext& context, ALG_ID algorithm);
  virtual ~CCryptKey() = default;

  // True at once when a key is held; a key pair (AT_SIGNATURE,
  // AT_KEYEXCHANGE, CALG_RSA_SIGN, CALG_RSA_KEYX) of the provider's default
  // length, or an AES key.
  virtual bool Generate();
  // Only while no key is held.
  virtual bool GetUserKey(DWORD key_spec);
  virtual bool Destroy();

  const CryptKeyHandle* GetHandle() const { return key_.get(); }

  // A PUBLICKEYBLOB of a key pair (no export key); false for any other blob
  // type.
  bool Export(const CCryptKey* export_key, DWORD blob_type, std::vector<BYTE>* blob) const;
  // A PUBLICKEYBLOB, only while no key is held.
  bool Import(std::span<const BYTE> blob, const CCryptKey* public_key);
  bool ImportFromObject(CCryptObject& blob, const CCryptKey* public_key) {
    return Import(blob.GetBuffer(), public_key);
  }
  // The bytes enciphered as the final block; false for no key or no bytes.
  bool Encrypt(std::span<const BYTE> data, std::vector<BYTE>* ciphertext) const;
  bool EncryptObject(CCryptObject& data, std::vector<BYTE>* ciphertext) const {
    return Encrypt(data.GetBuffer(), ciphertext);
  }

 private:
  ProviderPtr provider_;
  CCryptHash* base_hash_ = nullptr;  // borrowed
  ALG_ID algorithm_;
  std::unique_ptr<CryptKeyHandle> key_;
};

}  // namespace kelo::crypto::security

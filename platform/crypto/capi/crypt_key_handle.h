// A key over a provider: what a CryptoAPI key handle stands for. Either one
// of the RSA key pairs of a container (with its key spec) or an AES
// session key. Ciphertexts of RSA keys are in CryptoAPI order (least
// significant byte first); AES keys encipher in CBC mode from a zero
// initialisation vector with PKCS #7 padding on the final block, as the
// CryptoAPI default for them is.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/base/pass_key.h"
#include "platform/crypto/capi/crypt_hash_handle.h"
#include "platform/crypto/capi/rsa_key.h"

namespace kelo::crypto {

class CryptKeyHandle {
 public:
  static std::unique_ptr<CryptKeyHandle> ForKeyPair(DWORD spec, RsaKeyPtr key);
  // A new random AES key; NTE_BAD_ALGID for any other algorithm.
  static HRESULT GenerateSessionKey(const CryptProvider& provider, ALG_ID algorithm,
                                    std::unique_ptr<CryptKeyHandle>* key);
  // CryptDeriveKey of an AES key from a finished hash value: the first
  // bytes of a SHA-256 value, or for shorter hashes the value stretched
  // with the 0x36/0x5C pads as CryptoAPI does.
  static HRESULT DeriveSessionKey(CryptHashHandle& base, ALG_ID algorithm, std::unique_ptr<CryptKeyHandle>* key);

  ~CryptKeyHandle();
  CryptKeyHandle(const CryptKeyHandle&) = delete;
  CryptKeyHandle& operator=(const CryptKeyHandle&) = delete;

  ALG_ID algorithm() const { return algorithm_; }
  // The RSA key pair; null for a session key.
  const RsaKeyPtr& key_pair() const { return key_pair_; }
  DWORD spec() const { return spec_; }
  int bits() const;

  // CryptEncrypt of `data` as the final block.
  HRESULT Encrypt(std::span<const BYTE> data, std::vector<BYTE>* ciphertext) const;

  // Made only by the class's own factories, which hold the key.
  CryptKeyHandle(kelo::PassKey<CryptKeyHandle>, ALG_ID algorithm, DWORD spec, RsaKeyPtr key_pair,
                 std::vector<BYTE> secret)
      : algorithm_(algorithm), spec_(spec), key_pair_(std::move(key_pair)), secret_(std::move(secret)) {}

 private:
  ALG_ID algorithm_;
  DWORD spec_;
  RsaKeyPtr key_pair_;
  std::vector<BYTE> secret_;  // the AES key; wiped on destruction
};

}  // namespace kelo::crypto

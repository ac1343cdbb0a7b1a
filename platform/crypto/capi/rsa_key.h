// An RSA key pair, or a public key alone, held by OpenSSL. A key never
// changes once made, so containers, providers and certificates share it
// through std::shared_ptr<const RsaKey>.
//
// Signatures here are PKCS #1 v1.5 over a digest, most significant byte
// first (the order of the standard and of OpenSSL). New signatures need a
// key of at least 2048 bits and a SHA-256 digest; verifying also accepts
// the older digests, so that existing signatures still check.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/base/hresult.h"
#include "platform/base/pass_key.h"
#include "platform/crypto/capi/crypt_constants.h"

struct evp_pkey_st;

namespace kelo::crypto {

class RsaKey {
 public:
  // A new key pair; NTE_BAD_LEN for fewer than 2048 bits.
  static HRESULT Generate(int bits, std::shared_ptr<const RsaKey>* key);
  // The public key of a DER SubjectPublicKeyInfo; null unless it is RSA.
  static std::shared_ptr<const RsaKey> FromPublicKeyInfo(std::span<const BYTE> der);
  // Takes over an OpenSSL key; null (and the key freed) unless it is RSA.
  static std::shared_ptr<const RsaKey> Adopt(evp_pkey_st* key);

  ~RsaKey();
  RsaKey(const RsaKey&) = delete;
  RsaKey& operator=(const RsaKey&) = delete;

  int bits() const;
  bool has_private_key() const { return has_private_; }
  // For the library's own sources; the key keeps ownership.
  evp_pkey_st* evp() const { return key_; }

  // DER SubjectPublicKeyInfo.
  std::vector<BYTE> PublicKeyInfo() const;
  // The RSAPublicKey DER that the public-key bit string of a certificate holds.
  std::vector<BYTE> PublicKeyBits() const;
  bool SamePublicKey(const RsaKey& other) const;

  HRESULT SignDigest(ALG_ID hash, std::span<const BYTE> digest, std::vector<BYTE>* signature) const;
  // S_OK when the signature verifies, NTE_BAD_SIGNATURE when it does not.
  HRESULT VerifyDigest(ALG_ID hash, std::span<const BYTE> digest, std::span<const BYTE> signature) const;

  // Made only by the class's own factories, which hold the key.
  RsaKey(kelo::PassKey<RsaKey>, evp_pkey_st* key, bool has_private) : key_(key), has_private_(has_private) {}

 private:
  evp_pkey_st* key_;  // owned
  bool has_private_;
};

using RsaKeyPtr = std::shared_ptr<const RsaKey>;

}  // namespace kelo::crypto

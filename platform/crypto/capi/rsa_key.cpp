/*
 * Holds an OpenSSL key as an RSA object and signs or verifies digests with it. The factories all
 * go through Adopt, which turns away other key types and records once whether a private part is
 * present. SignDigest and VerifyDigest share DigestContext, so padding and hash are set up alike
 * for both; they differ in the checks made beforehand.
 */
#include "platform/crypto/capi/rsa_key.h"

#include <openssl/core_names.h>
#include <openssl/rsa.h>

#include "platform/crypto/capi/algorithms.h"
#include "platform/crypto/capi/crypt_trace.h"
#include "platform/crypto/capi/openssl_types.h"

namespace kelo::crypto {
namespace {

// Asks OpenSSL for the private exponent. A public key makes the request fail and leaves an error
// queued, which is cleared so that it does not show up in a later call; the copy of the exponent
// is wiped as it is freed.
bool HasPrivatePart(const EVP_PKEY* key) {
  BIGNUM* d = nullptr;
  bool has = EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_RSA_D, &d) == 1 && d != nullptr;
  BN_clear_free(d);
  ClearOpenSslErrors();
  return has;
}

// A context for a PKCS #1 v1.5 operation over a digest of the given hash.
PkeyContextPtr DigestContext(EVP_PKEY* key, ALG_ID hash, bool sign) {
  PkeyContextPtr context(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
  MdPtr md(EVP_MD_fetch(nullptr, std::string(DigestName(hash)).c_str(), nullptr));
  if (!context || !md) return nullptr;
  if ((sign ? EVP_PKEY_sign_init(context.get()) : EVP_PKEY_verify_init(context.get())) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1 ||
      EVP_PKEY_CTX_set_signature_md(context.get(), md.get()) != 1)
    return nullptr;
  return context;
}

}  // namespace

HRESULT RsaKey::Generate(int bits, std::shared_ptr<const RsaKey>* key) {
  // Checked before the cast below, which would turn a negative count into a huge one.
  if (bits < kMinimumSigningKeyBits || bits > 16384) return NTE_BAD_LEN;
  EVP_PKEY* made = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(bits));
  if (!made) return NTE_FAIL;
  *key = Adopt(made);
  return *key ? S_OK : NTE_FAIL;
}

std::shared_ptr<const RsaKey> RsaKey::FromPublicKeyInfo(std::span<const BYTE> der) {
  PkeyPtr key = FromDer<PkeyPtr>(der, d2i_PUBKEY);
  if (!key) {
    KeepOpenSslReasons();
    return nullptr;
  }
  return Adopt(key.release());
}

std::shared_ptr<const RsaKey> RsaKey::Adopt(evp_pkey_st* key) {
  if (!key) return nullptr;
  // RSA-PSS keys have an identifier of their own and are refused as well.
  if (EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
    EVP_PKEY_free(key);
    return nullptr;
  }
  return std::make_shared<const RsaKey>(kelo::PassKey<RsaKey>(), key, HasPrivatePart(key));
}

RsaKey::~RsaKey() { EVP_PKEY_free(key_); }

int RsaKey::bits() const { return EVP_PKEY_get_bits(key_); }

std::vector<BYTE> RsaKey::PublicKeyInfo() const { return ToDer(key_, i2d_PUBKEY); }

std::vector<BYTE> RsaKey::PublicKeyBits() const {
  std::vector<BYTE> info = PublicKeyInfo();
  const unsigned char* in = info.data();
  X509_PUBKEY* pub = d2i_X509_PUBKEY(nullptr, &in, static_cast<long>(info.size()));
  std::vector<BYTE> bits;
  const unsigned char* data = nullptr;
  int length = 0;
  // The data points into pub, so it is copied before pub is freed. If the encoding failed, pub is
  // null and the result stays empty.
  if (pub && X509_PUBKEY_get0_param(nullptr, &data, &length, nullptr, pub) == 1 && length > 0)
    bits.assign(data, data + length);
  X509_PUBKEY_free(pub);
  return bits;
}

// Only the public parts are compared, so a key pair equals its public key alone. Failures give
// zero or negative values, hence the test for 1.
bool RsaKey::SamePublicKey(const RsaKey& other) const { return EVP_PKEY_eq(key_, other.key_) == 1; }

HRESULT RsaKey::SignDigest(ALG_ID hash, std::span<const BYTE> digest, std::vector<BYTE>* signature) const {
  if (!has_private_) return NTE_NO_KEY;
  if (!IsSigningHash(hash)) return NTE_BAD_ALGID;
  if (bits() < kMinimumSigningKeyBits) return NTE_BAD_LEN;
  if (digest.size() != HashSize(hash)) return NTE_BAD_HASH;
  PkeyContextPtr context = DigestContext(key_, hash, true);
  std::size_t size = 0;
  // Without a buffer the call only reports the largest size, 256 bytes for a 2048-bit key; the
  // second call signs and sets the true length.
  if (!context || EVP_PKEY_sign(context.get(), nullptr, &size, digest.data(), digest.size()) != 1) return NTE_FAIL;
  signature->resize(size);
  if (EVP_PKEY_sign(context.get(), signature->data(), &size, digest.data(), digest.size()) != 1) {
    signature->clear();
    return NTE_FAIL;
  }
  signature->resize(size);
  return S_OK;
}

HRESULT RsaKey::VerifyDigest(ALG_ID hash, std::span<const BYTE> digest, std::span<const BYTE> signature) const {
  if (!IsHashAlgorithm(hash)) return NTE_BAD_ALGID;
  if (digest.size() != HashSize(hash)) return NTE_BAD_HASH;
  PkeyContextPtr context = DigestContext(key_, hash, false);
  if (!context) return NTE_FAIL;
  int verified = EVP_PKEY_verify(context.get(), signature.data(), signature.size(), digest.data(), digest.size());
  ClearOpenSslErrors();
  // Zero and negative results both end as NTE_BAD_SIGNATURE, so a malformed signature is not told
  // apart from a wrong one.
  return verified == 1 ? S_OK : NTE_BAD_SIGNATURE;
}

}  // namespace kelo::crypto

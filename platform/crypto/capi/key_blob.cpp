/*
 * Seals RSA private keys under a password and opens them again. OpenPrivateKey picks the form by
 * the blob's header: OpenLegacy tries RC4 with each key size, while OpenPkcs8 checks the password
 * rounds and then lets OpenSSL decrypt. Both accept a key only after PartsAgree has confirmed it.
 * Sealing writes PKCS #8 alone and keeps to the same limit on rounds as opening.
 */
#include "platform/crypto/capi/key_blob.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <array>

#include "platform/base/winerror.h"
#include "platform/crypto/capi/crypt_trace.h"
#include "platform/crypto/capi/legacy_library_context.h"
#include "platform/crypto/capi/ms_key_blob.h"
#include "platform/crypto/capi/openssl_types.h"
#include "platform/crypto/hash.h"

namespace kelo::crypto {
namespace {

const HRESULT kInvalidPassword = HRESULT_FROM_WIN32(ERROR_INVALID_PASSWORD);
constexpr int kSaltSize = 16;

// The RC4 keys CryptDeriveKey made from a SHA-1 of the password: 128 bits
// on the enhanced providers, 40 bits on the base provider.
constexpr int kLegacyKeySizes[] = {16, 5};

// A damaged body can still decipher and parse (a last block whose padding
// happens to hold, a stream cipher's flipped bit): the key's parts must agree
// with each other before it signs anything.
bool PartsAgree(const RsaKey& key) {
  PkeyContextPtr context(EVP_PKEY_CTX_new_from_pkey(nullptr, key.evp(), nullptr));
  return context && EVP_PKEY_pairwise_check(context.get()) == 1;
}

// Answers null for every kind of failure, so the caller can simply try the next key size. RC4 has
// no integrity check: a wrong key still yields bytes, and only parsing them and comparing the
// key's parts shows that they are wrong.
RsaKeyPtr DecipherLegacyBody(std::span<const BYTE> body, std::span<const BYTE> key_bytes) {
  OSSL_LIB_CTX* legacy = LegacyLibraryContext();
  if (!legacy) return nullptr;
  CipherPtr rc4(EVP_CIPHER_fetch(legacy, "RC4", nullptr));
  CipherContextPtr context(EVP_CIPHER_CTX_new());
  // The cipher is set first without a key, because the key length must be in place before the key
  // bytes are loaded. Otherwise RC4 would read its default 16 bytes where only 5 are given.
  if (!rc4 || !context || EVP_DecryptInit_ex2(context.get(), rc4.get(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_set_key_length(context.get(), static_cast<int>(key_bytes.size())) != 1 ||
      EVP_DecryptInit_ex2(context.get(), nullptr, key_bytes.data(), nullptr, nullptr) != 1)
    return nullptr;
  std::vector<BYTE> plain(body.size() + 16);
  int written = 0, last = 0;
  RsaKeyPtr key;
  if (EVP_DecryptUpdate(context.get(), plain.data(), &written, body.data(), static_cast<int>(body.size())) == 1 &&
      EVP_DecryptFinal_ex(context.get(), plain.data() + written, &last) == 1) {
    plain.resize(static_cast<std::size_t>(written + last));
    key = DecodePrivateKeyBody(plain);
    if (key && !PartsAgree(*key)) key.reset();
  }
  // Wipes the deciphered key on success and failure alike.
  OPENSSL_cleanse(plain.data(), plain.size());
  return key;
}

HRESULT OpenLegacy(std::span<const BYTE> blob, std::string_view password, RsaKeyPtr* key) {
  if (!LegacyLibraryContext()) {
    Trace("RC4 not available: the legacy provider of OpenSSL is missing\n");
    return NTE_NOT_SUPPORTED;
  }
  std::optional<std::array<BYTE, 20>> digest = Sha1(password);
  if (!digest) return NTE_FAIL;
  const std::span<const BYTE> body = blob.subspan(kBlobHeaderSize);
  // Both sizes are prefixes of the same digest: its first 16 bytes, then its first 5.
  for (int size : kLegacyKeySizes) {
    *key = DecipherLegacyBody(body, std::span<const BYTE>(digest->data(), static_cast<std::size_t>(size)));
    if (*key) break;
  }
  OPENSSL_cleanse(digest->data(), digest->size());
  // A failed first attempt is normal for a 40-bit blob; its reasons must not turn up in a later,
  // unrelated line.
  ClearOpenSslErrors();
  // A wrong password and a damaged body look the same here, so both are reported as an invalid
  // password.
  return *key ? S_OK : kInvalidPassword;
}

HRESULT OpenPkcs8(std::span<const BYTE> blob, std::string_view password, RsaKeyPtr* key) {
  X509SigPtr sealed = FromDer<X509SigPtr>(blob, d2i_X509_SIG);
  if (!sealed) {
    KeepOpenSslReasons();
    return NTE_BAD_DATA;
  }
  const X509_ALGOR* algorithm = nullptr;
  X509_SIG_get0(sealed.get(), &algorithm, nullptr);
  // The rounds come from the blob itself and are checked before decryption, which is where the
  // work of deriving the key is done.
  const long rounds = PasswordRoundsOf(algorithm);
  if (rounds <= 0 || rounds > kMaxKeyBlobIterations) {
    Trace("Key blob refused: %ld password rounds\n", rounds);
    return NTE_BAD_DATA;
  }
  Pkcs8Ptr info(PKCS8_decrypt_ex(sealed.get(), password.data(), static_cast<int>(password.size()), nullptr,
                                 nullptr));
  // The structure has already parsed, so a failure at this point is put down to the password.
  if (!info) {
    KeepOpenSslReasons();
    return kInvalidPassword;
  }
  *key = RsaKey::Adopt(EVP_PKCS82PKEY(info.get()));
  // The password has opened the blob by now, so a missing private half or parts that disagree
  // count as bad data.
  if (*key && (!(*key)->has_private_key() || !PartsAgree(**key))) key->reset();
  KeepOpenSslReasons();
  return *key ? S_OK : NTE_BAD_DATA;
}

}  // namespace

HRESULT SealPrivateKey(const RsaKey& key, std::string_view password, std::vector<BYTE>* blob, int iterations) {
  blob->clear();
  if (!key.has_private_key()) return NTE_NO_KEY;
  // The limit is the one OpenPkcs8 applies, so no blob is written that would be refused later.
  if (iterations <= 0 || iterations > kMaxKeyBlobIterations) return E_INVALIDARG;
  // A fresh salt for each blob makes the same key and password give different bytes every time.
  std::array<BYTE, kSaltSize> salt;
  if (RAND_bytes(salt.data(), kSaltSize) != 1) return NTE_FAIL;
  Pkcs8Ptr info(EVP_PKEY2PKCS8(key.evp()));
  CipherPtr cipher(EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr));
  if (!info || !cipher) return NTE_FAIL;
  // A negative scheme id asks for PBES2; its key derivation defaults to
  // PBKDF2 with HMAC-SHA256.
  X509SigPtr sealed(PKCS8_encrypt_ex(-1, cipher.get(), password.data(), static_cast<int>(password.size()),
                                     salt.data(), kSaltSize, iterations, info.get(), nullptr, nullptr));
  if (!sealed) return NTE_FAIL;
  *blob = ToDer(sealed.get(), i2d_X509_SIG);
  return blob->empty() ? NTE_FAIL : S_OK;
}

HRESULT OpenPrivateKey(std::span<const BYTE> blob, std::string_view password, RsaKeyPtr* key,
                       KeyBlobFormat* format) {
  // The key is emptied first, so a caller never keeps an old one after a failure. The format may
  // be null; it is set before opening and is therefore known even when the password is wrong, but
  // stays untouched for an empty or oversized blob.
  key->reset();
  if (blob.empty()) return NTE_BAD_DATA;
  if (blob.size() > kMaxKeyBlobSize) return NTE_BAD_LEN;
  if (IsPrivateKeyBlobHeader(blob)) {
    if (format) *format = KeyBlobFormat::kCryptoApi;
    return OpenLegacy(blob, password, key);
  }
  if (format) *format = KeyBlobFormat::kPkcs8;
  return OpenPkcs8(blob, password, key);
}

long PasswordRoundsOf(const X509_ALGOR* algorithm) {
  if (!algorithm) return 0;
  const ASN1_OBJECT* object = nullptr;
  int parameter_type = 0;
  const void* parameter = nullptr;
  X509_ALGOR_get0(&object, &parameter_type, &parameter, algorithm);
  // Both kinds of scheme keep their parameters in a SEQUENCE; without one there is no count to
  // read.
  if (parameter_type != V_ASN1_SEQUENCE || !parameter) return 0;
  const ASN1_TYPE* sequence = algorithm->parameter;
  long rounds = 0;
  if (OBJ_obj2nid(object) == NID_pbes2) {
    PBE2PARAM* pbes2 = static_cast<PBE2PARAM*>(ASN1_TYPE_unpack_sequence(ASN1_ITEM_rptr(PBE2PARAM), sequence));
    // PBES2 nests the count one level deeper, in the parameters of its key derivation. A
    // derivation other than PBKDF2 leaves the rounds at 0, which OpenPkcs8 refuses.
    if (pbes2 && pbes2->keyfunc && OBJ_obj2nid(pbes2->keyfunc->algorithm) == NID_id_pbkdf2) {
      PBKDF2PARAM* kdf = static_cast<PBKDF2PARAM*>(
          ASN1_TYPE_unpack_sequence(ASN1_ITEM_rptr(PBKDF2PARAM), pbes2->keyfunc->parameter));
      // ASN1_INTEGER_get answers -1 for a number that does not fit a long, so callers must refuse
      // negative results as well as 0.
      if (kdf && kdf->iter) rounds = ASN1_INTEGER_get(kdf->iter);
      PBKDF2PARAM_free(kdf);
    }
    PBE2PARAM_free(pbes2);
  } else {
    PBEPARAM* pbe = static_cast<PBEPARAM*>(ASN1_TYPE_unpack_sequence(ASN1_ITEM_rptr(PBEPARAM), sequence));
    if (pbe && pbe->iter) rounds = ASN1_INTEGER_get(pbe->iter);
    PBEPARAM_free(pbe);
  }
  // Parameters that do not parse leave reasons in OpenSSL's queue; the result already tells the
  // caller.
  ClearOpenSslErrors();
  return rounds;
}

}  // namespace kelo::crypto

// Private keys sealed under a password, as the system keeps them in its
// stores.
//
// New blobs are PKCS #8 EncryptedPrivateKeyInfo: PBES2 with PBKDF2-HMAC-
// SHA256 over the password's bytes and AES-256-CBC, which any PKCS #8
// reader (such as `openssl pkcs8`) opens. Blobs of the older CryptoAPI form
// (a PRIVATEKEYBLOB enciphered with RC4 under an unsalted SHA-1 of the
// password) are read, so that their keys can be taken over and sealed
// again in the new form; they are never written.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/crypto/capi/rsa_key.h"

struct X509_algor_st;

namespace kelo::crypto {

// The forms a stored key blob may have, by the marker the stores keep
// beside the blob: 0 the CryptoAPI blob, 1 a PFX file, 2 PKCS #8.
enum class KeyBlobFormat : DWORD { kCryptoApi = 0, kPfx = 1, kPkcs8 = 2 };

constexpr int kKeyBlobIterations = 600000;
// More rounds than this are refused when opening: a crafted blob must not
// keep the process busy for hours.
constexpr int kMaxKeyBlobIterations = 10000000;
constexpr std::size_t kMaxKeyBlobSize = 64 * 1024;

HRESULT SealPrivateKey(const RsaKey& key, std::string_view password, std::vector<BYTE>* blob,
                       int iterations = kKeyBlobIterations);

// Opens a PKCS #8 or a CryptoAPI blob and tells which it was (a CryptoAPI
// blob should be sealed again). HRESULT_FROM_WIN32(ERROR_INVALID_PASSWORD)
// when the password does not open it, NTE_BAD_DATA when it is no blob of
// either form or is damaged, NTE_BAD_LEN when it is too large.
HRESULT OpenPrivateKey(std::span<const BYTE> blob, std::string_view password, RsaKeyPtr* key,
                       KeyBlobFormat* format);

// The rounds of a password-based encryption algorithm (PBES2 with PBKDF2,
// or the PKCS #12 schemes); 0 when it cannot be read.
long PasswordRoundsOf(const X509_algor_st* algorithm);

}  // namespace kelo::crypto

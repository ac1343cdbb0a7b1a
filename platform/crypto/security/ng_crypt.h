// CNgCrypt: the bridge that hands a signer a key of the newer Windows key
// storage instead of the legacy key. That key storage has no form on this
// platform, so the bridge is never available: the wrappers answer E_FAIL,
// the key operations leave their out handles untouched, and signing goes
// on with the legacy key, as it does where the library is missing.
#pragma once

#include <span>
#include <vector>

#include "platform/base/hresult.h"
#include "platform/crypto/capi/crypt_key_handle.h"

namespace kelo::crypto::security {

using NCRYPT_HANDLE = ULONG;
using NCRYPT_KEY_HANDLE = ULONG;
using NCRYPT_PROV_HANDLE = ULONG;

class CNgCrypt {
 public:
  static void Load() {}
  static bool IsAvailable() { return false; }

  static HRESULT TranslateHandle(NCRYPT_PROV_HANDLE* provider, NCRYPT_KEY_HANDLE* key, const CryptProvider* legacy,
                                 const CryptKeyHandle* legacy_key, DWORD legacy_key_spec, DWORD flags);
  static HRESULT OpenStorageProvider(NCRYPT_PROV_HANDLE* provider, const char16_t* name, DWORD flags);
  static HRESULT ImportKey(NCRYPT_PROV_HANDLE provider, NCRYPT_KEY_HANDLE import_key, const char16_t* blob_type,
                           const void* parameters, NCRYPT_KEY_HANDLE* key, std::span<const BYTE> blob, DWORD flags);
  static HRESULT FreeObject(NCRYPT_HANDLE handle);

  static void TranslateSignatureKey(const CryptProvider* legacy, NCRYPT_KEY_HANDLE* key);
  static void CreateSignatureKey(NCRYPT_KEY_HANDLE* key);
  static NCRYPT_KEY_HANDLE ImportPrivateKey(const CryptKeyHandle* legacy_key, DWORD blob_type);
  static bool ExportKeyBlob(const CryptKeyHandle* legacy_key, DWORD blob_type, std::vector<BYTE>* blob);
};

}  // namespace kelo::crypto::security

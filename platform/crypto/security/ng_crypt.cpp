/*
 * Answers each key storage call with a fixed failure and touches no argument, so callers keep
 * whatever their handles and buffers held before.
 */
#include "platform/crypto/security/ng_crypt.h"

namespace kelo::crypto::security {

HRESULT CNgCrypt::TranslateHandle(NCRYPT_PROV_HANDLE*, NCRYPT_KEY_HANDLE*, const CryptProvider*,
                                  const CryptKeyHandle*, DWORD, DWORD) {
  return E_FAIL;
}

HRESULT CNgCrypt::OpenStorageProvider(NCRYPT_PROV_HANDLE*, const char16_t*, DWORD) { return E_FAIL; }

HRESULT CNgCrypt::ImportKey(NCRYPT_PROV_HANDLE, NCRYPT_KEY_HANDLE, const char16_t*, const void*, NCRYPT_KEY_HANDLE*,
                            std::span<const BYTE>, DWORD) {
  return E_FAIL;
}

HRESULT CNgCrypt::FreeObject(NCRYPT_HANDLE) { return E_FAIL; }

// Nothing reports failure here: the caller must set the handle beforehand and compare it
// afterwards to see that no key was supplied.
void CNgCrypt::TranslateSignatureKey(const CryptProvider*, NCRYPT_KEY_HANDLE*) {}

void CNgCrypt::CreateSignatureKey(NCRYPT_KEY_HANDLE*) {}

// A zero handle stands for no key.
NCRYPT_KEY_HANDLE CNgCrypt::ImportPrivateKey(const CryptKeyHandle*, DWORD) { return 0; }

bool CNgCrypt::ExportKeyBlob(const CryptKeyHandle*, DWORD, std::vector<BYTE>*) { return false; }

}  // namespace kelo::crypto::security

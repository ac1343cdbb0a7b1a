#include "platform/crypto/capi/crypt_hash_handle.h"

#include <algorithm>

#include "platform/crypto/capi/algorithms.h"

namespace kelo::crypto {

HRESULT CryptHashHandle::Create(ProviderPtr provider, ALG_ID algorithm, std::unique_ptr<CryptHashHandle>* hash) {
  hash->reset();
  if (!provider) return E_INVALIDARG;
  std::optional<Algorithm> digest = DigestOf(algorithm);
  if (!digest || !provider->Offers(algorithm)) return NTE_BAD_ALGID;
  *hash = std::make_unique<CryptHashHandle>(kelo::PassKey<CryptHashHandle>(), std::move(provider), algorithm, *digest);
  return S_OK;
}

std::size_t CryptHashHandle::size() const { return HashSize(algorithm_); }

HRESULT CryptHashHandle::HashData(std::span<const BYTE> data) {
  if (value_) return NTE_BAD_HASH_STATE;
  return hash_.Update(data) ? S_OK : NTE_FAIL;
}

HRESULT CryptHashHandle::GetValue(std::vector<BYTE>* value) {
  if (!value_) {
    std::vector<BYTE> digest = hash_.Final();
    if (digest.size() != size()) return NTE_FAIL;
    value_ = std::move(digest);
  }
  *value = *value_;
  return S_OK;
}

HRESULT CryptHashHandle::SetValue(std::span<const BYTE> value) {
  if (value.size() != size()) return NTE_BAD_LEN;
  value_.emplace(value.begin(), value.end());
  return S_OK;
}

HRESULT CryptHashHandle::Sign(DWORD key_spec, std::vector<BYTE>* signature) {
  RsaKeyPtr key = provider_->UserKey(key_spec);
  if (!key) return NTE_NO_KEY;
  std::vector<BYTE> value;
  if (HRESULT hr = GetValue(&value); FAILED(hr)) return hr;
  if (HRESULT hr = key->SignDigest(algorithm_, value, signature); FAILED(hr)) return hr;
  std::reverse(signature->begin(), signature->end());
  return S_OK;
}

HRESULT CryptHashHandle::Verify(std::span<const BYTE> signature, const RsaKey& key) {
  std::vector<BYTE> value;
  if (HRESULT hr = GetValue(&value); FAILED(hr)) return hr;
  std::vector<BYTE> standard(signature.rbegin(), signature.rend());
  return key.VerifyDigest(algorithm_, value, standard);
}

}  // namespace kelo::crypto

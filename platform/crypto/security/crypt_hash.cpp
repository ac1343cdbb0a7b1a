/*
 * Wraps one provider hash whose handle exists only between Create and Destroy; the other calls
 * answer false without it. HashData feeds that handle, and GetValue, SetValue and Sign work on the
 * same state.
 */
#include "platform/crypto/security/crypt_hash.h"

namespace kelo::crypto::security {

bool CCryptHash::Create() {
  if (!provider_) return false;
  // A running hash is kept with the data it has taken; starting afresh needs Destroy first.
  if (hash_) return true;
  return SUCCEEDED(CryptHashHandle::Create(provider_, algorithm_, &hash_));
}

bool CCryptHash::Destroy() {
  hash_.reset();
  return true;
}

bool CCryptHash::HashData(std::span<const BYTE> data, std::vector<BYTE>* result) {
  if (!hash_ || data.empty()) return false;
  if (FAILED(hash_->HashData(data))) return false;
  return result ? GetValue(result) : true;
}

bool CCryptHash::GetValue(std::vector<BYTE>* result) {
  return hash_ && result && SUCCEEDED(hash_->GetValue(result));
}

bool CCryptHash::SetValue(std::span<const BYTE> value) { return hash_ && SUCCEEDED(hash_->SetValue(value)); }

bool CCryptHash::Sign(std::vector<BYTE>* result, DWORD key_spec) {
  return hash_ && result && SUCCEEDED(hash_->Sign(key_spec, result));
}

}  // namespace kelo::crypto::security

/*
 * Runs one digest under a lock: Bind picks the algorithm from the certificate and creates the
 * hash, Hash feeds it, and GetData reads the value and closes it to more data. Binding again
 * starts a new digest.
 */
#include "platform/crypto/security/security_hash.h"

#include "platform/crypto/certificate/cipher_data.h"

namespace kelo::crypto::security {

void CSecurityHash::Bind(const CCertificate& certificate) {
  kelo::MutexLock lock(mutex_);
  try {
    // The old hash goes first, so each early return or failure below leaves the object unbound
    // rather than tied to the former certificate.
    hash_.reset();
    finished_ = false;
    const ALG_ID algorithm = CCipherData::AlgIdFromOid(certificate.GetSignatureAlgorithm());
    if (algorithm == 0) return;
    CCipherData::AcquireContext(context_, CCipherData::kVerifyContext);
    if (context_.provider()) CCipherData::CreateHash(context_.provider(), hash_, algorithm);
  } catch (...) {
    hash_.reset();
  }
}

bool CSecurityHash::IsBound() const {
  kelo::MutexLock lock(mutex_);
  return hash_ != nullptr;
}

HRESULT CSecurityHash::Hash(std::span<const BYTE> data) {
  kelo::MutexLock lock(mutex_);
  try {
    if (!hash_ || finished_ || data.empty()) return E_FAIL;
    return SUCCEEDED(hash_->HashData(data)) ? S_OK : E_FAIL;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CSecurityHash::GetData(std::vector<BYTE>* data) {
  kelo::MutexLock lock(mutex_);
  try {
    if (!hash_ || !data) return E_FAIL;
    // Set before the read, so even a failed read ends the input; GetData itself may still be
    // called again.
    finished_ = true;
    return SUCCEEDED(hash_->GetValue(data)) ? S_OK : E_FAIL;
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace kelo::crypto::security

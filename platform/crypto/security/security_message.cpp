/*
 * Produces a signed message under a lock: Bind opens the encoder with the signer's key, Hash
 * streams data into it, and GetData finishes it and reverses the result. Binding again discards
 * the message in progress.
 */
#include "platform/crypto/security/security_message.h"

#include <algorithm>


namespace kelo::crypto::security {

void CSecurityMessage::Bind(const CCertificate& signer, const CCertificateStore* store) {
  kelo::MutexLock lock(mutex_);
  try {
    encoder_.reset();
    // Cleared with the encoder and set again only after a successful open, so GetSize answers S_OK
    // with size 0 while unbound.
    expected_size_ = 0;
    RsaKeyPtr key = signer.GetPrivateKey();
    if (!key || !signer.GetCertContext()) return;
    // The bridge to the newer key storage is never available here
    // (ng_crypt.h): the certificate's own key signs.
    std::vector<CertPtr> certificates;
    if (store) certificates = store->GetStore().certificates();
    // Without a store, or with an empty one, the message still carries the signer's certificate.
    if (certificates.empty()) certificates.push_back(signer.GetCertContext());
    if (FAILED(SignedMessageEncoder::Open(*signer.GetCertContext(), std::move(key), CALG_SHA_256, certificates,
                                          &encoder_)))
      return;
    expected_size_ = encoder_->ExpectedSize() != 0 ? encoder_->ExpectedSize() : kDefaultSize;
  } catch (...) {
    encoder_.reset();
  }
}

bool CSecurityMessage::IsBound() const {
  kelo::MutexLock lock(mutex_);
  return encoder_ != nullptr;
}

HRESULT CSecurityMessage::Hash(std::span<const BYTE> data) {
  kelo::MutexLock lock(mutex_);
  try {
    if (!encoder_ || data.empty()) return E_FAIL;
    // False marks more data to come; the final update is left to GetData.
    return SUCCEEDED(encoder_->Update(data, false)) ? S_OK : E_FAIL;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CSecurityMessage::GetSize(DWORD* size) const {
  kelo::MutexLock lock(mutex_);
  if (!size) return E_FAIL;
  *size = expected_size_;
  return S_OK;
}

HRESULT CSecurityMessage::GetData(std::vector<BYTE>* data) {
  kelo::MutexLock lock(mutex_);
  try {
    if (!encoder_ || !data) return E_FAIL;
    std::vector<BYTE> content;
    // The content is asked for first, so a message that can already be read is not finished a
    // second time. Otherwise an empty final update closes it and the content is read again.
    if (FAILED(encoder_->GetContent(&content)) &&
        (FAILED(encoder_->Update({}, true)) || FAILED(encoder_->GetContent(&content))))
      return E_FAIL;
    // Bytes 01 02 03 leave as 03 02 01. The reversal works on a fresh local copy, and the caller's
    // vector is replaced only on success.
    std::reverse(content.begin(), content.end());
    *data = std::move(content);
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace kelo::crypto::security

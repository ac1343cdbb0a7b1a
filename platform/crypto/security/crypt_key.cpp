/*
 * Holds at most one key handle, filled by Generate, GetUserKey or Import and then used by Export
 * and Encrypt. Generate answers true when a key is already held, while GetUserKey and Import
 * refuse until Destroy has dropped it.
 */
#include "platform/crypto/security/crypt_key.h"

#include "platform/crypto/capi/ms_key_blob.h"
#include "platform/crypto/security/crypt_hash.h"

namespace kelo::crypto::security {
namespace {

// Maps both the key specs and the RSA algorithm ids to a key spec; 0 means a session key, which
// sends Generate down its last branch.
DWORD SpecOf(ALG_ID algorithm) {
  if (algorithm == AT_SIGNATURE || algorithm == CALG_RSA_SIGN) return AT_SIGNATURE;
  if (algorithm == AT_KEYEXCHANGE || algorithm == CALG_RSA_KEYX) return AT_KEYEXCHANGE;
  return 0;
}

}  // namespace

CCryptKey::CCryptKey(CCryptHash& base, ALG_ID algorithm)
    : provider_(base.GetProvider()), base_hash_(&base), algorithm_(algorithm) {}

CCryptKey::CCryptKey(const CCryptContext& context, ALG_ID algorithm)
    : provider_(context.GetProvider()), algorithm_(algorithm) {}

bool CCryptKey::Generate() {
  if (key_) return true;
  if (!provider_) return false;
  // A base hash takes precedence over the algorithm's kind, and its Create must have run, or there
  // is no handle to derive from.
  if (base_hash_) {
    return base_hash_->GetHandle() &&
           SUCCEEDED(CryptKeyHandle::DeriveSessionKey(*base_hash_->GetHandle(), algorithm_, &key_));
  }
  if (const DWORD spec = SpecOf(algorithm_)) {
    RsaKeyPtr pair;
    if (FAILED(provider_->GenerateKeyPair(spec, kNewKeyBits, &pair))) return false;
    key_ = CryptKeyHandle::ForKeyPair(spec, std::move(pair));
    return key_ != nullptr;
  }
  return SUCCEEDED(CryptKeyHandle::GenerateSessionKey(*provider_, algorithm_, &key_));
}

bool CCryptKey::GetUserKey(DWORD key_spec) {
  if (key_ || !provider_) return false;
  key_ = CryptKeyHandle::ForKeyPair(key_spec, provider_->UserKey(key_spec));
  return key_ != nullptr;
}

bool CCryptKey::Destroy() {
  key_.reset();
  return true;
}

bool CCryptKey::Export(const CCryptKey* export_key, DWORD blob_type, std::vector<BYTE>* blob) const {
  // A session key has no key pair and is refused here.
  if (!key_ || !key_->key_pair() || export_key || blob_type != PUBLICKEYBLOB || !blob) return false;
  *blob = EncodePublicKeyBlob(*key_->key_pair(), key_->algorithm());
  return !blob->empty();
}

bool CCryptKey::Import(std::span<const BYTE> blob, const CCryptKey* public_key) {
  if (key_ || !provider_ || blob.empty() || public_key) return false;
  RsaKeyPtr key = DecodePublicKeyBlob(blob);
  if (!key) return false;
  // Bytes 4 to 7 of the blob header hold the algorithm id, low byte first. CALG_RSA_KEYX is
  // 0x0000A400, so its byte 5 is 0xA4; any other value there makes a signature key.
  const DWORD spec = blob.size() >= kBlobHeaderSize && blob[5] == 0xA4 ? AT_KEYEXCHANGE : AT_SIGNATURE;
  key_ = CryptKeyHandle::ForKeyPair(spec, std::move(key));
  return key_ != nullptr;
}

bool CCryptKey::Encrypt(std::span<const BYTE> data, std::vector<BYTE>* ciphertext) const {
  if (!key_ || data.empty() || !ciphertext) return false;
  return SUCCEEDED(key_->Encrypt(data, ciphertext));
}

}  // namespace kelo::crypto::security

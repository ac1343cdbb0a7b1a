/*
 * Acquires and releases providers, and runs random, export and signing requests on the one a
 * context holds. Open must succeed, or a certificate's provider be taken over, before the other
 * operations give a result. The RSA subclasses only preset the type, name and container that Open
 * passes on; the random one also removes its container on Close.
 */
#include "platform/crypto/security/crypt_context.h"

#include <cstring>

#include "platform/crypto/capi/certificate_signer.h"
#include "platform/crypto/capi/random_guid.h"
#include "platform/crypto/security/crypt_context_rsa.h"
#include "platform/crypto/security/crypt_context_rsa_random.h"
#include "platform/crypto/security/crypt_key.h"

namespace kelo::crypto::security {
namespace {

// The closing zero counts in the size: a three-character name gives four bytes.
void PutText(const std::string& text, std::vector<BYTE>* result) {
  result->assign(text.begin(), text.end());
  result->push_back(0);
}

}  // namespace

bool CCryptContext::Open() {
  if (provider_) return true;
  // This platform is of the NT family: the machine key set.
  open_flags_ |= CRYPT_MACHINE_KEYSET;
  if (SUCCEEDED(CryptProvider::Acquire(container_, provider_name_, provider_type_, open_flags_, &provider_)))
    return true;
  // Reached when the existing container could not be opened. This attempt passes its own two flags
  // and leaves out any others in open_flags_.
  return SUCCEEDED(CryptProvider::Acquire(container_, provider_name_, provider_type_,
                                          CRYPT_NEWKEYSET | CRYPT_MACHINE_KEYSET, &provider_));
}

bool CCryptContext::Close() {
  provider_.reset();
  return true;
}

bool CCryptContext::GetProvParam(std::vector<BYTE>* result, DWORD parameter) const {
  if (!provider_ || !result) return false;
  switch (parameter) {
    case PP_NAME: PutText(provider_->name(), result); return true;
    case PP_CONTAINER: PutText(provider_->container(), result); return true;
    case PP_PROVTYPE: {
      // Copied as the four bytes of a DWORD in the machine's own byte order.
      const DWORD type = provider_->type();
      result->resize(sizeof(type));
      std::memcpy(result->data(), &type, sizeof(type));
      return true;
    }
    default: return false;
  }
}

// The vector is resized before the bytes are drawn, so its size says nothing about success; only a
// true result does.
bool CCryptContext::GenRandom(std::vector<BYTE>* result, DWORD count) const {
  if (!provider_ || !result) return false;
  result->resize(count);
  return SUCCEEDED(provider_->GenRandom(*result));
}

std::shared_ptr<CCryptDataPublicKeyInfo> CCryptContext::ExportPublicKeyInfo(DWORD key_spec, DWORD encoding) const {
  if (!provider_ || !(encoding & X509_ASN_ENCODING)) return nullptr;
  RsaKeyPtr key = provider_->UserKey(key_spec);
  if (!key) return nullptr;
  std::vector<BYTE> info = key->PublicKeyInfo();
  if (info.empty()) return nullptr;
  return std::make_shared<CCryptDataPublicKeyInfo>(info);
}

std::optional<std::vector<BYTE>> CCryptContext::SignAndEncodeCertificate(DWORD key_spec, DWORD encoding,
                                                                         CCryptDataCertInfo* info) const {
  // GetBuffer comes last in this test because it builds the part, after which its setters do
  // nothing. A missing provider or unsuitable encoding thus leaves the part open to changes. The
  // signing below needs the built fields in info().
  if (!provider_ || !info || !(encoding & X509_ASN_ENCODING) || info->GetBuffer().empty()) return std::nullopt;
  RsaKeyPtr key = provider_->UserKey(key_spec);
  std::vector<BYTE> encoded;
  if (!key || FAILED(SignCertificate(*key, info->info(), &encoded))) return std::nullopt;
  return encoded;
}

std::shared_ptr<CCryptKey> CCryptContext::AcquireCertificatePrivateKey(const CCryptCertificateContext& certificate) {
  if (provider_ || !certificate.key_provider()) return nullptr;
  // Stored before the key is made, because the key works over this context and shares its
  // provider.
  provider_ = certificate.key_provider();
  // The signature pair is preferred; the key exchange pair is tried when there is none.
  const DWORD spec = provider_->UserKey(AT_SIGNATURE) ? AT_SIGNATURE : AT_KEYEXCHANGE;
  auto key = std::make_shared<CCryptKey>(*this, 0);
  if (!key->GetUserKey(spec)) return nullptr;
  return key;
}

CCryptContextRsa::CCryptContextRsa(bool full, std::string_view provider_name) {
  provider_type_ = full ? PROV_RSA_FULL : PROV_RSA_SIG;
  provider_name_ = std::string(provider_name);
}

CCryptContextRsaRandom::CCryptContextRsaRandom(bool full, std::string_view provider_name)
    : CCryptContextRsa(full, provider_name) {
  // Only the name is made here. The container comes into being in Open, normally by its second
  // attempt, since nothing exists yet under a new GUID.
  container_ = NewRegistryGuid();
}

bool CCryptContextRsaRandom::Close() {
  // Noted before the base class resets the provider. A repeated Close, such as the destructor's
  // after an explicit one, finds no provider and does not delete again.
  const bool opened = provider_ != nullptr;
  CCryptContext::Close();
  if (opened && !container_.empty()) {
    ProviderPtr none;
    // With CRYPT_DELETEKEYSET the call removes the container instead of opening it, so no provider
    // is expected back.
    CryptProvider::Acquire(container_, provider_name_, provider_type_, CRYPT_DELETEKEYSET | CRYPT_MACHINE_KEYSET,
                           &none);
  }
  return true;
}

}  // namespace kelo::crypto::security

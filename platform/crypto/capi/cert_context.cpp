#include "platform/crypto/capi/cert_context.h"

#include "platform/crypto/capi/crypt_trace.h"
#include "platform/crypto/capi/openssl_types.h"

namespace kelo::crypto {

HRESULT CertContext::FromEncoded(std::span<const BYTE> der, std::shared_ptr<const CertContext>* certificate) {
  certificate->reset();
  if (der.empty()) return E_INVALIDARG;
  if (der.size() > kMaxEncodedSize) return CRYPT_E_ASN1_LARGE;
  std::optional<SignedCertificateParts> parts = SplitCertificate(der);
  if (!parts) return CRYPT_E_ASN1_BADTAG;
  std::optional<TbsCertificate> info = TbsCertificate::Decode(parts->to_be_signed);
  if (!info) return CRYPT_E_ASN1_BADTAG;
  X509Ptr x509 = FromDer<X509Ptr>(der, d2i_X509);
  if (!x509) {
    KeepOpenSslReasons();
    return CRYPT_E_ASN1_BADTAG;
  }
  auto made = std::make_shared<CertContext>(kelo::PassKey<CertContext>());
  made->encoded_.assign(der.begin(), der.end());
  made->tbs_offset_ = static_cast<std::size_t>(parts->to_be_signed.data() - der.data());
  made->tbs_size_ = parts->to_be_signed.size();
  made->signature_algorithm_ = parts->algorithm;
  made->signature_parameters_ = parts->parameters;
  made->signature_.assign(parts->signature.begin(), parts->signature.end());
  made->public_key_ = RsaKey::FromPublicKeyInfo(info->public_key_info);
  made->info_ = std::move(*info);
  made->x509_ = x509.release();
  *certificate = std::move(made);
  return S_OK;
}

CertContext::~CertContext() { X509_free(x509_); }

std::span<const BYTE> CertContext::to_be_signed() const {
  return std::span<const BYTE>(encoded_).subspan(tbs_offset_, tbs_size_);
}

}  // namespace kelo::crypto

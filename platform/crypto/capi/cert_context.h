// One X.509 certificate: its encoding as given, and what is read from it.
// A certificate never changes once made; stores and certificate objects
// share it through std::shared_ptr<const CertContext>.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/hresult.h"
#include "platform/base/pass_key.h"
#include "platform/crypto/capi/rsa_key.h"
#include "platform/crypto/capi/tbs_certificate.h"

struct x509_st;

namespace kelo::crypto {

class CertContext {
 public:
  // Larger encodings are refused (CRYPT_E_ASN1_LARGE): no certificate of
  // the system comes near it.
  static constexpr std::size_t kMaxEncodedSize = 256 * 1024;

  // CertCreateCertificateContext: one whole DER certificate (trailing bytes
  // refused) that both this layer and OpenSSL read. CRYPT_E_ASN1_BADTAG for
  // bytes that are no certificate.
  static HRESULT FromEncoded(std::span<const BYTE> der, std::shared_ptr<const CertContext>* certificate);

  ~CertContext();
  CertContext(const CertContext&) = delete;
  CertContext& operator=(const CertContext&) = delete;

  std::span<const BYTE> encoded() const { return encoded_; }
  const TbsCertificate& info() const { return info_; }
  std::span<const BYTE> to_be_signed() const;
  const std::string& signature_algorithm() const { return signature_algorithm_; }
  const std::vector<BYTE>& signature_parameters() const { return signature_parameters_; }
  // Most significant byte first, as encoded.
  const std::vector<BYTE>& signature() const { return signature_; }
  // Null when the key is not RSA.
  const RsaKeyPtr& public_key() const { return public_key_; }
  int PublicKeyBits() const { return public_key_ ? public_key_->bits() : 0; }
  // Equal certificates have equal encodings.
  bool SameAs(const CertContext& other) const { return encoded_ == other.encoded_; }
  // OpenSSL's view of the certificate; owned by this object.
  x509_st* x509() const { return x509_; }

  // Made only by the class's own factories, which hold the key.
  explicit CertContext(kelo::PassKey<CertContext>) {}

 private:
  std::vector<BYTE> encoded_;
  TbsCertificate info_;
  std::size_t tbs_offset_ = 0;
  std::size_t tbs_size_ = 0;
  std::string signature_algorithm_;
  std::vector<BYTE> signature_parameters_;
  std::vector<BYTE> signature_;
  RsaKeyPtr public_key_;
  x509_st* x509_ = nullptr;
};

using CertPtr = std::shared_ptr<const CertContext>;

}  // namespace kelo::crypto

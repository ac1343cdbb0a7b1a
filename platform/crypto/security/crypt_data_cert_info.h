// CCryptDataCertInfo: the to-be-signed part of a certificate, filled piece
// by piece and built into its DER on the first request for the whole
// buffer (or by a context that signs it). Once built, the setters do
// nothing.
#pragma once

#include <memory>

#include "platform/crypto/capi/tbs_certificate.h"
#include "platform/crypto/security/crypt_data_cert_extensions.h"
#include "platform/crypto/security/crypt_data_cert_names.h"
#include "platform/crypto/security/crypt_data_public_key_info.h"

namespace kelo::crypto::security {

class CCryptDataCertInfo : public CCryptObjectBlob {
 public:
  // Kinds of SetSignatureAlgorithm.
  static constexpr int kAlgorithmMd5 = 3;      // "1.2.840.113549.2.5"
  static constexpr int kAlgorithmSha1Rsa = 4;  // "1.2.840.113549.1.1.5"
  static constexpr int kDefaultMonths = 6;

  CCryptDataCertInfo() = default;
  // Names, serial number, public key and extensions of an existing part;
  // version, algorithm, validity and unique ids stay empty.
  explicit CCryptDataCertInfo(const TbsCertificate& info);

  void SetVersion(int version);
  // Other kinds change nothing.
  void SetSignatureAlgorithm(int kind);
  // The given UTC time, or now.
  void SetNotBefore(const FILETIME* time);
  // The given UTC time, or not-before plus six months.
  void SetNotAfter(const FILETIME* time);
  // Not-before moved by whole months, the day lowered to the month's
  // length and the time of day kept; nothing while not-before is 0.
  void SetNotAfterMonths(int months);
  void SetSubject(std::shared_ptr<CCryptDataCertNames> subject);
  void SetIssuer(std::shared_ptr<CCryptDataCertNames> issuer);
  // The serial number in CryptoAPI order, least significant byte first.
  void SetSerialNumber(std::shared_ptr<CCryptObjectBlob> serial);
  void SetPublicKeyInfo(std::shared_ptr<CCryptDataPublicKeyInfo> key);
  void SetExtensions(std::shared_ptr<CCryptDataCertExtensions> extensions);
  // The extensions, an empty list made and kept when there is none yet and
  // the part is not built.
  std::shared_ptr<CCryptDataCertExtensions> GetExtensions();

  const std::string& GetSignatureAlgorithm() const { return info_.signature_algorithm; }
  ULONGLONG GetNotBefore() const { return info_.not_before; }
  ULONGLONG GetNotAfter() const { return info_.not_after; }
  // The fields as built; build first through GetBuffer.
  const TbsCertificate& info() const { return info_; }

  DWORD GetStructType() const override;

 protected:
  void Build() override;

 private:
  TbsCertificate info_;
  std::shared_ptr<CCryptDataCertNames> subject_;
  std::shared_ptr<CCryptDataCertNames> issuer_;
  std::shared_ptr<CCryptObjectBlob> serial_;
  std::shared_ptr<CCryptDataPublicKeyInfo> key_;
  std::shared_ptr<CCryptDataCertExtensions> extensions_;
};

}  // namespace kelo::crypto::security

// CTrustedIssuers: the certification authorities that company certificates
// chain to. The engine trusts the built-in issuer certificates of the
// cryptography library and the installation's issuer; a test hands the
// engine an authority of its own in place of the built-in ones (with keys,
// so that it can issue company certificates under it).
//
// A plain value, read-only after construction; certificates are looked up
// by their identifier (serial number text, CryptoAPI order, any case).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/crypto/certificate/certificate.h"

namespace kelo::security {

class CTrustedIssuers {
 public:
  // The built-in issuer certificates, without keys.
  static CTrustedIssuers BuiltIn();

  CTrustedIssuers() = default;
  explicit CTrustedIssuers(std::vector<kelo::crypto::CCertificate> certificates);
  virtual ~CTrustedIssuers() = default;
  CTrustedIssuers(CTrustedIssuers&&) = default;
  CTrustedIssuers& operator=(CTrustedIssuers&&) = default;

  // The issuer with that identifier; null when none is trusted.
  const kelo::crypto::CCertificate* Find(std::string_view identifier) const;
  // The issuer of the certificate (by its authority's serial number); null
  // for one no trusted issuer signed.
  const kelo::crypto::CCertificate* IssuerOf(const kelo::crypto::CCertificate& certificate) const;
  const std::vector<kelo::crypto::CCertificate>& All() const { return certificates_; }
  // A certificate of its own, sharing the original's key when it has one.
  static kelo::crypto::CCertificate Copy(const kelo::crypto::CCertificate& certificate);
  // A copy of these issuers (their keys shared), with one more when given.
  CTrustedIssuers With(std::optional<kelo::crypto::CCertificate> more) const;

 private:
  std::vector<kelo::crypto::CCertificate> certificates_;
};

}  // namespace kelo::security

#include "engines/security/trusted_issuers.h"

#include "platform/crypto/security/builtin_certificates.h"
#include "platform/text/code_page.h"

namespace kelo::security {

using kelo::crypto::CCertificate;

CTrustedIssuers CTrustedIssuers::BuiltIn() {
  std::vector<CCertificate> certificates;
  for (const kelo::crypto::security::BuiltInCertificate& entry : kelo::crypto::security::BuiltInCertificates()) {
    CCertificate certificate;
    if (certificate.CreateFromEncoded(entry.encoded)) certificates.push_back(std::move(certificate));
  }
  return CTrustedIssuers(std::move(certificates));
}

CTrustedIssuers::CTrustedIssuers(std::vector<CCertificate> certificates) : certificates_(std::move(certificates)) {}

const CCertificate* CTrustedIssuers::Find(std::string_view identifier) const {
  if (identifier.empty()) return nullptr;
  const std::string wanted = kelo::text::ToUpperAnsi(identifier);
  for (const CCertificate& certificate : certificates_)
    if (kelo::text::ToUpperAnsi(certificate.GetProperty(0)) == wanted) return &certificate;
  return nullptr;
}

CCertificate CTrustedIssuers::Copy(const CCertificate& certificate) {
  CCertificate copy(certificate.GetCertContext());
  if (certificate.GetPrivateKey()) copy.TakeKey(certificate.GetPrivateKey());
  return copy;
}

CTrustedIssuers CTrustedIssuers::With(std::optional<CCertificate> more) const {
  std::vector<CCertificate> copies;
  for (const CCertificate& certificate : certificates_) copies.push_back(Copy(certificate));
  if (more) copies.push_back(std::move(*more));
  return CTrustedIssuers(std::move(copies));
}

const CCertificate* CTrustedIssuers::IssuerOf(const CCertificate& certificate) const {
  return Find(certificate.GetProperty(1));
}

}  // namespace kelo::security

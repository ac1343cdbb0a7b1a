/*
 * Decodes each built-in certificate once and indexes its resource number and its issuer under its
 * own identifier. Both maps are filled together, so an identifier is in both or in neither.
 * Lookups raise their argument to upper case just as the constructor does with the keys, which
 * makes them independent of case.
 */
#include "platform/crypto/security/certificates_map.h"

#include "platform/crypto/certificate/certificate.h"
#include "platform/crypto/security/builtin_certificates.h"
#include "platform/text/code_page.h"

namespace kelo::crypto::security {

// Initialization of a function-local static is thread-safe, so concurrent first calls build one
// map.
const CCertificatesMap& CCertificatesMap::Instance() {
  static NoDestructor<CCertificatesMap> map;  // lives until the process ends
  return *map;
}

CCertificatesMap::CCertificatesMap() {
  for (const BuiltInCertificate& entry : BuiltInCertificates()) {
    CertPtr loaded;
    if (FAILED(CertContext::FromEncoded(entry.encoded, &loaded))) continue;
    const CCertificate certificate(std::move(loaded));
    // Property 0 serves as the certificate's own identifier, property 1 as its issuer's.
    const std::string identifier = kelo::text::ToUpperAnsi(certificate.GetProperty(0));
    resources_[identifier] = entry.resource_id;
    issuers_[identifier] = kelo::text::ToUpperAnsi(certificate.GetProperty(1));
  }
}

int CCertificatesMap::ResourceOf(std::string_view identifier) const {
  auto found = resources_.find(kelo::text::ToUpperAnsi(identifier));
  return found == resources_.end() ? 0 : found->second;
}

std::string CCertificatesMap::IssuerOf(std::string_view identifier) const {
  auto found = issuers_.find(kelo::text::ToUpperAnsi(identifier));
  return found == issuers_.end() ? std::string() : found->second;
}

}  // namespace kelo::crypto::security

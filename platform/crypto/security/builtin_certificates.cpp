/*
 * Holds the table of embedded issuer certificates and decodes the requested entry anew on each
 * call, without a cache. The encoded arrays have static storage, so the spans handed out stay
 * valid.
 */
#include "platform/crypto/security/builtin_certificates.h"

namespace kelo::crypto::security {
namespace {

#include "platform/crypto/security/builtin_certificate_data.inc"

constexpr BuiltInCertificate kBuiltIn[] = {
    {200, "SID_CERTIFICATE_QUORVANE_COMPANY_CA", "22E4DCD9D9B01926820B", kCertificate200},
    {201, "SID_CERTIFICATE_QUORVANE_ROOT_CA", "CF50A96C3AC43D245D7C", kCertificate201},
};

}  // namespace

std::span<const BuiltInCertificate> BuiltInCertificates() { return kBuiltIn; }

// An unknown number and an entry that fails to decode both give null, so callers cannot tell them
// apart.
CertPtr LoadBuiltInCertificate(int resource_id) {
  for (const BuiltInCertificate& entry : kBuiltIn) {
    if (entry.resource_id != resource_id) continue;
    CertPtr certificate;
    if (FAILED(CertContext::FromEncoded(entry.encoded, &certificate))) return nullptr;
    return certificate;
  }
  return nullptr;
}

}  // namespace kelo::crypto::security

/*
 * Fills a store with a certificate, preceded on request by the built-in issuers above it. Issuers
 * are found by identifier in the certificates map, loaded by resource number and added through the
 * base class. If X is issued by built-in A, and A by self-issued root R, the order is A, R, X.
 */
#include "platform/crypto/security/certificate_store_ext.h"

#include "platform/crypto/certificate/certificate.h"
#include "platform/crypto/security/builtin_certificates.h"
#include "platform/crypto/security/certificates_map.h"
#include "platform/text/code_page.h"

namespace kelo::crypto::security {
namespace {

std::string IdentifierOf(const CertPtr& certificate, int flag) {
  return kelo::text::ToUpperAnsi(CCertificate(certificate).GetProperty(flag));
}

}  // namespace

CCertificateStoreExt::CCertificateStoreExt(CertPtr certificate, DWORD flags) {
  if (certificate) AddCertificate(std::move(certificate), flags);
}

void CCertificateStoreExt::AddCertificate(CertPtr certificate, DWORD flags) {
  if (!certificate) return;
  if (flags & kAddChain) {
    const CCertificatesMap& map = CCertificatesMap::Instance();
    std::string current = IdentifierOf(certificate, 0);
    // An empty issuer means the map does not know the certificate. A built-in one skips this
    // branch, as it is itself added last.
    if (map.IssuerOf(current).empty()) {
      // Not a built-in one: its chain starts at its issuer.
      current = IdentifierOf(certificate, 1);
      AddBuiltIn(map.ResourceOf(current), flags);
    }
    // A self-issued root ends the walk; the bound ends a loop among
    // issuers that name each other.
    std::size_t steps = BuiltInCertificates().size();
    // IssuerOf gives empty for an identifier that is not built in, which also ends the walk.
    for (std::string issuer = map.IssuerOf(current); !issuer.empty() && issuer != current && steps-- > 0;
         issuer = map.IssuerOf(current)) {
      AddBuiltIn(map.ResourceOf(issuer), flags);
      current = issuer;
    }
  }
  Add(std::move(certificate));
}

// Resource 0, the map's answer for an unknown issuer, matches no table entry and adds nothing.
void CCertificateStoreExt::AddBuiltIn(int resource_id, DWORD flags) {
  if (CertPtr certificate = LoadBuiltInCertificate(resource_id)) Add(std::move(certificate));
}

}  // namespace kelo::crypto::security

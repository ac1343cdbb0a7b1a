/*
 * Opens a PFX file, takes its first certificate that has a private key and decides whether it is
 * the company's own or an authority. ReadSitePfx compares the name first and asks IsAuthority only
 * when the name is another, so a CA certificate in the company's name counts as the company's.
 */
#include "engines/security/site_pfx.h"

#include <vector>

#include "platform/crypto/capi/certificate_extensions.h"
#include "platform/crypto/capi/crypt_constants.h"
#include "platform/crypto/capi/pfx.h"
#include "engines/security/certificate_states.h"
#include "engines/security/security_ids.h"

namespace kelo::security {

using kelo::crypto::CCertificate;

bool IsAuthority(const CCertificate& certificate) {
  if (!certificate.GetCertContext()) return false;
  const kelo::crypto::CertificateExtension* constraints =
      certificate.GetCertContext()->info().FindExtension(kelo::crypto::oid::kBasicConstraints);
  if (constraints == nullptr) return false;
  const std::optional<bool> ca = kelo::crypto::DecodeBasicConstraints(constraints->value);
  // Basic constraints that cannot be decoded count as no authority.
  return ca.value_or(false);
}

std::optional<SitePfx> ReadSitePfx(std::span<const BYTE> pfx, std::string_view password,
                                   std::string_view company_name, UINT* failure) {
  std::vector<kelo::crypto::PfxEntry> entries;
  if (FAILED(kelo::crypto::ImportPfx(pfx, password, &entries))) {
    *failure = IDS_PFX_NOT_OPENED;
    return std::nullopt;
  }
  const kelo::crypto::PfxEntry* keyed = nullptr;
  for (const kelo::crypto::PfxEntry& entry : entries)
    if (entry.private_key && !keyed) keyed = &entry;
  SitePfx site;
  site.keyed = CCertificate(keyed ? keyed->certificate : nullptr);
  if (keyed == nullptr || !site.keyed.TakeKey(keyed->private_key)) {
    *failure = IDS_PFX_NO_USE;
    return std::nullopt;
  }
  if (!site.keyed.IsOtherName(company_name, true)) {
    site.kind = SitePfx::Kind::kCompanyCertificate;
    for (const kelo::crypto::PfxEntry& entry : entries) {
      CCertificate candidate(entry.certificate);
      // The keyed certificate itself is skipped, or a self-signed one could be taken for its own
      // issuer.
      if (&entry != keyed && CCertificateStates::IsIssuedBy(site.keyed, candidate)) {
        site.issuer = std::move(candidate);
        break;
      }
    }
    // This succeeds without an issuer too, so the caller must check site.issuer before using it.
    return site;
  }
  if (!IsAuthority(site.keyed)) {
    *failure = IDS_PFX_NO_USE;
    return std::nullopt;
  }
  site.kind = SitePfx::Kind::kAuthority;
  return site;
}

}  // namespace kelo::security

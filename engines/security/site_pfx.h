// What a PFX file of a site that runs its own certification authority
// brings: either an authority with its key, under which this installation
// then issues the company's certificate, or the company's own certificate
// with its key, issued by the site's authority (which the file should hold
// too, so that the certificate can be trusted here).
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/crypto/certificate/certificate.h"

namespace kelo::security {

struct SitePfx {
  enum class Kind { kAuthority, kCompanyCertificate };
  Kind kind = Kind::kAuthority;
  // The file's certificate with a key (the first one), with that key.
  kelo::crypto::CCertificate keyed;
  // For a company certificate: the file's certificate that issued it,
  // without key; none when the file holds none.
  std::optional<kelo::crypto::CCertificate> issuer;
};

// Whether the certificate is a certification authority (basic
// constraints CA).
bool IsAuthority(const kelo::crypto::CCertificate& certificate);

// The file opened with the password and sorted: a keyed certificate whose
// organisation is the company's name (in any letter case) is the
// company's; a keyed authority of another name is an authority. None,
// with the string id of the reason in *failure, for a file that does not
// open, holds no key, or holds neither.
std::optional<SitePfx> ReadSitePfx(std::span<const BYTE> pfx, std::string_view password,
                                   std::string_view company_name, UINT* failure);

}  // namespace kelo::security

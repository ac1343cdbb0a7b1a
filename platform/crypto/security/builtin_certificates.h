// The maker's issuer certificates that the library carries as trust
// anchors (the "CERTIFICATES" resources of the security engine), with the
// names of the constants that publish their identifiers. Nothing here ever
// reaches the operating system's trust store.
#pragma once

#include <span>
#include <string_view>

#include "platform/crypto/capi/cert_context.h"

namespace kelo::crypto::security {

struct BuiltInCertificate {
  int resource_id;
  std::string_view constant;    // the name other components use
  std::string_view identifier;  // the serial number in CryptoAPI order, upper-case hexadecimal
  std::span<const BYTE> encoded;
};

std::span<const BuiltInCertificate> BuiltInCertificates();

// The main program's default certificate: the issuer of company
// certificates.
constexpr std::string_view kDefaultCertificateIdentifier = "22E4DCD9D9B01926820B";

// The built-in certificate of a resource number; null for none.
CertPtr LoadBuiltInCertificate(int resource_id);

}  // namespace kelo::crypto::security

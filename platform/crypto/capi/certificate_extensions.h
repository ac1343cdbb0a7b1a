// The values of the four extensions the system's certificates carry.
//
// The authority key identifier is the one of the first X.509 v3 drafts
// (2.5.29.1), which OpenSSL does not know:
//   AuthorityKeyId ::= SEQUENCE {
//     keyIdentifier     [0] IMPLICIT OCTET STRING OPTIONAL,
//     certIssuer        [1] Name OPTIONAL,   -- explicit: Name is a choice
//     certSerialNumber  [2] IMPLICIT INTEGER OPTIONAL }
// Reading also accepts the issuer as a list of general names holding a
// directory name, the form of the later extension.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::crypto {

struct AuthorityKeyId {
  std::vector<BYTE> key_id;
  std::vector<BYTE> issuer;  // DER Name; empty when absent
  std::vector<BYTE> serial;  // INTEGER contents, most significant byte first; empty when absent
};

std::vector<BYTE> EncodeAuthorityKeyId(const AuthorityKeyId& id);
std::optional<AuthorityKeyId> DecodeAuthorityKeyId(std::span<const BYTE> value);

std::vector<BYTE> EncodeSubjectKeyId(std::span<const BYTE> id);
std::optional<std::vector<BYTE>> DecodeSubjectKeyId(std::span<const BYTE> value);

// Key usage bits of the first byte (0x80 digital signature ... 0x02 CRL
// signing), as a DER bit string without trailing zero bits.
std::vector<BYTE> EncodeKeyUsage(BYTE bits);
std::optional<BYTE> DecodeKeyUsage(std::span<const BYTE> value);

// Basic constraints without a path length.
std::vector<BYTE> EncodeBasicConstraints(bool ca);
std::optional<bool> DecodeBasicConstraints(std::span<const BYTE> value);

// Key usage of the system's certificates: digital signature,
// non-repudiation, key and data encipherment, certificate and CRL signing.
constexpr BYTE kSystemKeyUsage = 0xF6;
// Key usage of a certification authority that does nothing but issue:
// certificate and CRL signing.
constexpr BYTE kAuthorityKeyUsage = 0x06;

}  // namespace kelo::crypto

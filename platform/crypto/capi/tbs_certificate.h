// The to-be-signed part of an X.509 certificate, field by field, and the
// signed certificate around it. Certificates are encoded and read here by
// hand, so that their fields, the order of their extensions and the old
// authority key identifier (2.5.29.1) come out exactly as the system
// writes them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::crypto {

struct CertificateExtension {
  std::string oid;
  bool critical = false;
  std::vector<BYTE> value;  // the DER the extension's octet string holds
};

struct TbsCertificate {
  int version = 2;                          // 2 is X.509 version 3
  std::vector<BYTE> serial;                 // the INTEGER's contents, most significant byte first
  std::string signature_algorithm;          // dotted identifier
  std::vector<BYTE> signature_parameters;   // the parameters item as encoded; empty: NULL
  std::vector<BYTE> issuer;                 // DER Name
  ULONGLONG not_before = 0;                 // UTC FILETIME
  ULONGLONG not_after = 0;
  std::vector<BYTE> subject;                // DER Name
  std::vector<BYTE> public_key_info;        // DER SubjectPublicKeyInfo
  std::vector<BYTE> issuer_unique_id;       // the whole [1] item as read, or empty
  std::vector<BYTE> subject_unique_id;      // the whole [2] item as read, or empty
  std::vector<CertificateExtension> extensions;

  std::vector<BYTE> Encode() const;
  static std::optional<TbsCertificate> Decode(std::span<const BYTE> der);

  const CertificateExtension* FindExtension(std::string_view oid) const;
  // The serial number in CryptoAPI order, least significant byte first.
  std::vector<BYTE> SerialLittleEndian() const;
};

// A certificate split into its three parts; the spans point into the bytes
// it was read from.
struct SignedCertificateParts {
  std::span<const BYTE> to_be_signed;  // the whole TBSCertificate item
  std::string algorithm;
  std::vector<BYTE> parameters;        // as encoded; empty: none
  std::span<const BYTE> signature;     // bit string contents, most significant byte first
};

std::optional<SignedCertificateParts> SplitCertificate(std::span<const BYTE> der);
// Certificate ::= SEQUENCE { tbs, AlgorithmIdentifier, BIT STRING }. Empty
// parameters write NULL, as RSA signature algorithms carry.
std::vector<BYTE> AssembleCertificate(std::span<const BYTE> to_be_signed, std::string_view algorithm,
                                      std::span<const BYTE> parameters, std::span<const BYTE> signature);
// Extensions ::= SEQUENCE OF Extension.
std::vector<BYTE> EncodeExtensions(std::span<const CertificateExtension> extensions);
// AlgorithmIdentifier of an identifier with the given parameters (NULL when empty).
std::vector<BYTE> AlgorithmIdentifier(std::string_view algorithm, std::span<const BYTE> parameters);

}  // namespace kelo::crypto

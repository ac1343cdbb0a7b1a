// CInstallationIssuer: the certification authority of this installation,
// under which company certificates are issued when no issuer of the maker
// holds a key here (the built-in ones never do).
//
// The security engine makes it when a company certificate is first made
// on an installation that keeps none: a self-signed authority, RSA 3072
// with SHA-256, CA, certificate and CRL signing its only key usages, valid
// for kValidMonths from today (company certificates, valid for a year, are
// cut to its validity), subject CN "Kelo Installation Issuer <8 random
// hexadecimal digits>", O "Kelo", a random positive 10-byte serial number
// (its identifier the 20-digit serial text, as for every certificate).
// A site that runs its own authority keeps that one instead (Keep), with
// its key or, when only the company's certificate and key come from the
// site, without it.
//
// It is kept machine-wide beside the installation's secret
// (platform/crypto/installation_keys.h), in the folder of the machine's
// part of the registry: issuer.cer (DER) and issuer.key (the key sealed as
// a strong room seals a company's, CCertificate::ExportKey, under the
// installation's pass phrase for it, never a constant of the program),
// both mode 0600 and replaced whole. Making and keeping hold a lock file
// of the folder, so that two processes never make two issuers.
//
// A plain holder of static operations; nothing is kept between calls.
#pragma once

#include <optional>

#include "platform/crypto/certificate/certificate.h"

namespace kelo::security {

class CInstallationIssuer {
 public:
  static constexpr int kValidMonths = 20 * 12;

  virtual ~CInstallationIssuer() = default;

  // The issuer's certificate without its key; none when the installation
  // keeps none or its file is damaged.
  static std::optional<kelo::crypto::CCertificate> Load();
  // With its key; none when there is no issuer, only its certificate is
  // kept here, or the key does not open under the installation's secret.
  static std::optional<kelo::crypto::CCertificate> Open();
  // A new issuer, made and kept when the installation keeps none (not even
  // a certificate alone); none otherwise or when it cannot be made or
  // kept.
  static std::optional<kelo::crypto::CCertificate> Make();
  // The authority (a CA certificate, with its key when it has one) as the
  // installation's issuer, in place of the one before.
  static bool Keep(const kelo::crypto::CCertificate& authority);

 private:
  static bool Write(const kelo::crypto::CCertificate& authority);
};

}  // namespace kelo::security

// The fields the certificate viewer shows, read from one certificate: each
// with the window name its value is shown under (so that tests and
// accessibility tools find it), its caption and its text (UTF-8).
#pragma once

#include <string>
#include <vector>

#include "platform/crypto/certificate/certificate.h"
#include "platform/ui/certificate_view_texts.h"

namespace kelo::ui {

struct CCertificateField {
  const char* name;
  std::string caption;
  std::string value;
  bool multi_line = false;
};

// Subject and issuer as X.500 texts in their encoded order, the serial
// number most significant byte first with a blank between bytes, the
// validity in texts.date_format, the SHA-1, SHA-256 and MD5 fingerprints
// and the public key in hexadecimal, and `state` as given.
std::vector<CCertificateField> CertificateViewFields(const kelo::crypto::CCertificate& certificate,
                                                     const CCertificateViewTexts& texts, const std::string& state);

}  // namespace kelo::ui

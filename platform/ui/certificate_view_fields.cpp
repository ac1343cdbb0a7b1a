/*
 * Turns one certificate into the ordered list of rows that the viewer dialog displays. Captions
 * come from the caller's texts and values from the certificate, apart from the state, which is
 * passed through. All values leave here as UTF-8, so the validity texts are converted from the
 * ANSI page, while names are read from their encoded form directly.
 */
#include "platform/ui/certificate_view_fields.h"

#include "platform/crypto/capi/crypt_constants.h"
#include "platform/crypto/capi/x500_name.h"
#include "platform/text/code_page.h"

namespace kelo::ui {
namespace {

using kelo::crypto::CCertificate;

// Hexadecimal texts with a blank between bytes, as the system shows them.
constexpr UINT kBytesBetweenBlanks = 1;

// From the name's own characters, never through the ANSI page: a name in
// a script the page lacks is shown whole.
std::string NameText(std::span<const BYTE> der) {
  // Without quoting, a value that contains a separator is not marked off, so the text is for
  // reading and not for parsing back.
  return kelo::crypto::NameToUtf8Text(der, kelo::crypto::CERT_NAME_STR_NO_QUOTING_FLAG);
}

}  // namespace

std::vector<CCertificateField> CertificateViewFields(const CCertificate& certificate,
                                                     const CCertificateViewTexts& texts, const std::string& state) {
  const kelo::crypto::CertPtr& context = certificate.GetCertContext();
  // A certificate object without a context gives an empty list, not rows with empty values.
  if (!context) return {};
  const char* date_format = texts.date_format.c_str();
  // The dialog adds its rows in this order and gives each value's control the first string as its
  // window name, by which FieldText finds it. Only the public key is marked as multi-line.
  return {
      {"subject", texts.subject, NameText(context->info().subject)},
      {"issuer", texts.issuer, NameText(context->info().issuer)},
      {"serial_number", texts.serial_number,
       certificate.GetSerialText(CCertificate::kSerialReversed, kBytesBetweenBlanks)},
      {"valid_from", texts.valid_from, kelo::text::AnsiToUtf8(certificate.GetValidFromText(date_format))},
      {"valid_to", texts.valid_to, kelo::text::AnsiToUtf8(certificate.GetValidToText(date_format))},
      {"sha1_fingerprint", texts.sha1_fingerprint,
       certificate.GetThumbprint(kelo::crypto::CALG_SHA1, kBytesBetweenBlanks)},
      {"sha256_fingerprint", texts.sha256_fingerprint,
       certificate.GetThumbprint(kelo::crypto::CALG_SHA_256, kBytesBetweenBlanks)},
      {"md5_fingerprint", texts.md5_fingerprint,
       certificate.GetThumbprint(kelo::crypto::CALG_MD5, kBytesBetweenBlanks)},
      {"public_key", texts.public_key, certificate.GetPublicKeyText(kBytesBetweenBlanks), true},
      {"state", texts.state, state},
  };
}

}  // namespace kelo::ui

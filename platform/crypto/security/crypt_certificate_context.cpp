/*
 * Decodes a certificate from an encoded object; without X509_ASN_ENCODING in the encoding the
 * pointer stays null, and the getters answer null or 0.
 */
#include "platform/crypto/security/crypt_certificate_context.h"

#include "platform/crypto/capi/crypt_constants.h"

namespace kelo::crypto::security {

CCryptCertificateContext::CCryptCertificateContext(CCryptObject& encoded, DWORD encoding) {
  std::span<const BYTE> bytes = encoded.GetBuffer();
  if (bytes.empty() || !(encoding & X509_ASN_ENCODING)) return;
  CertContext::FromEncoded(bytes, &certificate_);
}

}  // namespace kelo::crypto::security

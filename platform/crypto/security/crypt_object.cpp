/*
 * Builds an object's bytes on first use and hands out tagged copies of them. Encode and Decode
 * both go through GetBuffer, so either may trigger Build; Decode also parses the bytes as the
 * structure type the object claims.
 */
#include "platform/crypto/security/crypt_object.h"

#include "platform/crypto/capi/crypt_constants.h"
#include "platform/crypto/capi/rsa_key.h"
#include "platform/crypto/capi/tbs_certificate.h"
#include "platform/crypto/capi/x500_name.h"
#include "platform/crypto/security/crypt_object_decoded.h"
#include "platform/crypto/security/crypt_object_encoded.h"

namespace kelo::crypto::security {
namespace {

// Only these four types can be decoded; for any other, Decode answers null even where Encode
// succeeds.
bool IsOfType(std::span<const BYTE> bytes, DWORD struct_type) {
  switch (struct_type) {
    case X509_CERT: return SplitCertificate(bytes).has_value();
    case X509_CERT_TO_BE_SIGNED: return TbsCertificate::Decode(bytes).has_value();
    case X509_NAME: return DecodeName(bytes).has_value();
    case X509_PUBLIC_KEY_INFO: return RsaKey::FromPublicKeyInfo(bytes) != nullptr;
    default: return false;
  }
}

}  // namespace

std::span<const BYTE> CCryptObject::GetBuffer() {
  // Empty bytes are the only sign of an unbuilt object, so a Build that produced nothing is tried
  // again on the next call.
  if (bytes_.empty()) Build();
  return bytes_;
}

std::shared_ptr<CCryptObjectEncoded> CCryptObject::Encode(DWORD encoding) {
  // The type is tested first, so an object without one is never built here.
  if (GetStructType() == 0 || GetBuffer().empty() || !(encoding & X509_ASN_ENCODING)) return nullptr;
  return std::make_shared<CCryptObjectEncoded>(bytes_, GetTag());
}

std::shared_ptr<CCryptObjectDecoded> CCryptObject::Decode(DWORD encoding) {
  if (GetStructType() == 0 || GetBuffer().empty() || !(encoding & X509_ASN_ENCODING)) return nullptr;
  if (!IsOfType(bytes_, GetStructType())) return nullptr;
  return std::make_shared<CCryptObjectDecoded>(bytes_, GetTag());
}

}  // namespace kelo::crypto::security

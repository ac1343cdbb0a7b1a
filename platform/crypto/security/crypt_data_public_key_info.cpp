/*
 * Gives the key info its structure type, which the base class needs to encode or decode it.
 */
#include "platform/crypto/security/crypt_data_public_key_info.h"

#include "platform/crypto/capi/crypt_constants.h"

namespace kelo::crypto::security {

DWORD CCryptDataPublicKeyInfo::GetStructType() const { return X509_PUBLIC_KEY_INFO; }

}  // namespace kelo::crypto::security

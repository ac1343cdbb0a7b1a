/*
 * Overwrites secret bytes through OpenSSL's OPENSSL_cleanse; the string form wipes before clear(),
 * which resets only the length.
 */
#include "platform/crypto/secure_wipe.h"

#include <openssl/crypto.h>

namespace kelo::crypto {

void SecureWipe(void* data, std::size_t size) {
  if (data && size) OPENSSL_cleanse(data, size);
}

void SecureWipe(std::string& text) {
  SecureWipe(text.data(), text.size());
  text.clear();
}

}  // namespace kelo::crypto

/*
 * Fills 16 bytes from OpenSSL's random generator, sets the version and variant bits and prints
 * them as upper-case hex.
 */
#include "platform/crypto/capi/random_guid.h"

#include <openssl/rand.h>

#include <cstdio>

namespace kelo::crypto {

std::string NewRegistryGuid() {
  unsigned char b[16];
  if (RAND_bytes(b, sizeof(b)) != 1) return {};
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // the standard variant
  // The text needs 39 bytes: 32 digits, four hyphens, two braces and the terminator.
  char text[40];
  std::snprintf(text, sizeof(text), "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[0],
                b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}

}  // namespace kelo::crypto

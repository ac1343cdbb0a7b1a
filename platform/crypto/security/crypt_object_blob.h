// CCryptObjectBlob: a crypt object over bytes given to it or read from a
// file.
#pragma once

#include <string_view>

#include "platform/crypto/security/crypt_object.h"

namespace kelo::crypto::security {

class CCryptObjectBlob : public CCryptObject {
 public:
  CCryptObjectBlob() = default;
  explicit CCryptObjectBlob(std::span<const BYTE> bytes) { bytes_.assign(bytes.begin(), bytes.end()); }

  // The whole file (an ANSI path); false unless a non-empty file was read.
  bool LoadFile(std::string_view path);
};

}  // namespace kelo::crypto::security

// CCryptDataPublicKeyInfo: a DER SubjectPublicKeyInfo.
#pragma once

#include "platform/crypto/security/crypt_object.h"

namespace kelo::crypto::security {

class CCryptDataPublicKeyInfo : public CCryptObject {
 public:
  // Copies the bytes without checking them; Decode is where they are tested, and there they must
  // hold an RSA key.
  explicit CCryptDataPublicKeyInfo(std::span<const BYTE> info) { bytes_.assign(info.begin(), info.end()); }
  DWORD GetStructType() const override;
};

}  // namespace kelo::crypto::security

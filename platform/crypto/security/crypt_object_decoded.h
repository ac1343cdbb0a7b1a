// CCryptObjectDecoded: bytes read as a structure, with the tag of that
// structure.
#pragma once

#include "platform/crypto/security/crypt_object_blob.h"

namespace kelo::crypto::security {

class CCryptObjectDecoded : public CCryptObjectBlob {
 public:
  CCryptObjectDecoded() = default;
  CCryptObjectDecoded(std::span<const BYTE> bytes, CryptTag tag) : CCryptObjectBlob(bytes), tag_(std::move(tag)) {}

  void SetTag(CryptTag tag) { tag_ = std::move(tag); }
  CryptTag GetTag() const override { return tag_; }

 private:
  CryptTag tag_;
};

}  // namespace kelo::crypto::security

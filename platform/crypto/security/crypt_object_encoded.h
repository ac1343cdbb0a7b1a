// CCryptObjectEncoded: encoded bytes with the tag of what they encode.
#pragma once

#include "platform/crypto/security/crypt_object_blob.h"

namespace kelo::crypto::security {

class CCryptObjectEncoded : public CCryptObjectBlob {
 public:
  CCryptObjectEncoded() = default;
  CCryptObjectEncoded(std::span<const BYTE> bytes, CryptTag tag) : CCryptObjectBlob(bytes), tag_(std::move(tag)) {}

  void SetTag(CryptTag tag) { tag_ = std::move(tag); }
  CryptTag GetTag() const override { return tag_; }

 private:
  CryptTag tag_;
};

}  // namespace kelo::crypto::security

// CCryptObject: the root of the security engine's objects that build
// encoded structures piece by piece. Its bytes are DER, built on demand
// the first time the whole buffer is asked for; once built, an object is
// fixed and its setters do nothing. An object that cannot be built stays
// unbuilt: its buffer is empty.
//
// Objects are shared through std::shared_ptr and used by one thread at a
// time.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::crypto::security {

class CCryptObjectEncoded;
class CCryptObjectDecoded;

// What a piece of bytes is: a structure type of the encoders (X509_NAME
// ...) or, for an extension, its object identifier.
struct CryptTag {
  DWORD struct_type = 0;
  std::string oid;
  bool operator==(const CryptTag& other) const = default;
};

class CCryptObject {
 public:
  virtual ~CCryptObject() = default;

  std::span<const BYTE> GetBuffer();
  std::size_t GetSize() { return GetBuffer().size(); }
  bool IsBuilt() const { return !bytes_.empty(); }

  // A copy of the bytes as the encoding of the object's structure type;
  // null for an object without one or without bytes.
  std::shared_ptr<CCryptObjectEncoded> Encode(DWORD encoding);
  // The bytes read as the object's structure type; null for an object
  // without one, or when they are not of that type.
  std::shared_ptr<CCryptObjectDecoded> Decode(DWORD encoding);

  virtual DWORD GetStructType() const { return 0; }
  virtual CryptTag GetTag() const { return {GetStructType(), {}}; }

 protected:
  virtual void Build() {}

  std::vector<BYTE> bytes_;
};

}  // namespace kelo::crypto::security

// CBase64: the base64 text of bytes (RFC 4648 alphabet, "=" padding, no
// line breaks), for data blocks that carry a body that is not JSON.
#pragma once

#include <cstddef>
#include <string>

namespace kelo::http {

class CBase64 {
 public:
  // Empty for no bytes.
  static std::string Encode(const void* bytes, size_t count);
};

}  // namespace kelo::http

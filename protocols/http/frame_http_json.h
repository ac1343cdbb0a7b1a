// CFrameHttpJson: a request frame whose answers are JSON, with helpers that
// pick one value out of a body without building a document. The helpers
// follow the text's structure: a key is a string followed by a colon, so a
// key name inside a string value (a device text that reads like
// "SessionId":1) is never taken for a key.
#pragma once

#include <string>
#include <string_view>

#include "protocols/http/frame_http.h"

namespace kelo::http {

class CFrameHttpJson : public CFrameHttp {
 public:
  // The value of the first key of that name (letters compared without
  // regard to case) in [begin, end): a string value unescaped and whole, an
  // object or array as its text, any other value trimmed. *position (when
  // given) is where the value ends; empty text and nullptr when the key is
  // missing or its value is cut off by the end of the range.
  static std::string GetValue(const char* begin, const char* end, std::string_view key,
                              const char** position = nullptr);
  // As GetValue, from the last key of that name when last is true.
  static std::string GetValueAfter(const char* begin, const char* end, std::string_view key, bool last,
                                   const char** position = nullptr);
};

}  // namespace kelo::http

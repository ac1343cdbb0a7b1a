// CParseFilterUnicode: UTF-16 little-endian text to UTF-8. Bytes come in
// pairs; the first is held, the second completes one 16-bit unit, which
// becomes its UTF-8 bytes (a lone surrogate half becomes U+FFFD). A byte
// left over at the end of a transmission pairs with the next one.
#pragma once

#include <cstdint>

#include "parsers/framework/parse_filter.h"

namespace kelo::parsers {

class CParseFilterUnicode : public kelo::parsers::CParseFilter {
 public:
  explicit CParseFilterUnicode(kelo::parsers::CParseFilter* inner = nullptr) : kelo::parsers::CParseFilter(inner) {}

  unsigned char Filter(char* scratch) override;
  void Reset() override { count_ = 0; }

 private:
  std::uint8_t unit_[2] = {0, 0};
  std::uint8_t count_ = 0;
};

}  // namespace kelo::parsers

// The head 0xFEED (bytes ED FE) that begins each record a protocol module
// hands on to its parser, and where the next one may begin.
#pragma once

#include <string_view>

#include "platform/base/wintypes.h"

namespace kelo::parsers {

inline constexpr BYTE kFeedHead0 = 0xED, kFeedHead1 = 0xFE;
inline constexpr std::string_view kFeedHeadBytes = "\xED\xFE";

// The offset from 1 on of the next ED FE, or of a last ED that may begin
// one; `length` when there is none.
inline unsigned NextFeedHead(const BYTE* data, unsigned length) {
  unsigned next = 1;
  while (next < length && !(data[next] == kFeedHead0 && (next + 1 == length || data[next + 1] == kFeedHead1))) ++next;
  return next < length ? next : length;
}

}  // namespace kelo::parsers

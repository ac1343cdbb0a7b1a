// CParseFilterUtf8: two-byte UTF-8 characters with the lead byte 0xC2 or
// 0xC3 to the one byte of the Latin-1 range; a pair that is no such
// character becomes "?". Every other byte, the bytes of longer sequences
// too, passes unchanged.
#pragma once

#include "parsers/framework/parse_filter.h"

namespace kelo::parsers {

// One UTF-8 character of one or two bytes as one Latin-1 byte: one byte
// gives itself; 0xC2 0xA0 a blank, 0xC2 0xA1-0xBF and 0xC3 0x80-0xBF
// their Latin-1 value; anything else "?".
char Utf8SequenceToLatin1(const unsigned char* bytes, unsigned length);

class CParseFilterUtf8 final : public kelo::parsers::CParseFilterChar {
 public:
  explicit CParseFilterUtf8(kelo::parsers::CParseFilter* inner = nullptr) : kelo::parsers::CParseFilterChar(inner) {}

  bool Transform(char* scratch) override;
  unsigned FilterRun(char* bytes, unsigned count) override { return TransformRun(*this, bytes, count); }

 private:
  unsigned char lead_ = 0;
};

}  // namespace kelo::parsers

// CParseFilterAscii: converts each byte from the OEM code page (850) to the
// ANSI code page (1252); a character without an ANSI form becomes its
// nearest one, or "?". Every byte is kept.
#pragma once

#include "parsers/framework/parse_filter.h"

namespace kelo::parsers {

class CParseFilterAscii final : public kelo::parsers::CParseFilterChar {
 public:
  explicit CParseFilterAscii(kelo::parsers::CParseFilter* inner = nullptr) : kelo::parsers::CParseFilterChar(inner) {}

  bool Transform(char* scratch) override;
  unsigned FilterRun(char* bytes, unsigned count) override { return TransformRun(*this, bytes, count); }
};

}  // namespace kelo::parsers

// CParseFilterUtf8Ext2: decodes UTF-8 into the ANSI code page. The bytes of a
// sequence are held back until it completes; a byte that cannot start or
// continue a sequence is dropped; a character the code page lacks becomes
// its default character.
#pragma once

#include <cstdint>

#include "parsers/framework/parse_filter.h"

class CParseFilterUtf8Ext2 final : public CParseFilterChar {
 public:
  explicit CParseFilterUtf8Ext2(CParseFilter* inner = nullptr) : CParseFilterChar(inner) {}

  bool Transform(char* scratch) override;
  unsigned FilterRun(char* bytes, unsigned count) override;
  void Reset() override;

 private:
  std::uint32_t m_state = 0;
  std::uint32_t m_codePoint = 0;
};

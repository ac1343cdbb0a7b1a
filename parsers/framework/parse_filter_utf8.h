// CParseFilterUtf8Ext2: decodes UTF-8 into the ANSI code page. The bytes of a
// sequence are held back until it completes; a byte that cannot start or
// continue a sequence is dropped; a character the code page lacks becomes
// its default character.
#pragma once

#include <cstdint>

#include "platform/base/wintypes.h"

#include "parsers/framework/parse_filter.h"

namespace kelo::parsers {

class CParseFilterUtf8Ext2 final : public CParseFilterChar {
 public:
  explicit CParseFilterUtf8Ext2(CParseFilter* inner = nullptr) : CParseFilterChar(inner) {}

  bool Transform(char* scratch) override;
  unsigned FilterRun(char* bytes, unsigned count) override { return FilterRunInto(bytes, count, bytes); }
  unsigned FilterRunInto(const char* in, unsigned count, char* out) override;
  void Reset() override;

 private:
  // Forgets the characters encoded when the ANSI code page has changed.
  void FollowCodePage();
  // The code page's bytes for a decoded character, four with zeros behind
  // them; a character the page lacks gives "?". Valid until the next call.
  const char* Encode(std::uint32_t codePoint);
  static void EncodeAnsi(std::uint32_t codePoint, char* out);

  std::uint32_t state_ = 0;
  std::uint32_t code_point_ = 0;

  // Characters already encoded, for the ANSI code page they were encoded
  // for; an empty slot holds code point 0, which never needs encoding.
  struct Encoded {
    std::uint32_t codePoint = 0;
    char bytes[4] = {};
  };
  static constexpr unsigned kEncodedSlots = 64;
  Encoded encoded_[kEncodedSlots];
  UINT encoded_code_page_ = 0;
};

}  // namespace kelo::parsers

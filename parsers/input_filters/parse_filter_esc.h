// CParseFilterEsc: removes ESC commands of receipt printers: ESC, the
// command byte and the command's parameter bytes. With option 1 the
// extended commands are known too (ESC 'h' with three parameter bytes, and
// ESC 'R' 0x01 with five more). An unknown command byte is dropped and the
// text behind it passes: it is never swallowed.
#pragma once

#include <cstdint>

#include "parsers/framework/parse_filter.h"

namespace kelo::parsers {

class CParseFilterEsc final : public kelo::parsers::CParseFilterChar {
 public:
  static constexpr int kExtendedCommands = 1;

  explicit CParseFilterEsc(int options = 0, kelo::parsers::CParseFilter* inner = nullptr)
      : kelo::parsers::CParseFilterChar(inner), options_(static_cast<std::uint32_t>(options)) {}

  bool Transform(char* scratch) override;
  unsigned FilterRun(char* bytes, unsigned count) override { return TransformRun(*this, bytes, count); }
  void Reset() override;

 private:
  enum State : std::uint32_t { kText = 0, kCommand = 1, kParameters = 2 };

  // The parameter bytes of a command; -1 for a command not known.
  int ParameterCount(unsigned char command) const;

  std::uint32_t state_ = kText;
  char command_ = 0;
  std::uint32_t remaining_ = 0;
  std::uint32_t options_;
};

}  // namespace kelo::parsers

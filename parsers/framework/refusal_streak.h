// CRefusalStreak: tells the user, through the device message, that a device
// answers but that the parser records none of its answers (each fails its
// check, or names nothing the device has). One refused answer may be a
// line's noise: the message stands once `limit` answers in a row were
// refused, and goes at the next answer that is read.
#pragma once

#include <string>

#include "parsers/framework/parser_limits.h"

namespace kelo::parsers {

class CRefusalStreak {
 public:
  explicit CRefusalStreak(unsigned limit) : limit_(limit) {}

  // `text` (UTF-8) is what the device message says. The log may be null
  // (a parse data no parser has taken yet).
  void OnRefused(CParserLog* log, const std::string& text);
  void OnRead(CParserLog* log);

 private:
  unsigned limit_;
  unsigned in_a_row_ = 0;
};

}  // namespace kelo::parsers

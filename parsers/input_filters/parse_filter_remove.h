// CParseFilterRemove: drops every byte of one value.
#pragma once

#include "parsers/framework/parse_filter.h"

namespace kelo::parsers {

class CParseFilterRemove final : public kelo::parsers::CParseFilterChar {
 public:
  explicit CParseFilterRemove(char value, kelo::parsers::CParseFilter* inner = nullptr) : kelo::parsers::CParseFilterChar(inner), value_(value) {}

  bool Transform(char* scratch) override { return *scratch != value_; }
  unsigned FilterRun(char* bytes, unsigned count) override { return TransformRun(*this, bytes, count); }

 private:
  char value_;
};

}  // namespace kelo::parsers

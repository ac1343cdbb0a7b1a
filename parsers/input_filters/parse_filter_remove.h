// CParseFilterRemove: drops every byte of one value.
#pragma once

#include "parsers/framework/parse_filter.h"

class CParseFilterRemove : public CParseFilterChar {
 public:
  explicit CParseFilterRemove(char value, CParseFilter* inner = nullptr) : CParseFilterChar(inner), value_(value) {}

  bool Transform(char* scratch) override { return *scratch != value_; }

 private:
  char value_;
};

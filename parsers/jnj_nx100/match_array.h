// CMatchArrayRegEx: a list of (pattern, index) pairs; Find answers the index
// of the first pattern found in a text. A pattern that does not compile is
// not added; one whose matching fails is passed over.
#pragma once

#include <string>
#include <vector>

#include "parsers/framework/ansi_regex_traits.h"

namespace kelo::parsers::nx100 {

class CMatchArrayRegEx {
 public:
  static constexpr int kNotFound = -1;

  // False, adding nothing, for a null pattern, a negative index or a
  // pattern that does not compile.
  bool Add(const char* pattern, int index);
  // kNotFound for a null text or when no pattern is found in it.
  int Find(const char* text) const;
  std::size_t GetCount() const { return rows_.size(); }

 private:
  struct Row {
    kelo::parsers::AnsiRegex expression;
    int index;
  };
  std::vector<Row> rows_;
};

}  // namespace kelo::parsers::nx100

// The line table of the KS printout: twelve rows in their order, the words
// of seven languages as alternations, built for the installation's ANSI
// page (the page the input filters hand the text on in).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::zared_ks {

enum LineId {
  kOtherLine = 0,
  kDateLine = 1,
  kStartLine = 2,
  kCycleLine = 3,
  kTimeLine = 4,
  kLabelledTimeLine = 5,
  kAchievedLine = 6,
  kNotAchievedLine = 7,
  kFaultLine = 8,
  kClosingRule = 9,
  kHashMark = 10,
  kDollarMark = 11,
};

// The marks the device sends between lines, each a line of its own.
inline constexpr char kMarks[] = "#$";

// The words joined by "|", each blank run as "\s*" (any white space, also
// none) and every other character taken literally; a character the ANSI
// page lacks stands as the "?" the input filters give for it.
std::string BuildWordAlternation(std::span<const char16_t* const> words);

// The table as built for the ANSI page at construction.
class CKsExpressionTable {
 public:
  CKsExpressionTable();
  CKsExpressionTable(const CKsExpressionTable&) = delete;
  CKsExpressionTable& operator=(const CKsExpressionTable&) = delete;

  // Valid while the table lives.
  std::span<const kelo::parsers::regex::ExpressionRow> Rows() const { return rows_; }

 private:
  std::vector<std::string> patterns_;
  std::vector<kelo::parsers::regex::ExpressionRow> rows_;
};

}  // namespace kelo::parsers::zared_ks

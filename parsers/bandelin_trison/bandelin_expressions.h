// The expression table of the Bandelin Trison process log: UTF-8 lines of
// label, colon and value in six languages, entry headers and end marks.
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::bandelin {

enum LineId {
  kOtherLine = 0,
  kReadLogLine = 1,  // the echo of the read-log command
  kEntryLine = 2,
  kDataEndLine = 3,
  kEndOfFileLine = 4,
  kSerialLine = 5,
  kProcessLine = 6,
  kErrorLine = 7,
  kStartLine = 8,
  kEndLine = 9,
  kSoftwareLine = 10,
  kSuccessLine = 11,
};

std::span<const kelo::parsers::regex::ExpressionRow> Expressions();

}  // namespace kelo::parsers::bandelin

// The E9 Next's code tables, compiled in and read-only (shared by every
// parser object without a lock): the texts of its programs, stages,
// results, events and alarms, by the numbers its status message carries.
// Each answers the module text for a code; a code without one gets the
// table's "Unknown" format filled with the number.
#pragma once

#include <string>

namespace kelo::parsers::nexte9 {

std::u16string ProgramText(unsigned long program);
// Empty for stage 0, which is no stage.
std::u16string StageText(unsigned long stage);
std::u16string EventText(unsigned long event);
std::u16string AlarmText(unsigned long code);
struct ResultText {
  std::u16string text;
  bool succeeded;
};
ResultText ResultOf(unsigned long result);

// The format with its first "%lu" replaced by the number's digits; the
// format as it is when it holds none. Never a printf format: a module text
// with another directive cannot read past its arguments.
std::u16string FormatCode(const std::u16string& format, unsigned long number);

}  // namespace kelo::parsers::nexte9

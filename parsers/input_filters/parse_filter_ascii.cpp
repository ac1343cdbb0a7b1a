/*
 * Converts one byte in place per call and returns true for each.
 */
#include "parsers/input_filters/parse_filter_ascii.h"

#include "platform/text/code_page.h"

namespace kelo::parsers {

bool CParseFilterAscii::Transform(char* scratch) {
  OemToCharBuffA(scratch, scratch, 1);
  return true;
}

}  // namespace kelo::parsers

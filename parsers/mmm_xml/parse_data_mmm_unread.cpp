/*
 * Accepts and drops serialised charge bytes, telling the log of the first non-empty block.
 */
#include "parsers/mmm_xml/parse_data_mmm_unread.h"

#include <string>

#include "parsers/framework/parser_limits.h"
#include "parsers/mmm_xml/parser_strings.h"

namespace kelo::parsers::mmm {

bool CParseDataMmmUnread::Append(const BYTE* /*bytes*/, unsigned count) {
  // Without a log reported_ stays false, so a log set later still gets the line.
  if (count == 0 || reported_ || log_ == nullptr) return true;
  reported_ = true;
  log_->Report("Mmm: " + std::to_string(count) + " bytes dropped: " + Text(kIdsSerialisedNotRead));
  return true;
}

}  // namespace kelo::parsers::mmm

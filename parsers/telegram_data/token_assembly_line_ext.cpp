/*
 * Runs the vendor's handler on a line and hands out the tokens it queued one per call. NextToken
 * drains the queue before it lets the base class cut more input.
 */
#include "parsers/telegram_data/token_assembly_line_ext.h"

#include <exception>
#include <string>

#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token_value_kind.h"

namespace kelo::parsers {

using kelo::parsers::CTokenAssemblyLine;
using kelo::parsers::CTokenPtr;
using kelo::parsers::tvkNop;

CTokenPtr CTokenAssemblyLineExt::NextToken(const char* data, unsigned length, unsigned& consumed) {
  consumed = 0;
  // Returns with consumed still 0, so the caller's input stays in place for the next call.
  if (data_.GetQueuedCount() != 0) return data_.PopToken();
  return CTokenAssemblyLine::NextToken(data, length, consumed);
}

CTokenPtr CTokenAssemblyLineExt::HandleLine(const char* text, unsigned length) {
  if (text != nullptr) {
    const std::size_t before = data_.GetQueuedCount();
    try {
      OnLine(text, length);
    } catch (const std::exception& e) {
      if (GetLog() != nullptr) {
        GetLog()->ReportOnce(kelo::parsers::ParserLimit::kUnreadableLine, std::string("a line was not read: ") + e.what());
      }
    }
    data_.FlushToken();
    // The result of OnLine is not looked at; only the queue's growth decides whether a Nop is
    // needed.
    if (data_.GetQueuedCount() == before) data_.EmitBool(tvkNop, false);
  }
  return data_.PopToken();
}

}  // namespace kelo::parsers

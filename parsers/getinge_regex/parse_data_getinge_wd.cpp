#include "parsers/getinge_regex/parse_data_getinge_wd.h"

namespace kelo::parsers::getinge {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenAssemblyRegEx;
using kelo::parsers::CTokenGeneric;
using kelo::parsers::CTokenPtr;

namespace {

constexpr ULONG kFoldingOptions = 3;
constexpr BYTE kFormFeed = 0x0C;

}  // namespace

CParseDataGetingeWd::CParseDataGetingeWd(LONG max_unit, LONG allowance)
    : CParseDataRegEx(kFoldingOptions, kModeOem, max_unit, allowance),
      handler_([this](CTokenGeneric* token) { QueueToken(token); }) {
  AddExpressions(CWdHandler::Rows());
}

bool CParseDataGetingeWd::AcceptChar(BYTE byte) {
  return byte != 0 && byte != kFormFeed && CParseDataRegEx::AcceptChar(byte);
}

CTokenAssemblyWd::CTokenAssemblyWd(CComParser* parser)
    : CTokenAssemblyRegEx(kNoLimit, parser), handler_([this](CTokenGeneric* token) { QueueToken(token); }) {
  for (const auto& row : CWdHandler::Rows()) AddExpression(row.pattern, row.token_id, row.syntax_flags);
}

CTokenPtr CTokenAssemblyWd::MatchLine(const char* text, unsigned length) {
  // The assembly hands over lines without their end; the rows end with it.
  line_.assign(text != nullptr ? text : "", text != nullptr ? length : 0);
  line_ += '\n';
  return CTokenAssemblyRegEx::MatchLine(line_.c_str(), static_cast<unsigned>(line_.size()));
}

}  // namespace kelo::parsers::getinge

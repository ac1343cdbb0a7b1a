#include "parsers/spread_sheet/spread_sheet_parser_ext.h"

#include <string>

#include "parsers/framework/token_value.h"
#include "platform/text/code_page.h"

namespace kelo::parsers {

namespace {

bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

void EmitLine(CTokenHelper* tokens, const std::string& line) {
  tokens->EmitValue(CTokenValueText(line.c_str(), 0, CP_THREAD_ACP));
}

void EmitTrimmed(CTokenHelper* tokens, std::string text, unsigned flags) {
  if ((flags & CSpreadSheetParserExt::kKeepTrailingSpace) == 0) {
    while (!text.empty() && IsWhitespace(text.back())) text.pop_back();
  }
  if ((flags & CSpreadSheetParserExt::kKeepLeadingSpace) == 0) {
    std::size_t first = 0;
    while (first < text.size() && IsWhitespace(text[first])) ++first;
    text.erase(0, first);
  }
  if (text.empty() && (flags & CSpreadSheetParserExt::kSkipEmpty) != 0) return;
  EmitLine(tokens, text);
}

}  // namespace

void CSpreadSheetParserExt::AddTextToken(CTokenHelper* tokens, unsigned flags) const {
  if (tokens == nullptr) return;
  const bool framed = (flags & kFramed) != 0 && GetRowCount() != 0;
  if (framed) EmitLine(tokens, RuleLine('-'));
  if (HasHeader()) {
    EmitTrimmed(tokens, FormatRow(kHeaderRow), flags);
    if (GetRowCount() != 0) EmitLine(tokens, RuleLine('-'));
  }
  for (std::size_t row = 0; row < GetRowCount(); ++row) EmitTrimmed(tokens, FormatRow(static_cast<long>(row)), flags);
  if (framed) EmitLine(tokens, RuleLine('-'));
}

}  // namespace kelo::parsers

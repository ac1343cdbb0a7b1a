// CSpreadSheetParserExt: a CSpreadSheet that a parser hands to the record
// as text lines, one text token (kind 12) per drawn line.
#pragma once

#include "parsers/framework/token_helper.h"
#include "parsers/spread_sheet/spread_sheet.h"

namespace kelo::parsers {

class CSpreadSheetParserExt : public CSpreadSheet {
 public:
  // Flags of AddTextToken.
  static constexpr unsigned kFramed = 1;
  static constexpr unsigned kSkipEmpty = 2;
  static constexpr unsigned kKeepLeadingSpace = 4;
  static constexpr unsigned kKeepTrailingSpace = 8;

  // No text keeps the separator.
  void SetSeparator(const char* text) {
    if (text != nullptr) SetSeparatorText(text);
  }
  void SetFillChar(char character) { SetFill(character); }

  // Emits the table through the helper, in this order: with kFramed and rows
  // a rule of "-"; with a header its line and, when there are rows, a rule
  // of "-"; each row (a row of several lines is one text, CR LF inside);
  // with kFramed and rows a closing rule. Header and row texts lose their
  // leading and trailing whitespace unless kept, and with kSkipEmpty those
  // then empty are left out; rules are never trimmed or left out. Nothing
  // without a helper.
  void AddTextToken(CTokenHelper* tokens, unsigned flags) const;
  // The same with trailing whitespace always removed.
  void AddTextToken(CTokenHelper* tokens, bool framed, bool skip_empty, bool keep_leading_space) const {
    AddTextToken(tokens, (framed ? kFramed : 0) | (skip_empty ? kSkipEmpty : 0) |
                             (keep_leading_space ? kKeepLeadingSpace : 0));
  }
};

}  // namespace kelo::parsers

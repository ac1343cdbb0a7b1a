// Values that a stream parser's token reads from its unit's text: the text
// trimmed as the flags say, then converted under a fixed locale to the
// value's type. What cannot be read is not stored, so a label line without
// a usable value leaves its key absent.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/base/wintypes.h"
#include "platform/oleaut/oleaut_types.h"
#include "parsers/framework/token.h"

namespace kelo::parsers::stream {

// Flags of SetFromText.
inline constexpr unsigned kTextTrimLeft = 0x20000;
inline constexpr unsigned kTextTrimRight = 0x40000;
inline constexpr unsigned kTextNotEmpty = 0x80000;
inline constexpr unsigned kTextTrimmedNotEmpty = kTextTrimLeft | kTextTrimRight | kTextNotEmpty;

// Stores the text under the key as `type` (VT_BSTR keeps the text as it
// is); false, and nothing stored, for an empty text under kTextNotEmpty or
// a text that does not convert.
bool SetFromText(CProcessValueMap& values, int key, std::string_view text, VARTYPE type, unsigned flags, LCID locale);

// The text without blanks, tabs, carriage returns and line feeds at
// either end.
std::string_view Trimmed(std::string_view text);

// The unit up to and including its first line feed (all of it without one).
std::string_view FirstLine(const char* data, unsigned length);

// The field of that index (from 0) when the text is split at the
// separator; empty when the text has fewer fields.
std::string_view Field(std::string_view text, char separator, std::size_t index);

// Where the keyword first occurs in the text (npos: nowhere), ASCII
// letters compared without regard to case; with `word_start` only where no
// letter or digit stands before it.
std::size_t FindNoCase(std::string_view text, std::string_view keyword, bool word_start = false);
inline bool ContainsNoCase(std::string_view text, std::string_view keyword, bool word_start = false) {
  return FindNoCase(text, keyword, word_start) != std::string_view::npos;
}

// One row of a family's keyword table: a unit in which the keyword occurs
// is of that kind. A keyword that names a word ("P1 ") counts only where a
// word begins, not inside one ("STEP1 ").
struct KeywordRow {
  const char* keyword;
  int kind;
  bool word_start = false;
};

// The kind of the first row whose keyword occurs in the unit (a keyword
// longer than the unit is skipped); `none` when no row applies.
int FindKeywordKind(std::span<const KeywordRow> rows, std::string_view unit, int none);

}  // namespace kelo::parsers::stream

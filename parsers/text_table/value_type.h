// The value types of columns and indicator entries, the alignment bits of
// a column, and the texts the tables are made of: the constants of the
// text tables in one place.
#pragma once

#include <cstddef>

#include "platform/base/wintypes.h"

namespace kelo::parsers::text_table {

// Which VARIANT types a column or entry takes and how it shows them.
enum ValueType : USHORT {
  kValueHeading = 1,   // indicator only: a heading line, shown also when a part is empty
  kValueCount = 3,     // VT_I4, VT_UI4 as an unsigned 32-bit number
  kValueNumber = 5,    // VT_R8 with one decimal; VT_UI4 times the scale
  kValueDateTime = 7,  // VT_DATE, or VT_R8 taken as a date, by the date format
  kValueText = 8,      // VT_BSTR as it is
};

// Alignment bits of a column: no padding at all wins over right-aligned;
// neither is left-aligned.
inline constexpr ULONG kAlignRight = 1;
inline constexpr ULONG kAlignNone = 2;

// What a value shows when its type does not take it.
inline constexpr const char* kUnfitValue = "***";
inline constexpr const char* kDefaultDateFormat = "%d.%m.%Y %H:%M";
inline constexpr const char* kDefaultHeaderSeparator = " | ";
inline constexpr const char* kRowSeparator = " | ";
inline constexpr const char* kRuleSeparator = "---";
inline constexpr char kRuleChar = '-';
inline constexpr char kDefaultFill = ' ';
inline constexpr const char* kIndicatorJoin = ": ";
inline constexpr const char* kHeadingJoin = "  ";

// No column is laid out wider than this, whatever width was declared or
// the first value needed: one hostile value must not pad every later row
// of a record to its size. Longer texts are never cut, they overflow.
inline constexpr int kMaxColumnWidth = 256;

// Decimals of a number shown as an integer times its scale: the first
// row whose bound the scale does not exceed; a larger scale has none.
struct ScaleDecimals {
  double bound;
  int decimals;
};
inline constexpr ScaleDecimals kScaleDecimals[] = {
    {1e-9, 9}, {1e-8, 8}, {1e-7, 7}, {1e-6, 6}, {1e-5, 5}, {1e-4, 4}, {1e-3, 3}, {1e-2, 2}, {1e-1, 1},
};

}  // namespace kelo::parsers::text_table

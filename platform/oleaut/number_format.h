// Numbers written for users: digits after the separator, grouping and the
// form of negative numbers, as a locale or an explicit format says.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/oleaut/export.h"
#include "platform/oleaut/oleaut_types.h"

constexpr DWORD LOCALE_NOUSEROVERRIDE = 0x80000000;

struct NUMBERFMTW {
  UINT NumDigits;      // 0..9
  UINT LeadingZero;    // 1: "0.5", 0: ".5"
  UINT Grouping;       // 0 none, 3 threes, 32 three then twos, 320 three, two, then none
  LPWSTR lpDecimalSep;
  LPWSTR lpThousandSep;
  UINT NegativeOrder;  // 0 "(1.1)", 1 "-1.1", 2 "- 1.1", 3 "1.1-", 4 "1.1 -"
};
using NUMBERFMT = NUMBERFMTW;

// `lpValue` is plain text: an optional "-", digits and an optional "."
// with more digits. Rounded half away from zero to NumDigits. Answers the
// characters written including the terminator (the size needed when
// cchNumber is 0); 0 for a bad value or format or a buffer too small.
KELO_OLEAUT_API int GetNumberFormatW(LCID Locale, DWORD dwFlags, LPCWSTR lpValue,
                                     const NUMBERFMTW* lpFormat, LPWSTR lpNumberStr,
                                     int cchNumber);

namespace kelo::oleaut {

// As GetNumberFormatW; empty for a bad value or format. `format` null: the
// locale's own.
KELO_OLEAUT_API std::optional<std::u16string> FormatNumber(std::u16string_view value, LCID lcid,
                                                          const NUMBERFMTW* format = nullptr);

}  // namespace kelo::oleaut

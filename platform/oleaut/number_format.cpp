/*
 * Turns plain decimal text into the form a reader expects, working on characters throughout so
 * that no binary rounding enters. FormatNumber takes the explicit format or the locale's, and
 * Render checks the text, rounds it, has Group insert separators and adds the sign.
 * GetNumberFormatW wraps this for callers with a buffer and turns any failure into 0.
 */
#include "platform/oleaut/number_format.h"

#include <vector>

#include "platform/oleaut/locale.h"

namespace kelo::oleaut {

namespace {

// The separators are views into the caller's strings or the locale table, so a Format must not
// outlive them.
struct Format {
  UINT digits, leading_zero, grouping, negative_order;
  std::u16string_view decimal_sep, thousand_sep;
};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Inserts the separator into the integer digits by the grouping code.
std::u16string Group(const std::u16string& integer, UINT grouping, std::u16string_view sep) {
  if (grouping == 0 || sep.empty()) return integer;
  std::vector<int> sizes;
  // A last digit other than 0 repeats its group: 32 writes 12,34,567. A final 0 leaves the rest
  // whole: 320 writes 1234,56,789.
  bool repeat = grouping % 10 != 0;
  for (UINT g = grouping; g; g /= 10) sizes.insert(sizes.begin(), static_cast<int>(g % 10));
  if (!repeat) sizes.pop_back();
  std::u16string out;
  size_t end = integer.size();
  size_t group = 0;
  std::vector<std::u16string> parts;
  while (end > 0) {
    if (group >= sizes.size() && !repeat) {
      parts.push_back(integer.substr(0, end));
      break;
    }
    int size = sizes[std::min(group, sizes.size() - 1)];
    // A zero inside the code also ends the grouping; without this the loop would never advance.
    if (size == 0) {
      parts.push_back(integer.substr(0, end));
      break;
    }
    size_t start = end > static_cast<size_t>(size) ? end - static_cast<size_t>(size) : 0;
    parts.push_back(integer.substr(start, end - start));
    end = start;
    ++group;
  }
  // The parts were cut from the right, so they are joined backwards.
  for (size_t i = parts.size(); i-- > 0;) {
    out += parts[i];
    if (i) out.append(sep);
  }
  return out;
}

std::optional<std::u16string> Render(std::u16string_view value, const Format& f) {
  if (f.digits > 9 || f.negative_order > 4 || f.leading_zero > 1) return std::nullopt;
  bool negative = false;
  if (!value.empty() && value[0] == u'-') {
    negative = true;
    value.remove_prefix(1);
  }
  size_t point = value.find(u'.');
  std::u16string integer(value.substr(0, point));
  std::u16string fraction(point == std::u16string_view::npos ? u"" : value.substr(point + 1));
  // Refuses "", "-" and ".", while ".5" and "5." pass.
  if (integer.empty() && fraction.empty()) return std::nullopt;
  for (char16_t c : integer)
    if (!IsDigit(c)) return std::nullopt;
  for (char16_t c : fraction)
    if (!IsDigit(c)) return std::nullopt;

  // Round half away from zero at the wanted digit.
  bool round_up = fraction.size() > f.digits && fraction[f.digits] >= u'5';
  // Must follow the rounding test, which reads the first digit cut off here.
  fraction.resize(f.digits, u'0');
  if (round_up) {
    // Joined so that a carry can cross the point: "9.995" at two digits becomes "999", then
    // "1000", and splits into 10 and 00.
    std::u16string all = integer + fraction;
    int i = static_cast<int>(all.size()) - 1;
    while (i >= 0 && all[static_cast<size_t>(i)] == u'9') all[static_cast<size_t>(i--)] = u'0';
    if (i < 0) {
      all.insert(all.begin(), u'1');
    } else {
      ++all[static_cast<size_t>(i)];
    }
    integer = all.substr(0, all.size() - f.digits);
    fraction = all.substr(all.size() - f.digits);
  }
  size_t first = integer.find_first_not_of(u'0');
  integer = first == std::u16string::npos ? u"" : integer.substr(first);
  // Judged after rounding, so "-0.004" at two digits is written without a sign.
  bool zero = integer.empty() && fraction.find_first_not_of(u'0') == std::u16string::npos;
  // Without decimals the zero is written even if leading zeros are off, or the text would be
  // empty.
  if (integer.empty() && (f.leading_zero || f.digits == 0)) integer = u"0";

  std::u16string number = Group(integer, f.grouping, f.thousand_sep);
  if (f.digits) {
    number.append(f.decimal_sep);
    number += fraction;
  }
  if (!negative || zero) return number;
  switch (f.negative_order) {
    case 0: return u"(" + number + u")";
    case 1: return u"-" + number;
    case 2: return u"- " + number;
    case 3: return number + u"-";
    default: return number + u" -";
  }
}

std::u16string_view View(LPCWSTR s) { return s ? std::u16string_view(s) : std::u16string_view(); }

}  // namespace

std::optional<std::u16string> FormatNumber(std::u16string_view value, LCID lcid,
                                           const NUMBERFMTW* format) {
  Format f;
  if (format) {
    f = {format->NumDigits, format->LeadingZero, format->Grouping, format->NegativeOrder,
         View(format->lpDecimalSep), View(format->lpThousandSep)};
  } else {
    const LocaleInfo* locale = FindLocale(lcid);
    if (!locale) return std::nullopt;
    f = {locale->digits, locale->leading_zero, locale->grouping, locale->negative_order,
         locale->decimal_sep, locale->thousand_sep};
  }
  return Render(value, f);
}

}  // namespace kelo::oleaut

int GetNumberFormatW(LCID Locale, DWORD dwFlags, LPCWSTR lpValue, const NUMBERFMTW* lpFormat,
                     LPWSTR lpNumberStr, int cchNumber) {
  if (!lpValue || cchNumber < 0 || (cchNumber > 0 && !lpNumberStr)) return 0;
  // Flags go only with the locale's own format.
  if (lpFormat && dwFlags) return 0;
  if (dwFlags & ~LOCALE_NOUSEROVERRIDE) return 0;
  // Keeps exceptions, such as a failed allocation, from reaching the caller.
  try {
    std::optional<std::u16string> text = kelo::oleaut::FormatNumber(lpValue, Locale, lpFormat);
    if (!text) return 0;
    // Counts the terminator: "1,234.50" needs 9.
    int needed = static_cast<int>(text->size()) + 1;
    if (cchNumber == 0) return needed;
    if (cchNumber < needed) return 0;
    std::copy(text->begin(), text->end(), lpNumberStr);
    lpNumberStr[text->size()] = 0;
    return needed;
  } catch (...) {
    return 0;
  }
}

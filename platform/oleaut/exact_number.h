// An exact decimal number: the form in which texts, currency and DECIMAL
// values meet during conversions, so that no binary rounding creeps in
// between them (internal to the library).
#pragma once

#include <string>
#include <string_view>

#include "platform/oleaut/locale.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::oleaut::detail {

using Int128 = __int128;
using UInt128 = unsigned __int128;

// value = digits × 10^exponent; digits has no leading or trailing zeros
// (none at all for zero, which is never negative).
struct ExactNumber {
  bool negative = false;
  std::string digits;
  int exponent = 0;

  bool IsZero() const { return digits.empty(); }
};

// Reads a number as a user types it in `locale`: blanks around it, a sign
// before or after it or parentheses, the locale's grouping and decimal
// separators, an exponent. DISP_E_TYPEMISMATCH for anything else.
HRESULT ParseNumberText(std::u16string_view text, const LocaleInfo& locale, ExactNumber* out);

ExactNumber FromInteger(Int128 value);
ExactNumber FromCurrency(LONGLONG scaled);
HRESULT FromDecimal(const DECIMAL& value, ExactNumber* out);
// The double rounded to `significant` digits, as the automation types see a
// floating-point value.
ExactNumber FromDouble(double value, int significant);

// Rounded half to even; DISP_E_OVERFLOW outside [min, max].
HRESULT ToInteger(const ExactNumber& n, Int128 min, Int128 max, Int128* out);
HRESULT ToDouble(const ExactNumber& n, double* out);
HRESULT ToCurrency(const ExactNumber& n, LONGLONG* out);
HRESULT ToDecimal(const ExactNumber& n, DECIMAL* out);

// Plain digits with `decimal_sep`, no grouping, no exponent.
std::u16string ToPlainText(const ExactNumber& n, std::u16string_view decimal_sep);

// -1, 0 or 1.
int Compare(const ExactNumber& a, const ExactNumber& b);

// Round half to even of a finite double.
double RoundHalfEven(double value);

}  // namespace kelo::oleaut::detail

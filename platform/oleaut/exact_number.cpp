/*
 * Carries numbers between text, integers, currency, DECIMAL and double through one decimal form, a
 * digit string with a power of ten. The readers pass what they build through Normalize, because
 * the zero test, the rounding and Compare count on a string without outer zeros. The writers to
 * integers, currency and DECIMAL round in ScaledMagnitude and get their binary value from
 * ParseDigits. A conversion that fails leaves its output untouched, and no state is kept between
 * calls.
 */
#include "platform/oleaut/exact_number.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kelo::oleaut::detail {

namespace {

constexpr int kMaxExponent = 100000;  // beyond every type's range

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' ||
         c == 0x00A0;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsSpaceLike(std::u16string_view sep) {
  return sep == u"\u00A0" || sep == u"\u202F" || sep == u" ";
}

// Trailing zeros move into the exponent: "001200" with exponent -2 becomes "12" with exponent 0.
void Normalize(ExactNumber* n) {
  size_t first = n->digits.find_first_not_of('0');
  // Nothing but zeros, or no digit at all: sign and exponent are reset too, so zero has a single
  // form.
  if (first == std::string::npos) {
    *n = ExactNumber{};
    return;
  }
  n->digits.erase(0, first);
  size_t last = n->digits.find_last_not_of('0');
  n->exponent += static_cast<int>(n->digits.size() - 1 - last);
  n->digits.erase(last + 1);
}

// Has no overflow check: callers pass at most 38 digits, which stay below 2^128. An empty string
// gives 0.
UInt128 ParseDigits(std::string_view digits) {
  UInt128 v = 0;
  for (char c : digits) v = v * 10 + static_cast<unsigned>(c - '0');
  return v;
}

std::string DigitsOf(UInt128 v) {
  std::string s;
  while (v) {
    s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  }
  return s;
}

// |n| × 10^scale rounded half to even, as a digit string ("" for zero).
std::string ScaledMagnitude(const ExactNumber& n, int scale) {
  if (n.IsZero()) return {};
  // Zeros to append or, if negative, digits to cut. 12.345 is "12345" with exponent -3; at scale 2
  // the shift is -1, and the tie on "5" leaves "1234", while 12.355 becomes "1236".
  long long shift = static_cast<long long>(n.exponent) + scale;
  if (shift >= 0) return n.digits + std::string(static_cast<size_t>(shift), '0');
  // At 0 the first digit still decides: 0.6 at scale 0 rounds to "1", but 0.04 has -1 here and is
  // gone.
  long long keep = static_cast<long long>(n.digits.size()) + shift;
  if (keep < 0) return {};  // below half of the last place
  std::string integer = n.digits.substr(0, static_cast<size_t>(keep));
  std::string_view dropped = std::string_view(n.digits).substr(static_cast<size_t>(keep));
  bool round_up;
  if (dropped[0] > '5') {
    round_up = true;
  } else if (dropped[0] < '5') {
    round_up = false;
  } else if (dropped.size() > 1) {
    round_up = true;  // normalized: anything after the 5 is non-zero
  } else {
    // An empty integer part counts as an even 0, so exactly 0.5 goes down to zero.
    round_up = !integer.empty() && ((integer.back() - '0') % 2 == 1);
  }
  if (round_up) {
    // The carry turns "199" into "200"; with "99" it runs off the front and adds a digit, "100".
    int i = static_cast<int>(integer.size()) - 1;
    while (i >= 0 && integer[static_cast<size_t>(i)] == '9') integer[static_cast<size_t>(i--)] = '0';
    if (i < 0) {
      integer.insert(integer.begin(), '1');
    } else {
      ++integer[static_cast<size_t>(i)];
    }
  }
  size_t first = integer.find_first_not_of('0');
  return first == std::string::npos ? std::string() : integer.substr(first);
}

}  // namespace

HRESULT ParseNumberText(std::u16string_view text, const LocaleInfo& locale, ExactNumber* out) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  text = text.substr(begin, end - begin);

  bool negative = false;
  bool parenthesised = false;
  // One sign form is taken per number: "(5)" and "5 -" are negative, but "-5-" fails because its
  // last sign is left over.
  if (!text.empty() && (text[0] == u'-' || text[0] == u'+')) {
    negative = text[0] == u'-';
    text.remove_prefix(1);
  } else if (text.size() >= 2 && text.front() == u'(' && text.back() == u')') {
    negative = parenthesised = true;
    text = text.substr(1, text.size() - 2);
  } else if (!text.empty() && (text.back() == u'-' || text.back() == u'+')) {
    negative = text.back() == u'-';
    text.remove_suffix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  }
  (void)parenthesised;
  // "- 5" is refused, although a blank before a trailing sign is accepted.
  if (!text.empty() && text[0] == u' ') return DISP_E_TYPEMISMATCH;

  std::u16string_view dec = locale.decimal_sep;
  std::u16string_view thou = locale.thousand_sep;
  // Lets a plain typed space group digits where the locale's separator is a no-break space.
  bool space_groups = IsSpaceLike(thou);

  ExactNumber n;
  bool any_digit = false;
  bool in_fraction = false;
  size_t i = 0;
  // With German separators "1.234,50" collects "123450" and exponent -2. Group sizes are not
  // checked: separators are skipped anywhere between the first digit and the decimal separator.
  while (i < text.size()) {
    char16_t c = text[i];
    if (IsDigit(c)) {
      n.digits.push_back(static_cast<char>(c));
      if (in_fraction) --n.exponent;
      any_digit = true;
      ++i;
    } else if (!in_fraction && !dec.empty() && text.substr(i, dec.size()) == dec) {
      in_fraction = true;
      i += dec.size();
    } else if (!in_fraction && any_digit && !thou.empty() && text.substr(i, thou.size()) == thou) {
      i += thou.size();
    } else if (!in_fraction && any_digit && space_groups && (c == u' ' || c == 0x00A0 || c == 0x202F)) {
      ++i;
    } else {
      break;
    }
  }
  if (!any_digit) return DISP_E_TYPEMISMATCH;

  if (i < text.size() && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
    ++i;
    bool exp_negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) exp_negative = text[i++] == u'-';
    if (i >= text.size() || !IsDigit(text[i])) return DISP_E_TYPEMISMATCH;
    long long e = 0;
    while (i < text.size() && IsDigit(text[i])) {
      // Past the limit digits are consumed but not counted, so e stays below 1,000,000 and fits
      // the int cast.
      if (e < kMaxExponent) e = e * 10 + (text[i] - u'0');
      ++i;
    }
    n.exponent += static_cast<int>(exp_negative ? -e : e);
  }
  if (i != text.size()) return DISP_E_TYPEMISMATCH;
  Normalize(&n);
  n.negative = negative && !n.IsZero();
  *out = std::move(n);
  return S_OK;
}

ExactNumber FromInteger(Int128 value) {
  ExactNumber n;
  n.negative = value < 0;
  n.digits = DigitsOf(value < 0 ? static_cast<UInt128>(-value) : static_cast<UInt128>(value));
  Normalize(&n);
  return n;
}

ExactNumber FromCurrency(LONGLONG scaled) {
  ExactNumber n = FromInteger(scaled);
  // 12500 arrives as "125" with exponent 2 and leaves as 1.25, exponent -2. Zero must keep
  // exponent 0.
  if (!n.IsZero()) n.exponent -= 4;
  return n;
}

HRESULT FromDecimal(const DECIMAL& value, ExactNumber* out) {
  if (value.scale > 28 || (value.sign & ~DECIMAL_NEG)) return E_INVALIDARG;
  UInt128 mantissa = (static_cast<UInt128>(value.Hi32) << 64) | value.Lo64;
  ExactNumber n;
  n.digits = DigitsOf(mantissa);
  n.exponent = -static_cast<int>(value.scale);
  Normalize(&n);
  n.negative = (value.sign & DECIMAL_NEG) && !n.IsZero();
  *out = std::move(n);
  return S_OK;
}

ExactNumber FromDouble(double value, int significant) {
  ExactNumber n;
  // NaN and the infinities also come back as zero, so a caller that must tell them apart tests the
  // double first.
  if (!std::isfinite(value) || value == 0) return n;
  char buffer[64];
  // The precision counts digits after the point, hence one less. 0.1 at 15 digits gives "1",
  // fourteen zeros and e-01, which ends as "1" with exponent -1.
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                         significant - 1);
  std::string_view s(buffer, static_cast<size_t>(r.ptr - buffer));
  if (s[0] == '-') {
    n.negative = true;
    s.remove_prefix(1);
  }
  size_t e = s.find('e');
  for (char c : s.substr(0, e))
    if (c != '.') n.digits.push_back(c);
  int exp10 = 0;
  // from_chars accepts no leading "+", so it is stepped over.
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+'), s.data() + s.size(), exp10);
  n.exponent = exp10 - (static_cast<int>(n.digits.size()) - 1);
  Normalize(&n);
  n.negative = n.negative && !n.IsZero();
  return n;
}

HRESULT ToInteger(const ExactNumber& n, Int128 min, Int128 max, Int128* out) {
  // Tested before ScaledMagnitude pads with zeros, so a huge exponent cannot build a huge string.
  if (!n.IsZero() && static_cast<long long>(n.exponent) + static_cast<long long>(n.digits.size()) > 38)
    return DISP_E_OVERFLOW;
  std::string magnitude = ScaledMagnitude(n, 0);
  // Rounding can carry 38 nines into a 39th digit; 38 digits fit Int128 with either sign.
  if (magnitude.size() > 38) return DISP_E_OVERFLOW;
  Int128 v = static_cast<Int128>(ParseDigits(magnitude));
  if (n.negative) v = -v;
  // The range applies to the rounded value: with a maximum of 255, 255.4 passes and 255.5
  // overflows as 256.
  if (v < min || v > max) return DISP_E_OVERFLOW;
  *out = v;
  return S_OK;
}

HRESULT ToDouble(const ExactNumber& n, double* out) {
  if (n.IsZero()) {
    *out = 0;
    return S_OK;
  }
  // The value is below 10^magnitude and at least a tenth of that, so above 310 it exceeds the
  // largest double and below -330 it vanishes under the smallest.
  long long magnitude = static_cast<long long>(n.exponent) + static_cast<long long>(n.digits.size());
  if (magnitude > 310) return DISP_E_OVERFLOW;
  if (magnitude < -330) {
    *out = n.negative ? -0.0 : 0.0;
    return S_OK;
  }
  std::string text = n.digits + "e" + std::to_string(n.exponent);
  double v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // Too large and too small share this error code; the magnitude tells them apart, and too small
  // becomes a signed zero.
  if (r.ec == std::errc::result_out_of_range) {
    if (magnitude > 0) return DISP_E_OVERFLOW;
    v = 0;
  } else if (r.ec != std::errc()) {
    return DISP_E_TYPEMISMATCH;
  }
  if (!std::isfinite(v)) return DISP_E_OVERFLOW;
  *out = n.negative ? -v : v;
  return S_OK;
}

HRESULT ToCurrency(const ExactNumber& n, LONGLONG* out) {
  ExactNumber scaled = n;
  // Makes the integer rounding act on the fourth decimal: 1.00005 gives 10000 and 1.00015 gives
  // 10002.
  if (!scaled.IsZero()) scaled.exponent += 4;
  Int128 v;
  if (HRESULT hr = ToInteger(scaled, std::numeric_limits<LONGLONG>::min(),
                             std::numeric_limits<LONGLONG>::max(), &v);
      FAILED(hr))
    return hr;
  *out = static_cast<LONGLONG>(v);
  return S_OK;
}

HRESULT ToDecimal(const ExactNumber& n, DECIMAL* out) {
  constexpr UInt128 kLimit = static_cast<UInt128>(1) << 96;
  int scale = n.exponent < 0 ? std::min(-n.exponent, 28) : 0;
  // Gives up decimal places until the mantissa is below 2^96: 12345 with 28 decimals fits at scale
  // 24, 98765 with as many at 23. Each try rounds n itself, so no rounding builds on another.
  for (; scale >= 0; --scale) {
    std::string magnitude = ScaledMagnitude(n, scale);
    if (magnitude.size() > 29) {
      if (scale == 0) return DISP_E_OVERFLOW;
      continue;
    }
    UInt128 v = ParseDigits(magnitude);
    if (v >= kLimit) {
      if (scale == 0) return DISP_E_OVERFLOW;
      continue;
    }
    DECIMAL d{};
    d.scale = static_cast<BYTE>(scale);
    // A negative value that rounds to zero loses its sign.
    d.sign = n.negative && v != 0 ? DECIMAL_NEG : 0;
    d.Hi32 = static_cast<ULONG>(v >> 64);
    d.Lo64 = static_cast<ULONGLONG>(v);
    *out = d;
    return S_OK;
  }
  return DISP_E_OVERFLOW;
}

std::u16string ToPlainText(const ExactNumber& n, std::u16string_view decimal_sep) {
  if (n.IsZero()) return u"0";
  std::u16string s;
  if (n.negative) s.push_back(u'-');
  // Digits before the point. "12" with exponent -4 gives -2, hence two zeros after the separator:
  // "0.0012".
  long long int_digits = static_cast<long long>(n.digits.size()) + n.exponent;
  if (int_digits <= 0) {
    s.push_back(u'0');
    s.append(decimal_sep);
    s.append(static_cast<size_t>(-int_digits), u'0');
    for (char c : n.digits) s.push_back(static_cast<char16_t>(c));
    return s;
  }
  for (long long i = 0; i < int_digits; ++i)
    s.push_back(i < static_cast<long long>(n.digits.size()) ? static_cast<char16_t>(n.digits[static_cast<size_t>(i)]) : u'0');
  if (int_digits < static_cast<long long>(n.digits.size())) {
    s.append(decimal_sep);
    for (size_t i = static_cast<size_t>(int_digits); i < n.digits.size(); ++i)
      s.push_back(static_cast<char16_t>(n.digits[i]));
  }
  return s;
}

int Compare(const ExactNumber& a, const ExactNumber& b) {
  int sign_a = a.IsZero() ? 0 : a.negative ? -1 : 1;
  int sign_b = b.IsZero() ? 0 : b.negative ? -1 : 1;
  if (sign_a != sign_b) return sign_a < sign_b ? -1 : 1;
  if (sign_a == 0) return 0;
  long long mag_a = static_cast<long long>(a.digits.size()) + a.exponent;
  long long mag_b = static_cast<long long>(b.digits.size()) + b.exponent;
  int magnitude_order;
  if (mag_a != mag_b) {
    magnitude_order = mag_a < mag_b ? -1 : 1;
  } else {
    // 1.5 and 1.25 compare as "15" and "125", and the second digit decides. This holds only for
    // normalized digits.
    int c = a.digits.compare(b.digits);  // same leading position: lexical order
    magnitude_order = c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  return sign_a > 0 ? magnitude_order : -magnitude_order;
}

double RoundHalfEven(double value) {
  double floor = std::floor(value);
  double diff = value - floor;
  if (diff > 0.5) return floor + 1;
  if (diff < 0.5) return floor;
  // The floor lies below negative values too: -2.5 has the odd floor -3 and so gives -2, while 2.5
  // gives 2.
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

}  // namespace kelo::oleaut::detail

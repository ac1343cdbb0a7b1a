/*
 * Converts a VARIANT to another type. VariantChangeTypeEx makes a by-value copy of the source, and
 * ChangePlain settles equal types, nulls, errors, arrays and interfaces. What remains is reduced
 * by ToScalar to a Scalar, which Convert turns into the target type with the help of the other To
 * functions. An object is first read for its default value, which then goes through ChangePlain
 * once more. The result is built apart from the target, which is replaced after the conversion has
 * succeeded.
 */
#include <cmath>
#include <charconv>
#include <limits>
#include <string>

#include "platform/oleaut/bstr.h"
#include "platform/oleaut/date.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/exact_number.h"
#include "platform/oleaut/locale.h"
#include "platform/oleaut/variant.h"

namespace kelo::oleaut {

namespace {

using detail::ExactNumber;
using detail::Int128;

// A source value reduced to what the conversions look at.
struct Scalar {
  // Tells which field below is in use: integer for Integer and Bool, real for Real, Single and
  // Date. It has no default, so a Scalar may be read only after ToScalar succeeded. Single is
  // separate from Real because it carries 7 significant digits instead of 15.
  enum class Kind { Empty, Integer, Real, Single, Currency, Decimal, Date, Bool, Text } kind;
  // Wide enough for both the signed and the unsigned 64-bit range.
  Int128 integer = 0;
  double real = 0;
  LONGLONG currency = 0;
  DECIMAL decimal{};
  // Points into the source BSTR, which must outlive the Scalar.
  std::u16string_view text;
};

HRESULT ToScalar(const VARIANT& v, Scalar* s) {
  using K = Scalar::Kind;
  switch (v.vt) {
    case VT_EMPTY: s->kind = K::Empty; break;
    case VT_I1: s->kind = K::Integer; s->integer = v.cVal; break;
    case VT_UI1: s->kind = K::Integer; s->integer = v.bVal; break;
    case VT_I2: s->kind = K::Integer; s->integer = v.iVal; break;
    case VT_UI2: s->kind = K::Integer; s->integer = v.uiVal; break;
    case VT_I4: case VT_INT: s->kind = K::Integer; s->integer = v.lVal; break;
    case VT_UI4: case VT_UINT: s->kind = K::Integer; s->integer = v.ulVal; break;
    case VT_I8: s->kind = K::Integer; s->integer = v.llVal; break;
    case VT_UI8: s->kind = K::Integer; s->integer = v.ullVal; break;
    case VT_R4: s->kind = K::Single; s->real = v.fltVal; break;
    case VT_R8: s->kind = K::Real; s->real = v.dblVal; break;
    case VT_DATE: s->kind = K::Date; s->real = v.date; break;
    case VT_CY: s->kind = K::Currency; s->currency = v.cyVal.int64; break;
    case VT_DECIMAL: s->kind = K::Decimal; s->decimal = v.decVal; break;
    // Any nonzero boolVal becomes -1, so later steps see just two values.
    case VT_BOOL: s->kind = K::Bool; s->integer = v.boolVal ? -1 : 0; break;
    case VT_BSTR:
      s->kind = K::Text;
      // A null BSTR is read as an empty text.
      s->text = std::u16string_view(v.bstrVal ? v.bstrVal : u"", SysStringLen(v.bstrVal));
      break;
    default: return DISP_E_TYPEMISMATCH;
  }
  return S_OK;
}

// The value as an exact number (texts parsed in the locale, floating-point
// values rounded to their significant digits).
HRESULT ToExact(const Scalar& s, const LocaleInfo& locale, ExactNumber* out) {
  using K = Scalar::Kind;
  switch (s.kind) {
    case K::Empty: *out = ExactNumber{}; return S_OK;
    case K::Integer: case K::Bool: *out = detail::FromInteger(s.integer); return S_OK;
    // Fifteen digits hide binary noise: 0.30000000000000004 becomes 0.3.
    case K::Real: case K::Date: *out = detail::FromDouble(s.real, 15); return S_OK;
    // A float 0.1 widens to 0.10000000149...; seven digits bring back 0.1.
    case K::Single: *out = detail::FromDouble(s.real, 7); return S_OK;
    case K::Currency: *out = detail::FromCurrency(s.currency); return S_OK;
    case K::Decimal: return detail::FromDecimal(s.decimal, out);
    case K::Text: return detail::ParseNumberText(s.text, locale, out);
  }
  return DISP_E_TYPEMISMATCH;
}

// Returns whether the text is a truth word and puts its value in out. On false, out is not written
// and the caller goes on to read the text as a number.
bool BoolFromWord(std::u16string_view text, const LocaleInfo& locale, bool* out) {
  auto trim = [](std::u16string_view t) {
    while (!t.empty() && (t.front() == u' ' || t.front() == u'\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == u' ' || t.back() == u'\t')) t.remove_suffix(1);
    return t;
  };
  // Ignores case for the letters A to Z alone; other letters in a locale's word must match
  // exactly.
  auto same = [](std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      char16_t x = a[i], y = b[i];
      if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
      if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
      if (x != y) return false;
    }
    return true;
  };
  text = trim(text);
  // The English words are accepted in every locale beside the locale's own.
  if (same(text, u"True") || same(text, locale.true_text)) {
    *out = true;
    return true;
  }
  if (same(text, u"False") || same(text, locale.false_text)) {
    *out = false;
    return true;
  }
  return false;
}

struct IntegerRange {
  // Both limits are inclusive. Int128 lets one type hold the lowest VT_I8 and the highest VT_UI8.
  Int128 min, max;
  bool is_unsigned;
};

IntegerRange RangeOf(VARTYPE vt) {
  switch (vt) {
    case VT_I1: return {-128, 127, false};
    case VT_UI1: return {0, 255, true};
    case VT_I2: return {-32768, 32767, false};
    case VT_UI2: return {0, 65535, true};
    case VT_I4: case VT_INT: return {std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max(), false};
    case VT_UI4: case VT_UINT: return {0, std::numeric_limits<ULONG>::max(), true};
    case VT_I8:
      return {std::numeric_limits<LONGLONG>::min(), std::numeric_limits<LONGLONG>::max(), false};
    // Serves VT_UI8; callers pass integer types only.
    default: return {0, std::numeric_limits<ULONGLONG>::max(), true};
  }
}

// Turns the scalar into a whole number within the range of vt, so that Convert can narrow it
// without loss. Fractions are rounded before the range is checked.
HRESULT ToIntegerValue(const Scalar& s, VARTYPE vt, const LocaleInfo& locale, Int128* out) {
  using K = Scalar::Kind;
  IntegerRange range = RangeOf(vt);
  switch (s.kind) {
    // True becomes 255 for VT_UI1 but -1 for VT_I2; False is 0 for both.
    case K::Bool:
      // True is all bits set, whatever the width.
      *out = s.integer && range.is_unsigned ? range.max : s.integer;
      return S_OK;
    case K::Real: case K::Single: case K::Date: {
      // NaN would slip through the range test below, since its comparisons are all false.
      if (!std::isfinite(s.real)) return DISP_E_OVERFLOW;
      long double r = detail::RoundHalfEven(s.real);
      // Tested after rounding: 255.4 still fits VT_UI1, while 255.6 becomes 256 and overflows.
      if (r < static_cast<long double>(range.min) || r > static_cast<long double>(range.max))
        return DISP_E_OVERFLOW;
      *out = static_cast<Int128>(r);
      return S_OK;
    }
    case K::Currency: {
      // Division cuts toward zero and the remainder takes the sign of the amount: -15000 gives q =
      // -1 and rem = -5000.
      LONGLONG q = s.currency / 10000, rem = s.currency % 10000;
      LONGLONG mag = rem < 0 ? -rem : rem;
      // Halves go to the even neighbour: 25000 (2.5) stays 2, 35000 (3.5) becomes 4 and -15000
      // (-1.5) becomes -2.
      if (mag > 5000 || (mag == 5000 && (q % 2 != 0))) q += s.currency < 0 ? -1 : 1;
      if (q < range.min || q > range.max) return DISP_E_OVERFLOW;
      *out = q;
      return S_OK;
    }
    // Empty, integers, decimals and texts go through ExactNumber, so large values are not squeezed
    // through a double. ToInteger receives the limits of the target type.
    default: {
      ExactNumber n;
      if (HRESULT hr = ToExact(s, locale, &n); FAILED(hr)) return hr;
      return detail::ToInteger(n, range.min, range.max, out);
    }
  }
}

HRESULT ToDoubleValue(const Scalar& s, const LocaleInfo& locale, double* out) {
  using K = Scalar::Kind;
  switch (s.kind) {
    case K::Empty: *out = 0; return S_OK;
    // Integers beyond 2^53 may lose their lowest digits here.
    case K::Integer: case K::Bool: *out = static_cast<double>(s.integer); return S_OK;
    // Passed on without rounding to significant digits, unlike in ToExact: a float 0.1 becomes the
    // double 0.10000000149...
    case K::Real: case K::Single: case K::Date: *out = s.real; return S_OK;
    case K::Currency: *out = static_cast<double>(s.currency) / 10000.0; return S_OK;
    default: {
      ExactNumber n;
      if (HRESULT hr = ToExact(s, locale, &n); FAILED(hr)) return hr;
      return detail::ToDouble(n, out);
    }
  }
}

// Writes the value with at most the given number of significant digits. The general format drops
// trailing zeros and switches to an exponent for very large or small values: 1e15 with 15 digits
// gives "1E+15". Callers refuse infinity and NaN beforehand.
std::u16string FloatText(double value, int significant, const LocaleInfo& locale) {
  char buffer[64];
  // std::to_chars ignores the C locale, so the point is a '.' that the loop can swap for the
  // locale's separator. It writes no terminating zero; r.ptr marks the end.
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                         significant);
  std::u16string out;
  for (char* p = buffer; p != r.ptr; ++p) {
    if (*p == '.') {
      out.append(locale.decimal_sep);
    } else {
      out.push_back(static_cast<char16_t>(*p == 'e' ? 'E' : *p));
    }
  }
  return out;
}

// Between dates and texts the flags are also read as VAR_TIMEVALUEONLY and
// VAR_DATEVALUEONLY, which share their values with VARIANT_NOVALUEPROP and
// VARIANT_ALPHABOOL; date classes rely on this.
ULONG DateFlags(USHORT flags) { return flags & (VAR_TIMEVALUEONLY | VAR_DATEVALUEONLY); }

HRESULT ToText(const Scalar& s, const LocaleInfo& locale, USHORT flags, std::u16string* out) {
  using K = Scalar::Kind;
  switch (s.kind) {
    case K::Empty: out->clear(); return S_OK;
    case K::Text: *out = s.text; return S_OK;
    // Whole numbers have no fraction, so the separator passed here does not show.
    case K::Integer: *out = detail::ToPlainText(detail::FromInteger(s.integer), u"."); return S_OK;
    case K::Bool:
      // VARIANT_LOCALBOOL wins when both flags are set; with neither, True is written as "-1".
      if (flags & VARIANT_LOCALBOOL) {
        *out = s.integer ? locale.true_text : locale.false_text;
      } else if (flags & VARIANT_ALPHABOOL) {
        *out = s.integer ? u"True" : u"False";
      } else {
        *out = s.integer ? u"-1" : u"0";
      }
      return S_OK;
    case K::Real:
      if (!std::isfinite(s.real)) return DISP_E_OVERFLOW;
      *out = FloatText(s.real, 15, locale);
      return S_OK;
    case K::Single:
      if (!std::isfinite(s.real)) return DISP_E_OVERFLOW;
      *out = FloatText(s.real, 7, locale);
      return S_OK;
    case K::Date: {
      DateParts parts;
      // Called for its range check; the parts themselves are not needed.
      if (!SplitDate(s.real, &parts)) return DISP_E_OVERFLOW;
      *out = FormatDateText(s.real, locale, DateFlags(flags));
      return S_OK;
    }
    // Goes through ExactNumber because a double could not keep all digits of a long decimal.
    case K::Currency: case K::Decimal: {
      ExactNumber n;
      if (HRESULT hr = ToExact(s, locale, &n); FAILED(hr)) return hr;
      *out = detail::ToPlainText(n, locale.decimal_sep);
      return S_OK;
    }
  }
  return DISP_E_TYPEMISMATCH;
}

// Texts are parsed as dates, not as numbers. Other kinds are taken as a count of days, with the
// time of day in the fraction.
HRESULT ToDateValue(const Scalar& s, const LocaleInfo& locale, USHORT flags, DATE* out) {
  if (s.kind == Scalar::Kind::Text) {
    if (HRESULT hr = ParseDateText(s.text, locale, out); FAILED(hr)) return hr;
    // Before day zero the fraction still counts forward from midnight, so the sign is dropped:
    // -1.25 gives 0.25, which is 06:00.
    if (DateFlags(flags) & VAR_TIMEVALUEONLY) *out = std::fabs(*out - std::trunc(*out));
    if (DateFlags(flags) & VAR_DATEVALUEONLY) *out = std::trunc(*out);
    return S_OK;
  }
  double d;
  // The lower limit below lies a whole day under kMinDate because the time of a negative date
  // moves it away from zero: -657434.75 is 18:00 on day -657434.
  if (HRESULT hr = ToDoubleValue(s, locale, &d); FAILED(hr)) return hr;
  // Whole days outside 1 January 100 .. 31 December 9999 overflow.
  if (!std::isfinite(d) || d <= kMinDate - 1 || d >= std::floor(kMaxDate) + 1) return DISP_E_OVERFLOW;
  *out = d;
  return S_OK;
}

// Converts the scalar into `out` (an empty VARIANT) as type `vt`.
HRESULT Convert(const Scalar& s, VARTYPE vt, const LocaleInfo& locale,
                USHORT flags, VARIANT* out) {
  using K = Scalar::Kind;
  switch (vt) {
    // out is already empty, so there is nothing to write.
    case VT_EMPTY:
      return S_OK;
    case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_I4: case VT_UI4: case VT_INT:
    case VT_UINT: case VT_I8: case VT_UI8: {
      Int128 v;
      if (HRESULT hr = ToIntegerValue(s, vt, locale, &v); FAILED(hr)) return hr;
      // Clears the bytes that a narrow type does not fill.
      out->llVal = 0;
      switch (vt) {
        case VT_I1: out->cVal = static_cast<CHAR>(v); break;
        case VT_UI1: out->bVal = static_cast<BYTE>(v); break;
        case VT_I2: out->iVal = static_cast<SHORT>(v); break;
        case VT_UI2: out->uiVal = static_cast<USHORT>(v); break;
        case VT_I4: case VT_INT: out->lVal = static_cast<LONG>(v); break;
        case VT_UI4: case VT_UINT: out->ulVal = static_cast<ULONG>(v); break;
        case VT_I8: out->llVal = static_cast<LONGLONG>(v); break;
        default: out->ullVal = static_cast<ULONGLONG>(v); break;
      }
      break;
    }
    case VT_R8: {
      // Writing straight into out is harmless on failure: its tag is still VT_EMPTY.
      if (HRESULT hr = ToDoubleValue(s, locale, &out->dblVal); FAILED(hr)) return hr;
      break;
    }
    case VT_R4: {
      double d;
      if (HRESULT hr = ToDoubleValue(s, locale, &d); FAILED(hr)) return hr;
      // A finite value too large for a float, such as 1e39, overflows, while an infinite source
      // stays infinite.
      if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return DISP_E_OVERFLOW;
      out->fltVal = static_cast<float>(d);
      break;
    }
    case VT_CY: {
      if (s.kind == K::Real || s.kind == K::Single || s.kind == K::Date) {
        if (!std::isfinite(s.real)) return DISP_E_OVERFLOW;
        // Currency counts ten-thousandths, so scaling comes before rounding: 1.23456 gives
        // 12345.6, then 12346, which is 1.2346.
        long double scaled = detail::RoundHalfEven(s.real * 10000.0);
        // The upper test uses >= because 2^63 itself no longer fits, while -2^63 does.
        if (scaled < -9223372036854775808.0L || scaled >= 9223372036854775808.0L)
          return DISP_E_OVERFLOW;
        out->cyVal.int64 = static_cast<LONGLONG>(scaled);
      } else {
        ExactNumber n;
        if (HRESULT hr = ToExact(s, locale, &n); FAILED(hr)) return hr;
        if (HRESULT hr = detail::ToCurrency(n, &out->cyVal.int64); FAILED(hr)) return hr;
      }
      break;
    }
    case VT_DECIMAL: {
      ExactNumber n;
      if (HRESULT hr = ToExact(s, locale, &n); FAILED(hr)) return hr;
      if (s.kind == K::Real && !std::isfinite(s.real)) return DISP_E_OVERFLOW;
      DECIMAL d;
      if (HRESULT hr = detail::ToDecimal(n, &d); FAILED(hr)) return hr;
      // This may overwrite vt, which a DECIMAL overlaps; the tag is set after the switch.
      out->decVal = d;
      break;
    }
    case VT_DATE:
      if (HRESULT hr = ToDateValue(s, locale, flags, &out->date); FAILED(hr)) return hr;
      break;
    case VT_BOOL: {
      bool value;
      // Words are tried first. A text such as "12" is not a word and reaches the numeric branch
      // below.
      if (s.kind == K::Text && BoolFromWord(s.text, locale, &value)) {
        // a word
      } else if (s.kind == K::Real || s.kind == K::Single || s.kind == K::Date) {
        // Tested directly, so even a tiny value such as 1e-300 is true.
        value = s.real != 0;
      } else {
        ExactNumber n;
        if (HRESULT hr = ToExact(s, locale, &n); FAILED(hr)) return hr;
        value = !n.IsZero();
      }
      out->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    }
    case VT_BSTR: {
      std::u16string text;
      if (HRESULT hr = ToText(s, locale, flags, &text); FAILED(hr)) return hr;
      out->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
      if (!out->bstrVal) return E_OUTOFMEMORY;
      break;
    }
    default:
      return DISP_E_TYPEMISMATCH;
  }
  // Set last, so a failed conversion leaves no tag that claims ownership, and a DECIMAL cannot
  // overwrite it.
  out->vt = vt;
  return S_OK;
}

// Lists the types that may be asked for, not those that every source can reach. VT_ERROR, for
// instance, passes here, yet ChangePlain accepts it from VT_ERROR alone.
bool IsConversionTarget(VARTYPE vt) {
  switch (vt) {
    case VT_EMPTY: case VT_NULL: case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_I4:
    case VT_UI4: case VT_INT: case VT_UINT: case VT_I8: case VT_UI8: case VT_R4: case VT_R8:
    case VT_CY: case VT_DATE: case VT_BSTR: case VT_BOOL: case VT_ERROR: case VT_DECIMAL:
    case VT_UNKNOWN: case VT_DISPATCH:
      return true;
    default:
      return false;
  }
}

// The default value of an automation object, read through DISPID_VALUE.
HRESULT ValueProperty(IDispatch* dispatch, LCID lcid, VARIANT* out) {
  if (!dispatch) return DISP_E_TYPEMISMATCH;
  DISPPARAMS no_args{nullptr, nullptr, 0, 0};
  VariantInit(out);
  HRESULT hr = dispatch->Invoke(DISPID_VALUE, GUID_NULL, lcid, DISPATCH_PROPERTYGET, &no_args, out,
                                nullptr, nullptr);
  if (FAILED(hr)) {
    // Frees whatever the object may have stored before it failed.
    VariantClear(out);
    return hr;
  }
  return S_OK;
}

// Conversion of a plain (not by-reference) source into the empty `out`.
HRESULT ChangePlain(const VARIANT& src, LCID lcid, const LocaleInfo& locale, USHORT flags,
                    VARTYPE vt, VARIANT* out, int depth) {
  // Handles VT_NULL, VT_ERROR and arrays of the same type too, so the refusals below concern
  // differing types.
  if (src.vt == vt) return VariantCopy(out, &src);
  if ((src.vt & VT_ARRAY) || (vt & VT_ARRAY)) return DISP_E_TYPEMISMATCH;
  if (src.vt == VT_NULL) return DISP_E_TYPEMISMATCH;
  // VT_NULL can be reached from VT_EMPTY, or from itself above.
  if (vt == VT_NULL) {
    if (src.vt != VT_EMPTY) return DISP_E_TYPEMISMATCH;
    out->vt = VT_NULL;
    return S_OK;
  }
  if (src.vt == VT_ERROR || vt == VT_ERROR) return DISP_E_TYPEMISMATCH;
  if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
    if (src.vt != VT_UNKNOWN && src.vt != VT_DISPATCH) return DISP_E_TYPEMISMATCH;
    // A null interface stays null and merely changes its tag.
    out->punkVal = nullptr;
    if (src.punkVal) {
      const IID& iid = vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown;
      // Success hands out a new reference, which out owns; the source keeps its own.
      if (FAILED(src.punkVal->QueryInterface(iid, reinterpret_cast<void**>(&out->punkVal))))
        return DISP_E_TYPEMISMATCH;
    }
    out->vt = vt;
    return S_OK;
  }
  if (src.vt == VT_DISPATCH) {
    // The default value is read once. If it is an object again, depth is 1 and the conversion
    // stops instead of following a chain that might not end.
    if ((flags & VARIANT_NOVALUEPROP) || depth > 0) return DISP_E_TYPEMISMATCH;
    VARIANT value;
    if (HRESULT hr = ValueProperty(src.pdispVal, lcid, &value); FAILED(hr)) return hr;
    VARIANT plain;
    VariantInit(&plain);
    // The object may return a reference, so the value is resolved into a copy before it is
    // converted.
    HRESULT hr = VariantCopyInd(&plain, &value);
    VariantClear(&value);
    // A default value that is the text "12" ends up as 12 when VT_I4 was asked for.
    if (SUCCEEDED(hr)) hr = ChangePlain(plain, lcid, locale, flags, vt, out, depth + 1);
    VariantClear(&plain);
    return hr;
  }
  Scalar s;
  // The scalar's text points into src, which the caller clears only after this function has
  // returned.
  if (HRESULT hr = ToScalar(src, &s); FAILED(hr)) return hr;
  HRESULT hr = Convert(s, vt, locale, flags, out);
  if (FAILED(hr)) {
    // A plain reset is enough, since Convert sets the tag last and a failed one leaves nothing to
    // free.
    VariantInit(out);
  }
  return hr;
}

}  // namespace

}  // namespace kelo::oleaut

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags,
                          VARTYPE vt) {
  return VariantChangeTypeEx(pvargDest, pvarSrc, LOCALE_USER_DEFAULT, wFlags, vt);
}

HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID lcid,
                            USHORT wFlags, VARTYPE vt) {
  using namespace kelo::oleaut;
  if (!pvargDest || !pvarSrc) return E_INVALIDARG;
  try {
    if (!IsVariantType(pvarSrc->vt)) return DISP_E_BADVARTYPE;
    // A result must own its value, so a by-reference target is refused.
    if (vt & VT_BYREF) return DISP_E_BADVARTYPE;
    // Array types pass this test; ChangePlain then accepts only a source of the very same type.
    if (!(vt & VT_ARRAY) && !IsConversionTarget(vt)) return DISP_E_BADVARTYPE;
    const LocaleInfo* locale = FindLocale(lcid);
    if (!locale) return E_INVALIDARG;
    // Work on a plain copy: the target may be the source, and a failure must
    // leave the target as it was.
    VARIANT plain;
    VariantInit(&plain);
    // A failed copy leaves plain empty, so there is nothing to clear.
    if (HRESULT hr = VariantCopyInd(&plain, pvarSrc); FAILED(hr)) return hr;
    VARIANT result;
    VariantInit(&result);
    HRESULT hr = ChangePlain(plain, lcid, *locale, wFlags, vt, &result, 0);
    // The result holds its own texts and references, so the copy can go before the outcome is
    // checked.
    VariantClear(&plain);
    if (FAILED(hr)) return hr;
    // The target must be initialised, as it is cleared here. If that fails it keeps its value, and
    // the finished result is freed instead.
    if (HRESULT clear = VariantClear(pvargDest); FAILED(clear)) {
      VariantClear(&result);
      return clear;
    }
    *pvargDest = result;
    return S_OK;
  } catch (...) {
    // Keeps exceptions, such as a failed string allocation, from crossing the API boundary.
    return E_OUTOFMEMORY;
  }
}

/*
 * Orders two VARIANTs and reports the result as a VARCMP code. VarCmp checks its arguments, takes
 * by-value copies of both sides and hands them to ComparePlain, which settles nulls, texts and
 * error codes and leaves numbers to CompareNumbers. Numbers are compared as long double or as
 * ExactNumber, depending on the pair of types.
 */
#include "platform/oleaut/var_cmp.h"

#include <cmath>
#include <string_view>

#include "platform/oleaut/bstr.h"
#include "platform/oleaut/exact_number.h"
#include "platform/oleaut/locale.h"
#include "platform/oleaut/variant.h"

namespace kelo::oleaut {

namespace {

using detail::ExactNumber;

// Maps a small letter to its capital, one UTF-16 unit at a time, for Latin, Greek and Cyrillic
// ranges; other units come back unchanged. CompareTexts also uses a changed result as the sign of
// a small letter.
char16_t FoldCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  // 0xF7 is the division sign, which sits among the small letters but has no capital.
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<char16_t>(c - 0x20);
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
      c != 0x17F) {
    // Capitals in this block are mostly even with the small letter after them (U+0101 folds to
    // U+0100). In these two stretches capitals are odd, so U+013A folds to U+0139.
    bool even_lower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (even_lower ? (c % 2 == 0) : (c % 2 == 1)) return static_cast<char16_t>(c - 1);
    return c;
  }
  // Final sigma, 0x3C2, is left alone because 0x3A2 is not a letter.
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
  return c;
}

// These are all success codes and VARCMP_LT equals S_OK, so a caller must compare with the VARCMP
// values and not just test for success.
HRESULT Order(int c) { return c < 0 ? VARCMP_LT : c > 0 ? VARCMP_GT : VARCMP_EQ; }

HRESULT CompareTexts(std::u16string_view a, std::u16string_view b, ULONG flags) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char16_t x = FoldCase(a[i]), y = FoldCase(b[i]);
    // The first folded difference decides, whatever the case of earlier letters: "aC" is greater
    // than "Ab".
    if (x != y) return Order(x < y ? -1 : 1);
  }
  // With a common beginning the shorter text comes first.
  if (a.size() != b.size()) return Order(a.size() < b.size() ? -1 : 1);
  if (flags & NORM_IGNORECASE) return VARCMP_EQ;
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) {
      // The folded texts are equal here, so the first unequal pair differs in case alone: "a"
      // against "A" gives VARCMP_LT.
      bool a_lower = FoldCase(a[i]) != a[i];
      return Order(a_lower ? -1 : 1);
    }
  }
  return VARCMP_EQ;
}

std::u16string_view TextOf(const VARIANT& v) {
  return v.bstrVal ? std::u16string_view(v.bstrVal, SysStringLen(v.bstrVal)) : std::u16string_view();
}

bool IsFloating(VARTYPE vt) { return vt == VT_R4 || vt == VT_R8 || vt == VT_DATE; }

bool IsNumeric(VARTYPE vt) {
  switch (vt) {
    case VT_EMPTY: case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_I4: case VT_UI4:
    case VT_INT: case VT_UINT: case VT_I8: case VT_UI8: case VT_R4: case VT_R8: case VT_DATE:
    case VT_CY: case VT_DECIMAL: case VT_BOOL:
      return true;
    default:
      return false;
  }
}

double FloatingValue(const VARIANT& v) {
  return v.vt == VT_R4 ? v.fltVal : v.vt == VT_R8 ? v.dblVal : v.date;
}

// Exact value of a non-floating number.
HRESULT ExactOf(const VARIANT& v, ExactNumber* out) {
  switch (v.vt) {
    case VT_EMPTY: *out = ExactNumber{}; return S_OK;
    case VT_I1: *out = detail::FromInteger(v.cVal); return S_OK;
    case VT_UI1: *out = detail::FromInteger(v.bVal); return S_OK;
    case VT_I2: *out = detail::FromInteger(v.iVal); return S_OK;
    case VT_UI2: *out = detail::FromInteger(v.uiVal); return S_OK;
    case VT_I4: case VT_INT: *out = detail::FromInteger(v.lVal); return S_OK;
    case VT_UI4: case VT_UINT: *out = detail::FromInteger(v.ulVal); return S_OK;
    case VT_I8: *out = detail::FromInteger(v.llVal); return S_OK;
    case VT_UI8: *out = detail::FromInteger(v.ullVal); return S_OK;
    // Any nonzero boolVal counts as -1, so odd truth values compare equal to VARIANT_TRUE.
    case VT_BOOL: *out = detail::FromInteger(v.boolVal ? -1 : 0); return S_OK;
    case VT_CY: *out = detail::FromCurrency(v.cyVal.int64); return S_OK;
    case VT_DECIMAL: return detail::FromDecimal(v.decVal, out);
    case VT_R4: *out = detail::FromDouble(v.fltVal, 7); return S_OK;
    default: *out = detail::FromDouble(FloatingValue(v), 15); return S_OK;
  }
}

long double LongDoubleOf(const VARIANT& v) {
  switch (v.vt) {
    case VT_I8: return static_cast<long double>(v.llVal);
    case VT_UI8: return static_cast<long double>(v.ullVal);
    case VT_CY: return static_cast<long double>(v.cyVal.int64) / 10000.0L;
    case VT_R4: case VT_R8: case VT_DATE: return FloatingValue(v);
    default: {
      ExactNumber n;
      // CompareNumbers keeps VT_DECIMAL away from here. The types left are integers of up to 32
      // bits, VT_BOOL and VT_EMPTY, which a double holds exactly.
      ExactOf(v, &n);
      double d = 0;
      detail::ToDouble(n, &d);
      return d;
    }
  }
}

HRESULT CompareNumbers(const VARIANT& a, const VARIANT& b) {
  bool floating = IsFloating(a.vt) || IsFloating(b.vt);
  if (floating && a.vt != VT_DECIMAL && b.vt != VT_DECIMAL) {
    long double x = LongDoubleOf(a), y = LongDoubleOf(b);
    // NaN has no order; infinities do and are compared normally.
    if (std::isnan(x) || std::isnan(y)) return DISP_E_TYPEMISMATCH;
    return Order(x < y ? -1 : x > y ? 1 : 0);
  }
  // A floating side at this point faces a VT_DECIMAL, so just one side needs the test. Infinity
  // and NaN have no exact form.
  if (floating && (!std::isfinite(IsFloating(a.vt) ? FloatingValue(a) : FloatingValue(b))))
    return DISP_E_TYPEMISMATCH;
  ExactNumber x, y;
  if (HRESULT hr = ExactOf(a, &x); FAILED(hr)) return hr;
  if (HRESULT hr = ExactOf(b, &y); FAILED(hr)) return hr;
  return Order(detail::Compare(x, y));
}

HRESULT ComparePlain(const VARIANT& a, const VARIANT& b, ULONG flags) {
  if (a.vt == VT_NULL || b.vt == VT_NULL) return VARCMP_NULL;
  if (a.vt == VT_BSTR || b.vt == VT_BSTR) {
    if ((a.vt == VT_BSTR || a.vt == VT_EMPTY) && (b.vt == VT_BSTR || b.vt == VT_EMPTY))
      return CompareTexts(a.vt == VT_BSTR ? TextOf(a) : u"", b.vt == VT_BSTR ? TextOf(b) : u"",
                          flags);
    const VARIANT& other = a.vt == VT_BSTR ? b : a;
    if (!IsNumeric(other.vt)) return DISP_E_TYPEMISMATCH;
    // The text is not parsed, so the number 5 is less than the text "3".
    return a.vt == VT_BSTR ? VARCMP_GT : VARCMP_LT;
  }
  if (a.vt == VT_ERROR && b.vt == VT_ERROR)
    return Order(a.scode < b.scode ? -1 : a.scode > b.scode ? 1 : 0);
  if (!IsNumeric(a.vt) || !IsNumeric(b.vt)) return DISP_E_TYPEMISMATCH;
  return CompareNumbers(a, b);
}

}  // namespace

}  // namespace kelo::oleaut

HRESULT VarCmp(VARIANT* pvarLeft, VARIANT* pvarRight, LCID lcid, ULONG dwFlags) {
  using namespace kelo::oleaut;
  if (!pvarLeft || !pvarRight) return E_INVALIDARG;
  try {
    if (!IsVariantType(pvarLeft->vt) || !IsVariantType(pvarRight->vt)) return DISP_E_BADVARTYPE;
    // The locale must exist, but the comparison itself does not use it.
    if (!FindLocale(lcid)) return E_INVALIDARG;
    VARIANT a, b;
    // Both are initialised before the first copy so that both can be cleared even if that copy
    // fails.
    VariantInit(&a);
    VariantInit(&b);
    HRESULT hr = VariantCopyInd(&a, pvarLeft);
    if (SUCCEEDED(hr)) hr = VariantCopyInd(&b, pvarRight);
    if (SUCCEEDED(hr)) hr = ComparePlain(a, b, dwFlags);
    VariantClear(&a);
    VariantClear(&b);
    return hr;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

// Building and reading VARIANTs in the conversion tests.
#pragma once

#include <string>

#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"

namespace kelo::oleaut::testing {

// A VARIANT that owns its value.
struct Value {
  VARIANT v;
  // The destructor reads vt through VariantClear, so vt must hold a valid type from the start.
  Value() { VariantInit(&v); }
  // VariantCopy clears its target before storing into it, so v has to be initialised first. The
  // copy is deep, so two Values do not free the same text.
  Value(const Value& o) {
    VariantInit(&v);
    VariantCopy(&v, &o.v);
  }
  // A memberwise assignment would leave two owners of one BSTR.
  Value& operator=(const Value&) = delete;
  ~Value() { VariantClear(&v); }
};

template <class Setter>
Value Make(VARTYPE vt, Setter set) {
  Value value;
  set(value.v);
  // The tag goes in last: a DECIMAL overlaps vt in the VARIANT layout, and until this point the
  // destructor would see VT_EMPTY and free nothing.
  value.v.vt = vt;
  return value;
}

inline Value Empty() { return Value(); }
inline Value Null() { return Make(VT_NULL, [](VARIANT&) {}); }
inline Value I1(CHAR x) { return Make(VT_I1, [=](VARIANT& v) { v.cVal = x; }); }
inline Value UI1(BYTE x) { return Make(VT_UI1, [=](VARIANT& v) { v.bVal = x; }); }
inline Value I2(SHORT x) { return Make(VT_I2, [=](VARIANT& v) { v.iVal = x; }); }
inline Value UI2(USHORT x) { return Make(VT_UI2, [=](VARIANT& v) { v.uiVal = x; }); }
inline Value I4(LONG x) { return Make(VT_I4, [=](VARIANT& v) { v.lVal = x; }); }
inline Value UI4(ULONG x) { return Make(VT_UI4, [=](VARIANT& v) { v.ulVal = x; }); }
inline Value Int(INT x) { return Make(VT_INT, [=](VARIANT& v) { v.intVal = x; }); }
inline Value UInt(UINT x) { return Make(VT_UINT, [=](VARIANT& v) { v.uintVal = x; }); }
inline Value I8(LONGLONG x) { return Make(VT_I8, [=](VARIANT& v) { v.llVal = x; }); }
inline Value UI8(ULONGLONG x) { return Make(VT_UI8, [=](VARIANT& v) { v.ullVal = x; }); }
inline Value R4(FLOAT x) { return Make(VT_R4, [=](VARIANT& v) { v.fltVal = x; }); }
inline Value R8(DOUBLE x) { return Make(VT_R8, [=](VARIANT& v) { v.dblVal = x; }); }
inline Value Date(DATE x) { return Make(VT_DATE, [=](VARIANT& v) { v.date = x; }); }
// Takes ten-thousandths: Cy(12345) is 1.2345.
inline Value Cy(LONGLONG scaled) { return Make(VT_CY, [=](VARIANT& v) { v.cyVal.int64 = scaled; }); }
inline Value Bool(bool x) {
  return Make(VT_BOOL, [=](VARIANT& v) { v.boolVal = x ? VARIANT_TRUE : VARIANT_FALSE; });
}
inline Value Error(SCODE x) { return Make(VT_ERROR, [=](VARIANT& v) { v.scode = x; }); }
// The length is passed on, so zero characters inside the text survive. The BSTR belongs to the
// Value and is freed by its destructor.
inline Value Str(std::u16string_view text) {
  return Make(VT_BSTR, [=](VARIANT& v) {
    v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  });
}
// The value is (high * 2^64 + low) / 10^scale: Dec(12345, 2, true) is -123.45.
inline Value Dec(ULONGLONG low, BYTE scale, bool negative = false, ULONG high = 0) {
  return Make(VT_DECIMAL, [=](VARIANT& v) {
    v.decVal.Lo64 = low;
    v.decVal.Hi32 = high;
    v.decVal.scale = scale;
    v.decVal.sign = negative ? DECIMAL_NEG : 0;
  });
}

// A readable form of a value for comparisons in test output.
inline std::string Describe(const VARIANT& v) {
  // The type number leads, so equal numbers of different types read differently: I2(5) gives "vt=2
  // 5" and I4(5) gives "vt=3 5".
  std::string s = "vt=" + std::to_string(v.vt) + " ";
  switch (v.vt) {
    case VT_I1: return s + std::to_string(v.cVal);
    case VT_UI1: return s + std::to_string(v.bVal);
    case VT_I2: return s + std::to_string(v.iVal);
    case VT_UI2: return s + std::to_string(v.uiVal);
    case VT_I4: case VT_INT: return s + std::to_string(v.lVal);
    case VT_UI4: case VT_UINT: return s + std::to_string(v.ulVal);
    case VT_I8: return s + std::to_string(v.llVal);
    case VT_UI8: return s + std::to_string(v.ullVal);
    case VT_R4: return s + std::to_string(v.fltVal);
    case VT_R8: case VT_DATE: {
      char buf[40];
      // Seventeen significant digits tell any two different finite doubles apart.
      std::snprintf(buf, sizeof buf, "%.17g", v.vt == VT_R8 ? v.dblVal : v.date);
      return s + buf;
    }
    case VT_CY: return s + std::to_string(v.cyVal.int64);
    case VT_BOOL: return s + std::to_string(v.boolVal);
    case VT_ERROR: return s + std::to_string(v.scode);
    case VT_DECIMAL:
      // Prints the 96-bit number in its two halves and keeps the scale, so 1.0 and 1.00 stay
      // distinct: Dec(10, 1) ends in 0:10e-1 and Dec(100, 2) in 0:100e-2.
      return s + (v.decVal.sign ? "-" : "") + std::to_string(v.decVal.Hi32) + ":" +
             std::to_string(v.decVal.Lo64) + "e-" + std::to_string(v.decVal.scale);
    case VT_BSTR: {
      std::string t;
      for (UINT i = 0; i < SysStringLen(v.bstrVal); ++i) {
        char16_t c = v.bstrVal[i];
        if (c < 0x80) {
          t.push_back(static_cast<char>(c));
        } else {
          t += "\\u" + std::to_string(c);
        }
      }
      return s + "\"" + t + "\"";
    }
    // VT_EMPTY, VT_NULL and types without a case show their number alone.
    default: return s;
  }
}

}  // namespace kelo::oleaut::testing

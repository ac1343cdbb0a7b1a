// Typed VARIANTs for the tests of the text tables.
#pragma once

#include <cstdint>

#include "platform/atl/ccomvariant.h"

namespace kelo::parsers::text_table::testing {

// The payload is not set, so the caller fills the union member that matches the type.
inline CComVariant Typed(VARTYPE vt) {
  CComVariant v;
  v.vt = vt;
  return v;
}

inline CComVariant UI4(std::uint32_t value) {
  CComVariant v = Typed(VT_UI4);
  v.ulVal = value;
  return v;
}

inline CComVariant I4(std::int32_t value) {
  CComVariant v = Typed(VT_I4);
  v.lVal = value;
  return v;
}

// Gives VT_DATE; a CComVariant made straight from a DATE holds VT_R8, as DATE is a double.
inline CComVariant DateOf(DATE value) {
  CComVariant v = Typed(VT_DATE);
  v.date = value;
  return v;
}

}  // namespace kelo::parsers::text_table::testing

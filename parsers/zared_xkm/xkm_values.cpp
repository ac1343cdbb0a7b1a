/*
 * Turns loosely typed VARIANT values into numbers, flags and text. The converters share one helper
 * that rejects missing values and leaves the coercion to OLE Automation, and each supplies its own
 * fallback when that fails.
 */
#include "parsers/zared_xkm/xkm_values.h"

#include <cstdio>

#include "platform/corelib/storage_client/wrapper_support.h"
#include "platform/oleaut/variant.h"

namespace kelo::parsers::zared_xkm {
namespace {

// A fixed locale keeps the decimal separator the same whatever the user's regional settings are.
constexpr LCID kEnglish = 1033;

// The missing check has to come first: VariantChangeTypeEx would turn VT_EMPTY into 0 or an empty
// string and report success.
bool Converted(const VARIANT& value, VARTYPE type, CComVariant& out) {
  if (IsMissing(value)) return false;
  return SUCCEEDED(VariantChangeTypeEx(&out, &value, kEnglish, 0, type));
}

}  // namespace

bool IsMissing(const VARIANT& value) { return value.vt == VT_EMPTY || value.vt == VT_NULL; }

long AsNumber(const VARIANT& value) {
  CComVariant number;
  return Converted(value, VT_I4, number) ? number.lVal : 0;
}

bool AsFlag(const VARIANT& value) {
  CComVariant flag;
  return Converted(value, VT_BOOL, flag) && flag.boolVal == VARIANT_TRUE;
}

std::string AsText(const VARIANT& value) {
  CComVariant text;
  if (value.vt == VT_BSTR) return kelo::corelib::AnsiOf(value.bstrVal).GetString();
  if (!Converted(value, VT_BSTR, text)) return {};
  return kelo::corelib::AnsiOf(text.bstrVal).GetString();
}

std::string ScaledText(const VARIANT& value, double factor) {
  CComVariant number;
  if (!Converted(value, VT_R4, number)) return {};
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(number.fltVal) * factor);
  return text;
}

CComVariant ValueOf(const CValuesMap* map, const std::string& key) {
  return map != nullptr ? map->Lookup(key.c_str()) : CComVariant();
}

}  // namespace kelo::parsers::zared_xkm

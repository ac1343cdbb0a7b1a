/*
 * Keeps variants by id and key in maps made on demand. SetValue goes through its refusals before
 * it touches maps_, so a refused value leaves no empty map behind that HasMap would report. The
 * reading methods use find and never add an id, which lets them be const.
 */
#include "parsers/value_maps/values_maps.h"

#include "parsers/value_maps/values_map_dumper.h"
#include "platform/oleaut/bstr.h"

namespace kelo::parsers {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }

// VT_EMPTY, VT_NULL, or a text that is null, empty or only white space.
bool IsEmptyValue(const VARIANT& value) {
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return true;
  // Other types count as values, a numeric 0 and a false included.
  if (value.vt != VT_BSTR) return false;
  const UINT length = value.bstrVal == nullptr ? 0 : SysStringLen(value.bstrVal);
  for (UINT i = 0; i < length; ++i) {
    if (!IsBlank(value.bstrVal[i])) return false;
  }
  return true;
}

}  // namespace

bool CValuesMaps::IsSkipped(const VARIANT& value, unsigned flags) {
  if ((flags & kValuesSkipEmpty) != 0 && IsEmptyValue(value)) return true;
  return (flags & kValuesSkipFalse) != 0 && value.vt == VT_BOOL && value.boolVal == VARIANT_FALSE;
}

bool CValuesMaps::SetValue(LONG id, const char* key, const VARIANT& value, unsigned flags) {
  if (key == nullptr || !AcceptsMap(id) || IsSkipped(value, flags)) return false;
  // For a new id the brackets insert a null pointer, which the next line fills at once; Lookup
  // calls through the stored pointer and relies on that.
  CManagedObjectPtr<CValuesMap>& map = maps_[id];
  if (!map) map = MakeManaged<CValuesMap>();
  return map->SetValue(key, value);
}

CManagedObjectPtr<CValuesMap> CValuesMaps::GetMap(LONG id) const {
  auto it = maps_.find(id);
  return it == maps_.end() ? CManagedObjectPtr<CValuesMap>() : it->second;
}

CComVariant CValuesMaps::Lookup(LONG id, const char* key) const {
  auto it = maps_.find(id);
  return it == maps_.end() ? CComVariant() : it->second->Lookup(key);
}

void CValuesMaps::DumpMap(LONG id) const {
  auto it = maps_.find(id);
  if (it != maps_.end()) CValuesMapDumper::Dump(it->second.Get());
}

void CValuesMaps::DumpAll() const {
  for (const auto& [id, map] : maps_) CValuesMapDumper::Dump(map.Get());
}

}  // namespace kelo::parsers

// CValuesMaps: the named value maps of a token assembly, grouped by a
// signed 32-bit id. A map is made by the first value stored for its id and
// lives until Remove; the OPC UA assemblies read the existence of map 1 as
// the mark that a cycle is being recorded. Holds one reference on each map;
// GetMap hands the caller one of its own. Not thread-safe: the maps belong
// to the token assembly that owns them.
#pragma once

#include <map>

#include "platform/corelib/system/managed_object.h"
#include "parsers/value_maps/values_map.h"
#include "platform/atl/ccomvariant.h"
#include "platform/base/wintypes.h"

namespace kelo::parsers {

// Flags of CValuesMaps::SetValue.
inline constexpr unsigned kValuesKeepFirst = 1;  // passed on; the value is always stored
inline constexpr unsigned kValuesSkipEmpty = 2;  // VT_EMPTY, VT_NULL, a null, empty or blank text
inline constexpr unsigned kValuesSkipFalse = 4;  // VT_BOOL false (other types pass)

class CValuesMaps : public kelo::corelib::CManagedObject {
 public:
  // Whether values for the id are kept at all.
  virtual bool AcceptsMap(LONG /*id*/) const { return true; }

  // Stores a copy of value under key in map id, making the map when it is
  // missing, unless the id is not accepted or a flag skips the value; true
  // when the value was stored. A null key stores nothing.
  bool SetValue(LONG id, const char* key, const VARIANT& value, unsigned flags = 0);
  // The map of the id, or null.
  kelo::corelib::CManagedObjectPtr<CValuesMap> GetMap(LONG id) const;
  bool HasMap(LONG id) const { return maps_.count(id) != 0; }
  // VT_EMPTY when the map or the key is absent.
  CComVariant Lookup(LONG id, const char* key) const;
  // Drops the map of the id (and this object's reference on it).
  void Remove(LONG id) { maps_.erase(id); }
  // Through the default dumper: one map if it exists, or all in id order.
  void DumpMap(LONG id) const;
  void DumpAll() const;

  // Whether a flag of SetValue skips the value.
  static bool IsSkipped(const VARIANT& value, unsigned flags);

 private:
  std::map<LONG, kelo::corelib::CManagedObjectPtr<CValuesMap>> maps_;
};

}  // namespace kelo::parsers

/*
 * Hands the entries of a map one by one to a virtual DumpEntry, that of the shared default dumper
 * when the caller passes none.
 */
#include "parsers/value_maps/values_map_dumper.h"

#include "parsers/value_maps/values_map.h"

namespace kelo::parsers {

void CValuesMapDumper::Dump(const CValuesMap* map, CValuesMapDumper* dumper) {
  if (map == nullptr) return;
  CValuesMapDumper& target = dumper != nullptr ? *dumper : Default();
  for (const auto& [key, value] : map->Items()) target.DumpEntry(key, value);
}

CValuesMapDumper& CValuesMapDumper::Default() {
  static CValuesMapDumper dumper;
  return dumper;
}

}  // namespace kelo::parsers

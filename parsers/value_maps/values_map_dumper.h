// CValuesMapDumper: walks a CValuesMap for a trace, one DumpEntry per
// entry in key order. The base writes nothing: a subclass decides where the
// lines go. Dump without a dumper uses the process-wide default dumper,
// made on first use and kept until the module unloads.
#pragma once

#include <string>

#include "platform/oleaut/oleaut_types.h"

namespace kelo::parsers {

class CValuesMap;

class CValuesMapDumper {
 public:
  virtual ~CValuesMapDumper() = default;

  virtual void DumpEntry(const std::string& /*key*/, const VARIANT& /*value*/) {}

  // Nothing for a null map.
  static void Dump(const CValuesMap* map, CValuesMapDumper* dumper = nullptr);
  static CValuesMapDumper& Default();
};

}  // namespace kelo::parsers

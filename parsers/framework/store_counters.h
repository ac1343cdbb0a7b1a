// CStoreCounters: the counters of the device's own storage, one child per
// counter named by the counter, its value as the record format keeps it.
#pragma once

#include "platform/atl/ccomvariant.h"
#include "parsers/framework/store_section.h"

namespace kelo::parsers {

class CStoreCounters : public CStoreSection {
 public:
  // A text value is parsed by the counter's own type.
  bool SetValue(const char* name, const VARIANT& value) const;
  bool HasCounter(const char* name) const;
  // VT_EMPTY when missing.
  CComVariant GetValue(const char* name) const;
};

}  // namespace kelo::parsers

#include "parsers/framework/store_counters.h"

#include "record_format/counters.h"

namespace kelo::parsers {

using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace format = kelo::record_format;
namespace counters = kelo::record_format::counters;

bool CStoreCounters::SetValue(const char* name, const VARIANT& value) const {
  if (!IsValid() || name == nullptr || *name == '\0') return false;
  CKeloStorage counter = GetStorage(name);
  if (!counter.IsValid()) return false;
  CKeloProperty property = counter.GetProperty(counters::kValue.id);
  if (value.vt == VT_BSTR) return Checked(property.Parse(value.bstrVal != nullptr ? value.bstrVal : u"", false));
  return Checked(format::Store(property, counters::kValue, value, false, true));
}

bool CStoreCounters::HasCounter(const char* name) const {
  if (!IsValid() || name == nullptr || *name == '\0') return false;
  return GetStorage(name).IsValid();
}

CComVariant CStoreCounters::GetValue(const char* name) const {
  if (!HasCounter(name)) return {};
  return format::Read(GetStorage(name), counters::kValue);
}

}  // namespace kelo::parsers

#include "parsers/framework/store_counters.h"

#include "parsers/framework/record_layout.h"

using namespace kelo::parsers::layout;

bool CStoreCounters::SetValue(const char* name, const VARIANT& value) const {
  if (!IsValid() || name == nullptr || *name == '\0') return false;
  CKeloStorage counter = GetStorage(name);
  if (!counter.IsValid()) return false;
  CKeloProperty property = counter.GetProperty(kCounterValue);
  if (value.vt == VT_BSTR) return property.Parse(value.bstrVal != nullptr ? value.bstrVal : u"", false);
  return property.SetValue(value, false, true);
}

bool CStoreCounters::HasCounter(const char* name) const {
  if (!IsValid() || name == nullptr || *name == '\0') return false;
  return GetStorage(name).IsValid();
}

CComVariant CStoreCounters::GetValue(const char* name) const {
  if (!HasCounter(name)) return {};
  CKeloProperty property = GetStorage(name).GetProperty(kCounterValue, sofNoCreate);
  return property.IsValid() && property.HasValue() ? property.GetValue() : CComVariant();
}

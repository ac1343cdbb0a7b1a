#include "parsers/hawo_generic/batch_settings.h"

#include <cmath>

#include "platform/corelib/storage_client/kelo_property.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/store_device.h"
#include "parsers/framework/store_device_information.h"
#include "parsers/hawo_generic/hawo_values.h"
#include "platform/oleaut/bstr.h"

namespace kelo::parsers::hawo {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

constexpr double kMillisecondsPerDay = 24.0 * 60 * 60 * 1000;

CComVariant ValueOf(const CKeloStorage& section, ULONG id) {
  if (!section.IsValid()) return {};
  CKeloProperty property = section.GetProperty(id, sofNoCreate);
  return property.IsValid() && property.HasValue() ? property.GetValue() : CComVariant();
}

bool IsEmpty(const VARIANT& value) {
  return value.vt == VT_EMPTY || value.vt == VT_NULL || (value.vt == VT_BSTR && SysStringLen(value.bstrVal) == 0);
}

// A count of operations: a number that is not negative; anything else is
// no limit.
ULONG CountOf(const VARIANT& value) {
  if (IsEmpty(value)) return 0;
  CComVariant count;
  if (FAILED(count.ChangeType(VT_R8, &value)) || !std::isfinite(count.dblVal) || count.dblVal < 1) return 0;
  return count.dblVal > 0xFFFFFFFF ? 0xFFFFFFFF : static_cast<ULONG>(count.dblVal);
}

// A time span, stored as days; none for what is not a positive span of
// at least a second.
ULONGLONG SpanOf(const VARIANT& value) {
  if (IsEmpty(value)) return 0;
  CComVariant days;
  if (FAILED(days.ChangeType(VT_R8, &value)) || !std::isfinite(days.dblVal) || days.dblVal <= 0) return 0;
  const double ms = std::round(days.dblVal * kMillisecondsPerDay / 1000) * 1000;
  return ms >= 1000 && ms < 1e15 ? static_cast<ULONGLONG>(ms) : 0;
}

void ReadLimit(const CKeloStorage& limits, const char* limit_class, CComVariant& minimum, CComVariant& maximum) {
  if (!limits.IsValid()) return;
  CKeloStorage limit = limits.GetStorage(limit_class);
  minimum = ValueOf(limit, kLimitMinimum);
  maximum = ValueOf(limit, kLimitMaximum);
}

}  // namespace

BatchSettings ReadBatchSettings(const CComParser* parser) {
  BatchSettings settings;
  CStoreDevice* device = parser != nullptr ? parser->GetStoreDevice() : nullptr;
  if (device == nullptr || !device->IsValid()) return settings;
  CKeloStorage miscellaneous = device->GetStorage(kClassMiscellaneous);
  settings.operations_per_record = CountOf(ValueOf(miscellaneous, kSealsPerRecord));
  const CComVariant closing = ValueOf(miscellaneous, kClosingTime);
  if (closing.vt == VT_DATE) {
    settings.closing_time = COleDateTime(closing.date);
    settings.has_closing_time = settings.closing_time.GetStatus() == COleDateTime::valid;
  }
  settings.idle_ms = SpanOf(ValueOf(miscellaneous, kIdleTime));
  CKeloStorage limits = device->GetStorage(kClassLimits);
  ReadLimit(limits, kClassLimitTemperature, settings.temperature_minimum, settings.temperature_maximum);
  ReadLimit(limits, kClassLimitPressure, settings.pressure_minimum, settings.pressure_maximum);
  return settings;
}

LONG ReadLoadNumberPlace(const CComParser* parser) {
  CStoreDevice* device = parser != nullptr ? parser->GetStoreDevice() : nullptr;
  if (device == nullptr || !device->IsValid()) return -1;
  CStoreDeviceInformation* information = device->GetDeviceInformation();
  if (information == nullptr || !information->IsValid()) return -1;
  CKeloProperty place = information->GetProperty(kInfoLoadNumberPlace, sofNoCreate);
  return place.IsValid() && place.HasValue() ? place.GetValueLong() : -1;
}

}  // namespace kelo::parsers::hawo

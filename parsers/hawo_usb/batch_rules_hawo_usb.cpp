#include "parsers/hawo_usb/batch_rules_hawo_usb.h"

#include <cmath>

#include "corelib/storage_client/kelo_property.h"
#include "corelib/storage_client/kelo_storage.h"
#include "parsers/framework/store_device.h"
#include "parsers/hawo_usb/token_hawo_usb.h"
#include "parsers/sealing/sealing_keys.h"

namespace kelo::parsers::hawo_usb {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::MakeManaged;

namespace {

const text_table::CRecordLimitsKey kTemperatureKey("temperature");
const text_table::CRecordLimitsKey kForceKey("force");
constexpr double kSecondsPerDay = 86400.0;
constexpr double kNewtonsPerPoundForce = 4.4482216152605;

// The stored value; empty when the property is missing or holds none.
CComVariant ValueOf(const CKeloStorage& storage, ULONG id) {
  if (!storage.IsValid()) return {};
  CKeloProperty property = storage.GetProperty(id, sofNoCreate);
  if (!property.IsValid() || !property.HasValue()) return {};
  return property.GetValue();
}

bool IsSameDay(const COleDateTime& a, const COleDateTime& b) {
  return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

void SetLimit(text_table::CRecordLimits& limits, const text_table::CRecordLimitsKey& key, const CKeloStorage& limit) {
  const CComVariant minimum = ValueOf(limit, kPropertyMinimum);
  const CComVariant maximum = ValueOf(limit, kPropertyMaximum);
  if (minimum.vt == VT_EMPTY && maximum.vt == VT_EMPTY) return;
  limits.SetRange(key, minimum, maximum, sealing::kFailureMarksSeal);
}

// The sample in tenths as a metric value; empty without a sample.
CComVariant Metric(std::optional<LONG> tenths, bool imperial, double (*convert)(double)) {
  if (!tenths) return {};
  const double value = *tenths / 10.0;
  return CComVariant(imperial ? convert(value) : value);
}

double CelsiusOfFahrenheit(double fahrenheit) { return (fahrenheit - 32.0) * 5.0 / 9.0; }
double NewtonsOfPoundForce(double pounds) { return pounds * kNewtonsPerPoundForce; }

}  // namespace

CBatchRulesHawoUsb::CBatchRulesHawoUsb() : limits_(MakeManaged<text_table::CRecordLimits>()) {}

void CBatchRulesHawoUsb::Read(CStoreDevice* device) {
  seals_per_record_ = 0;
  closing_time_.reset();
  idle_seconds_ = 0;
  limits_ = MakeManaged<text_table::CRecordLimits>();
  if (device == nullptr || !device->IsValid()) return;

  const CKeloStorage settings = device->GetStorage(kClassMiscellaneous);
  CComVariant count = ValueOf(settings, kPropertySealsPerRecord);
  if (count.vt != VT_EMPTY && SUCCEEDED(count.ChangeType(VT_UI4))) seals_per_record_ = count.ulVal;
  const CComVariant closing = ValueOf(settings, kPropertyClosingTime);
  if (closing.vt == VT_DATE) closing_time_ = COleDateTime(closing.date);
  CComVariant idle = ValueOf(settings, kPropertyIdleTime);
  if (idle.vt != VT_EMPTY && SUCCEEDED(idle.ChangeType(VT_R8)) && std::isfinite(idle.dblVal) && idle.dblVal > 0 &&
      idle.dblVal < 3650.0) {
    idle_seconds_ = std::llround(idle.dblVal * kSecondsPerDay);
  }

  const CKeloStorage limits = device->GetStorage(kClassLimits);
  if (!limits.IsValid()) return;
  SetLimit(*limits_, kTemperatureKey, limits.GetStorage(kClassLimitTemperature));
  SetLimit(*limits_, kForceKey, limits.GetStorage(kClassLimitPressure));
}

bool CBatchRulesHawoUsb::IsClosingDue(const COleDateTime& opened, const COleDateTime& now) const {
  if (!IsSameDay(opened, now)) return opened < now;
  if (!closing_time_) return false;
  const COleDateTime closing(now.GetYear(), now.GetMonth(), now.GetDay(), closing_time_->GetHour(),
                             closing_time_->GetMinute(), closing_time_->GetSecond());
  return opened < closing && !(now < closing);
}

bool CBatchRulesHawoUsb::IsIdleDue(const COleDateTime& last_seal, const COleDateTime& now) const {
  if (idle_seconds_ == 0) return false;
  const double idle = (static_cast<DATE>(now) - static_cast<DATE>(last_seal)) * kSecondsPerDay;
  // Date-times are whole milliseconds apart; the margin keeps rounding from
  // moving the close by one check.
  return idle + 0.0005 >= static_cast<double>(idle_seconds_);
}

bool CBatchRulesHawoUsb::KeepsLimits(const CTokenHawoUsbSeal& seal) const {
  const bool imperial = seal.IsImperial();
  ULONG result = 0;
  const CComVariant temperature = Metric(seal.Sample(kTemperatureSensor), imperial, CelsiusOfFahrenheit);
  const CComVariant force = Metric(seal.Sample(kForceSensor), imperial, NewtonsOfPoundForce);
  ULONG key_result = 0;
  if (limits_->Check(kTemperatureKey, temperature, &key_result)) result |= key_result;
  key_result = 0;
  if (limits_->Check(kForceKey, force, &key_result)) result |= key_result;
  return (result & text_table::kLimitViolated) == 0;
}

}  // namespace kelo::parsers::hawo_usb

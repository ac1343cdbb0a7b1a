/*
 * Turns a pressure channel into a temperature channel. SetRecord must come before Open, which
 * follows the evaluation's key to a sensor, creates the channel of the class that sensor names and
 * keeps it in source_. Count, end time and samples are then asked of that source on each call; no
 * sample is kept here. GetValue converts the pressure to whole millibars and applies the formula
 * chosen in the evaluation, and GetValueText formats what GetValue returns.
 */
#include "channels/saturated_steam/com_channel_saturated_steam.h"

#include <cmath>
#include <limits>

#include "platform/atl/coledatetime.h"
#include "record_format/sensors.h"
#include "channels/saturated_steam/dampf_temp.h"
#include "platform/com/guard.h"
#include "platform/com/module_resources.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/oleaut/bstr.h"
#include "platform/text/code_page.h"
#include "store/channel_class.h"

namespace kelo::channels {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace format = kelo::record_format;

namespace {

constexpr ULONG kPropertyFormula = 4096;
constexpr ULONG kPropertySensorKey = 4097;
constexpr ULONG kPropertyUnit = 10;
constexpr UINT kDateTimeFormat = 1000;
constexpr UINT kValueFormat = 1001;
// One millitorr in millibars.
constexpr double kMillibarsPerMillitorr = 101325.0 / 760.0 / 100.0 / 1000.0;

std::string Text(UINT id) { return kelo::text::FromUtf16(kelo::com::LoadString(id)); }

// The length is passed along, so the text needs no terminator. The BSTR is handed out through an
// out parameter and belongs to the caller, who frees it with SysFreeString.
BSTR NewBstr(const CString& text) {
  std::u16string wide = kelo::text::ToUtf16(text.GetString());
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

}  // namespace

// Leaves record_ alone, so that Open can be called again with another path in the same record.
// With source_ empty, the reading methods return E_FAIL.
void CComChannelSaturatedSteam::Reset() {
  evaluation_ = CKeloStorage();
  source_ = nullptr;
  formula_ = kEn13060;
}

HRESULT CComChannelSaturatedSteam::put_Options(LONG options) {
  options_ = options;
  return S_OK;
}

HRESULT CComChannelSaturatedSteam::get_Options(LONG* options) {
  if (options == nullptr) return E_INVALIDARG;
  *options = options_;
  return S_OK;
}

HRESULT CComChannelSaturatedSteam::SetRecord(IDispatch* recordStorage) {
  return kelo::com::Guard([&]() -> HRESULT {
    Reset();
    if (recordStorage == nullptr) return E_FAIL;
    record_ = CKeloStorage(recordStorage);
    return S_OK;
  });
}

HRESULT CComChannelSaturatedSteam::Open(BSTR path) {
  return kelo::com::Guard([&]() -> HRESULT {
    Reset();
    if (path == nullptr) return E_INVALIDARG;
    // Paths are resolved inside the record, so without one the answer is kPending and not a
    // failure of the path.
    if (!record_.IsValid()) return kPending;
    CKeloStorage evaluation = record_.GetStorage(path);
    if (!evaluation.IsValid()) return E_FAIL;
    // Kept before the sensor is looked up: GetUnit needs only the evaluation and can answer even
    // if a later step fails.
    evaluation_ = evaluation;
    CKeloProperty formula = evaluation.GetProperty(kPropertyFormula, sofNoCreate);
    // An evaluation without a stored formula counts as EN 13060. Other numbers are accepted here
    // and refused only by GetValue.
    formula_ = formula.IsValid() && formula.HasValue() ? formula.GetValueULong() : kEn13060;
    CKeloProperty keyProperty = evaluation.GetProperty(kPropertySensorKey, sofNoCreate);
    CString key = keyProperty.IsValid() ? keyProperty.Build() : CString();
    if (key.IsEmpty()) return E_FAIL;
    // The evaluation lies two levels below the device (device, evaluations, evaluation), hence the
    // two steps up. The key is then the name of a storage in the device's sensors section.
    CKeloStorage device = evaluation.GetParent().GetParent();
    LPCSTR sensors_name = format::SectionName(format::sensors::kSection);
    CKeloStorage sensors = device.IsValid() ? device.GetStorage(sensors_name) : CKeloStorage();
    CKeloStorage sensor = sensors.IsValid() ? sensors.GetStorage(key.GetString()) : CKeloStorage();
    if (!sensor.IsValid()) return E_FAIL;
    CKeloProperty channelClass = sensor.GetProperty(format::sensor::kChannelClass.id, sofNoCreate);
    if (!channelClass.IsValid()) return E_FAIL;
    source_ = kelo::store::CreateChannelOfClass(channelClass.Build(), CLSCTX_ALL);
    if (!source_) return E_FAIL;
    // The record goes in before the path: a sensor channel answers kPending to an Open without a
    // record.
    source_->SetRecord(record_.GetDispatch());
    std::u16string sensorPath = kelo::text::ToUtf16(sensor.GetPath().GetString());
    BSTR pathText = SysAllocStringLen(sensorPath.data(), static_cast<UINT>(sensorPath.size()));
    HRESULT opened = source_->Open(pathText);
    SysFreeString(pathText);
    if (FAILED(opened)) return E_FAIL;
    CKeloProperty unit = sensor.GetProperty(format::sensor::kUnit.id, sofNoCreate);
    if (unit.IsValid() && unit.HasValue()) unit_ = unit.GetValueULong();
    return S_OK;
  });
}

HRESULT CComChannelSaturatedSteam::GetCount(ULONG* count) {
  if (count == nullptr) return E_INVALIDARG;
  if (!source_) return E_FAIL;
  return kelo::com::Guard([&] { return source_->GetCount(count); });
}

HRESULT CComChannelSaturatedSteam::GetEndTime(ULONG* seconds) {
  if (seconds == nullptr) return E_INVALIDARG;
  if (!source_) return E_FAIL;
  return kelo::com::Guard([&] { return source_->GetEndTime(seconds); });
}

// The unit is the evaluation's own, that of the temperature, and not the pressure unit kept in
// unit_.
HRESULT CComChannelSaturatedSteam::GetUnit(BSTR* unit) {
  if (unit == nullptr) return E_INVALIDARG;
  return kelo::com::Guard([&]() -> HRESULT {
    if (!evaluation_.IsValid()) return E_FAIL;
    CKeloProperty property = evaluation_.GetProperty(kPropertyUnit, sofNoCreate);
    if (!property.IsValid() || !property.HasValue()) return E_FAIL;
    *unit = NewBstr(property.Build());
    return S_OK;
  });
}

// For example 304 kPa become 3040, 2.5 bar become 2500 and 760000 mTorr become 1013.25. An unknown
// unit index is taken as millibars.
double CComChannelSaturatedSteam::ToMillibars(double pressure, ULONG unit) {
  switch (unit) {
    case kKilopascal: pressure *= 10.0; break;
    case kBar: pressure *= 1000.0; break;
    case kMillitorr: pressure *= kMillibarsPerMillitorr; break;
    default: break;  // hPa, mbar and none are millibars already
  }
  // The negated comparison also catches NaN, which fails every comparison. The upper bound is
  // 2^32, because GetValue casts the result to a 32-bit ULONG.
  if (!(pressure >= 0.0) || pressure >= 4294967296.0) return std::numeric_limits<double>::quiet_NaN();
  return pressure;
}

HRESULT CComChannelSaturatedSteam::GetValue(VARIANT index, double* value, double* time) {
  if (value == nullptr || time == nullptr) return E_INVALIDARG;
  if (!source_) return E_FAIL;
  return kelo::com::Guard([&]() -> HRESULT {
    double pressure = 0.0;
    // The source writes the time straight to the caller, so it is already set when the
    // missing-sample branch below returns.
    HRESULT hr = source_->GetValue(index, &pressure, time);
    if (FAILED(hr)) return hr;
    if (formula_ != kEn13060 && formula_ != kIapws) return E_FAIL;
    // A time without a pressure has no saturation temperature either.
    if (pressure == format::sensor::kMissingSample) {
      *value = format::sensor::kMissingSample;
      return S_OK;
    }
    double millibars = ToMillibars(pressure, unit_);
    // A pressure that is no pressure has no saturation temperature.
    if (std::isnan(millibars)) return E_FAIL;
    // The fraction is cut off, not rounded: 3040.9 mbar are evaluated as 3040.
    auto m = static_cast<ULONG>(millibars);
    *value = formula_ == kEn13060 ? CDampfTemp::SaturationTemperatureEn13060(m)
                                   : CDampfTemp::SaturationTemperatureIapws(m);
    return S_OK;
  });
}

// Both texts are made only after GetValue has succeeded, so on failure the caller's pointers stay
// as they were and there is nothing to free.
HRESULT CComChannelSaturatedSteam::GetValueText(VARIANT index, BSTR* valueText, BSTR* timeText) {
  if (valueText == nullptr || timeText == nullptr) return E_INVALIDARG;
  return kelo::com::Guard([&]() -> HRESULT {
    double value = 0.0;
    double time = 0.0;
    HRESULT hr = GetValue(index, &value, &time);
    if (FAILED(hr)) return hr;
    CString number;
    // A missing sample leaves the number empty, so the row shows its time beside a blank value.
    if (value != format::sensor::kMissingSample) number.Format(Text(kValueFormat).c_str(), value);
    *valueText = NewBstr(number);
    *timeText = NewBstr(COleDateTime(time).Format(Text(kDateTimeFormat).c_str()));
    return S_OK;
  });
}

}  // namespace kelo::channels

/*
 * Turns a cycle's temperature samples into a running lethality sum and writes it back into the
 * record's entry. Init moves the parameters the entry holds into the accumulator and binds the
 * source sensor; Process then weights the time since the previous sample at the new temperature
 * and calls WriteValue. SetValue replaces the sum and is written the same way. The sum and the
 * previous time live on between calls, so Init must come before the first sample.
 */
#include "parsers/zero_value/store_calculated_value_zero.h"

#include <cmath>
#include <utility>

#include "parsers/framework/token.h"
#include "record_format/calculated_values.h"
#include "record_format/sensors.h"

namespace kelo::parsers {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace format = kelo::record_format;
namespace zero = kelo::record_format::zero_value;
using kelo::maths::CZeroValue;

namespace {

constexpr const char* kEntryName = "CalculatedValue01";

// NaN stands for a parameter the entry lacks: the setter is skipped and the accumulator keeps its
// default. Passing NaN on would spoil every sum built from it.
void SetWhenPresent(const CKeloStorage& entry, format::RealField field, CZeroValue& value,
                    CZeroValue& (CZeroValue::*set)(double)) {
  double x = format::Read(entry, field);
  if (!std::isnan(x)) (value.*set)(x);
}

}  // namespace

CStoreCalculatedValueZero::CStoreCalculatedValueZero(const CKeloStorage& entry,
                                                     CManagedObjectPtr<CZeroValue> accumulator)
    : CStoreCalculatedValue(entry), accumulator_(std::move(accumulator)) {}

CStoreCalculatedValueZero::~CStoreCalculatedValueZero() = default;

bool CStoreCalculatedValueZero::Init() {
  if (!accumulator_ || !IsValid()) return true;
  ReadParameters();
  BindSourceSensor();
  return true;
}

void CStoreCalculatedValueZero::ReadParameters() {
  CZeroValue& value = *accumulator_;
  SetWhenPresent(*this, zero::kHeatResistance, value, &CZeroValue::SetHeatResistance);
  SetWhenPresent(*this, zero::kReferenceTemperature, value, &CZeroValue::SetReferenceTemperature);
  SetWhenPresent(*this, zero::kStartTemperature, value, &CZeroValue::SetStartTemperature);
  SetWhenPresent(*this, zero::kTolerance, value, &CZeroValue::SetTolerance);
  SetWhenPresent(*this, zero::kTemperatureSpread, value, &CZeroValue::SetTemperatureSpread);
}

// The entry sits in the calculated values of the record's device copy,
// beside its sensors.
void CStoreCalculatedValueZero::BindSourceSensor() {
  // A step that fails leaves source_sensor_ null, which Process takes as nothing to compute. The
  // id and the sensor are set together at the very end, so one is not left without the other.
  CString key = format::Read(*this, zero::kSourceSensor);
  if (key.IsEmpty()) return;
  CKeloStorage device = GetParent().GetParent();
  if (!device.IsValid()) return;
  CKeloStorage sensors = device.GetStorage(format::SectionName(format::sensors::kSection));
  if (!sensors.IsValid()) return;
  CKeloStorage sensor = sensors.GetStorage(key.GetString());
  if (!sensor.IsValid()) return;
  CString id = format::Read(sensor, format::sensor::kId);
  if (id.IsEmpty()) return;
  source_sensor_id_ = id.GetString();
  source_sensor_ = MakeManaged<CStoreSensor>(sensor);
}

bool CStoreCalculatedValueZero::Process(const CSensorsValueMap& values, ULONG time) {
  if (!accumulator_ || !source_sensor_) return false;
  // The first sample has no interval, and one that is not later adds none; the comparison also
  // keeps the unsigned subtraction from wrapping. Times 1000, 900, 1000 add one second, from the
  // last step.
  if (IsEnabled() && previous_time_ && time > *previous_time_) {
    // The real time since the previous sample, fractions included: whole
    // seconds alone would lose up to a second per sample.
    double seconds = static_cast<double>(time - *previous_time_) / 100.0;
    auto found = values.Items().find(source_sensor_id_);
    // Samples travel as ULONG, so the cast brings back a negative reading. A set without the
    // source sensor counts as raw 0.
    LONG raw = found != values.Items().end() ? static_cast<LONG>(found->second) : 0;
    accumulator_->Accumulate(source_sensor_->Scale(raw), seconds, 1);
    WriteValue();
  }
  // Moved on even while the value is switched off, so that switching it on again does not add the
  // whole pause.
  previous_time_ = time;
  return false;
}

bool CStoreCalculatedValueZero::SetValue(double value) {
  if (!accumulator_) return false;
  accumulator_->SetSum(value);
  return WriteValue();
}

bool CStoreCalculatedValueZero::WriteValue() {
  if (!accumulator_ || !IsValid()) return false;
  bool written = false;
  CKeloProperty text = GetProperty(zero::kValueText.id, sofNoCreate);
  if (text.IsValid()) {
    CString shown = accumulator_->Format();
    written = Checked(format::Store(text, zero::kValueText, shown.GetString(), true, true));
  }
  CKeloProperty number = GetProperty(zero::kValue.id, sofNoCreate);
  if (number.IsValid() && accumulator_->HasValue()) {
    written = Checked(format::Store(number, zero::kValue, accumulator_->GetValue(), true, true));
  }
  return written;
}

// These are set on construction, before Init reads the entry, so a parameter the record carries
// overwrites its default here.
CZeroValueA::CZeroValueA() {
  SetReferenceTemperature(80);
  SetTemperatureSpread(3);
  SetTolerance(0.5);
}

CStoreCalculatedValueZeroA::CStoreCalculatedValueZeroA(const CKeloStorage& entry)
    : CStoreCalculatedValueZero(entry, MakeManagedAs<CZeroValue, CZeroValueA>()) {}

CStoreCalculatedValueZeroF::CStoreCalculatedValueZeroF(const CKeloStorage& entry)
    : CStoreCalculatedValueZero(entry, MakeManagedAs<CZeroValue, kelo::maths::CZeroValueF>()) {}

bool RegisterZeroValueA(CStoreCalculatedValuesExt& values) {
  if (!values.IsValid()) return false;
  CKeloStorage entry = values.GetStorage(kEntryName);
  if (!entry.IsValid()) return false;
  return values.Add(MakeManaged<CStoreCalculatedValueZeroA>(entry).Get(), kZeroValueClassKey);
}

}  // namespace kelo::parsers

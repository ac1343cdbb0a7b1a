#include "parsers/framework/store_sensor.h"

#include <cstdlib>

#include "platform/sys/clock.h"

namespace kelo::parsers {

using kelo::storage::STORE_CHANGE_TYPE_UPDATE;
using kelo::corelib::CKeloStream;

namespace format = kelo::record_format;
namespace sensor = kelo::record_format::sensor;

namespace {

bool Refresh(DWORD& mark) {
  DWORD now = GetTickCount();
  if (!(mark + 1000u < now)) return false;
  mark = now;
  return true;
}

}  // namespace

bool CStoreSensor::AddSample(LONG raw) {
  if (!IsValid()) return false;
  if (!samples_.IsValid()) samples_ = OpenOwnStream(*this);
  bool notify = Refresh(tick_mark_);
  if ((options_ & kOptionRepeatMinusOne) != 0 && raw == -1) raw = last_raw_;
  if (!samples_.IsValid()) return false;
  bool written = Checked(sensor::AppendSample(samples_, raw));
  UpdateMinMax(raw);
  last_raw_ = raw;
  LoadScaling();
  CString text = sensor::FormatValue(sensor::Scale(raw, scaling_), scaling_);
  Checked(format::Store(GetProperty(sensor::kCurrentValue.id), sensor::kCurrentValue, text.GetString(), notify, true));
  return written;
}

bool CStoreSensor::AddSampleText(const char* text, int base) {
  if (text == nullptr) return false;
  return AddSample(static_cast<LONG>(std::strtol(text, nullptr, base)));
}

void CStoreSensor::UpdateMinMax(LONG value) {
  previous_maximum_ = maximum_;
  previous_minimum_ = minimum_;
  if (value == sensor::kNoValue) return;
  if (value > maximum_) maximum_ = value;
  bool counts = (options_ & kOptionZeroIsNoMinimum) == 0 || value != 0;
  if (counts && value < minimum_) minimum_ = value;
}

LONG CStoreSensor::GetMinimum(bool current) const {
  LONG minimum = current ? minimum_ : previous_minimum_;
  if ((options_ & kOptionZeroIsNoMinimum) != 0 && minimum == INT_MAX) return 0;
  return minimum;
}

LONG CStoreSensor::GetMaximum(bool current) const { return current ? maximum_ : previous_maximum_; }

void CStoreSensor::ResetMinMax(bool no_reseed) {
  minimum_ = previous_minimum_ = INT_MAX;
  maximum_ = previous_maximum_ = INT_MIN;
  if (!no_reseed) UpdateMinMax(last_raw_);
}

void CStoreSensor::LoadScaling() {
  if (loaded_ || !IsValid()) return;
  loaded_ = true;
  scaling_ = sensor::ReadScaling(*this);
}

double CStoreSensor::Scale(LONG raw) {
  LoadScaling();
  return sensor::Scale(raw, scaling_);
}

double CStoreSensor::GetScaledValue() { return Scale(last_raw_); }

LONG CStoreSensor::GetSampleCount() {
  if (!IsValid()) return -1;
  if (sample_size_ == 0) {
    sample_size_ = format::Read(*this, sensor::kSampleSize);
    if (sample_size_ == 0) sample_size_ = -1;
  }
  if (sample_size_ <= 0) return -1;
  CKeloStream stream = samples_.IsValid() ? samples_ : GetStream(GetName().GetString());
  if (!stream.IsValid()) return 0;
  return static_cast<LONG>(stream.GetSize() / static_cast<ULONG>(sample_size_));
}

bool CStoreSensor::NotifySamples() const {
  if (!samples_.IsValid()) return false;
  samples_.NotifyClients(STORE_CHANGE_TYPE_UPDATE);
  return true;
}

}  // namespace kelo::parsers

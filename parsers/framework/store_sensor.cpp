#include "parsers/framework/store_sensor.h"

#include <cstdio>
#include <cstdlib>

#include "corelib/text/string_helpers.h"
#include "parsers/framework/record_layout.h"
#include "platform/sys/clock.h"

using namespace kelo::parsers::layout;

namespace {

double ReadDouble(const CKeloStorage& storage, ULONG id) {
  CKeloProperty property = storage.GetProperty(id, sofNoCreate);
  return property.IsValid() && property.HasValue() ? property.GetValueDouble() : 0.0;
}

bool Refresh(DWORD& mark) {
  DWORD now = GetTickCount();
  if (!(mark + 1000u < now)) return false;
  mark = now;
  return true;
}

}  // namespace

bool CStoreSensor::AddSample(LONG raw) {
  if (!IsValid()) return false;
  if (!m_samples.IsValid()) m_samples = OpenOwnStream(*this);
  bool refresh = Refresh(m_tickMark);
  if ((m_options & kOptionRepeatMinusOne) != 0 && raw == -1) raw = m_lastRaw;
  if (!m_samples.IsValid()) return false;
  m_samples.SeekToEnd();
  bool written = m_samples.WriteLong(raw);
  UpdateMinMax(raw);
  m_lastRaw = raw;
  if (refresh) {
    LoadScaling();
    CString text;
    text.Format(m_format.GetString(), Scale(raw));
    GetProperty(sensor::kCurrentValue).SetValueString(text.GetString(), true, true);
  }
  return written;
}

bool CStoreSensor::AddSampleText(const char* text, int base) {
  if (text == nullptr) return false;
  return AddSample(static_cast<LONG>(std::strtol(text, nullptr, base)));
}

void CStoreSensor::UpdateMinMax(LONG value) {
  m_previousMaximum = m_maximum;
  if (value > m_maximum) m_maximum = value;
  m_previousMinimum = m_minimum;
  bool counts = (m_options & kOptionZeroIsNoMinimum) == 0 || value != 0;
  if (counts && value < m_minimum) m_minimum = value;
}

LONG CStoreSensor::GetMinimum(bool current) const {
  LONG minimum = current ? m_minimum : m_previousMinimum;
  if ((m_options & kOptionZeroIsNoMinimum) != 0 && minimum == INT_MAX) return 0;
  return minimum;
}

LONG CStoreSensor::GetMaximum(bool current) const { return current ? m_maximum : m_previousMaximum; }

void CStoreSensor::ResetMinMax(bool noReseed) {
  m_minimum = m_previousMinimum = INT_MAX;
  m_maximum = m_previousMaximum = INT_MIN;
  if (!noReseed) UpdateMinMax(m_lastRaw);
}

void CStoreSensor::LoadScaling() {
  if (m_loaded || !IsValid()) return;
  m_loaded = true;
  m_factor = ReadDouble(*this, sensor::kFactor);
  m_divisor = ReadDouble(*this, sensor::kDivisor);
  m_offset = ReadDouble(*this, sensor::kOffset);
  CKeloProperty decimals = GetProperty(sensor::kDecimals, sofNoCreate);
  m_decimals = decimals.IsValid() && decimals.HasValue() ? decimals.GetValueLong() : -1;
  if (m_decimals == -1) {
    m_format = CStringHelpers::GetDecimalFormatOf(m_factor);
  } else if (m_decimals >= 1 && m_decimals <= 9) {
    m_format.Format("%%.%ldf", static_cast<long>(m_decimals));
  } else {
    m_format = "%.0f";
  }
}

double CStoreSensor::Scale(LONG raw) {
  LoadScaling();
  double value = static_cast<double>(raw) * m_factor;
  if (m_divisor != 0.0) value /= m_divisor;
  return value + m_offset;
}

double CStoreSensor::GetScaledValue() { return Scale(m_lastRaw); }

LONG CStoreSensor::GetSampleCount() {
  if (!IsValid()) return -1;
  if (m_sampleSize == 0) {
    CKeloProperty size = GetProperty(sensor::kSampleSize, sofNoCreate);
    m_sampleSize = size.IsValid() && size.HasValue() ? size.GetValueLong() : -1;
    if (m_sampleSize == 0) m_sampleSize = -1;
  }
  if (m_sampleSize <= 0) return -1;
  CKeloStream stream = m_samples.IsValid() ? m_samples : GetStream(GetName().GetString());
  if (!stream.IsValid()) return 0;
  return static_cast<LONG>(stream.GetSize() / static_cast<ULONG>(m_sampleSize));
}

bool CStoreSensor::NotifySamples() const {
  if (!m_samples.IsValid()) return false;
  m_samples.NotifyClients(kNotifyChanged);
  return true;
}

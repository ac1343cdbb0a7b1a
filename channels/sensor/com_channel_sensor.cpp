#include "channels/sensor/com_channel_sensor.h"

#include <cmath>
#include <utility>

#include "platform/com/guard.h"
#include "platform/com/module_resources.h"
#include "corelib/storage_client/kelo_property.h"
#include "corelib/text/string_helpers.h"
#include "platform/oleaut/bstr.h"
#include "platform/text/code_page.h"
#include "record_format/device.h"
#include "record_format/process_data.h"
#include "record_format/sensors.h"

using namespace kelo::channels;
namespace format = kelo::record_format;
namespace sensor = kelo::record_format::sensor;

namespace {

constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;
constexpr UINT kDateTimeFormat = 1000;
constexpr UINT kSecondsFormat = 1002;

double ReadDouble(const CKeloStorage& storage, ULONG id, double missing) {
  CKeloProperty property = storage.GetProperty(id, sofNoCreate);
  return property.IsValid() && property.HasValue() ? property.GetValueDouble() : missing;
}

CKeloStorage SectionOf(const CKeloStorage& device, format::Section section) {
  return device.GetStorage(format::SectionClass(section));
}

BSTR NewBstr(const CString& text) {
  std::u16string wide = kelo::text::ToUtf16(text.GetString());
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

std::string Text(UINT id) { return kelo::text::FromUtf16(kelo::com::LoadString(id)); }

// The sample index of a VARIANT; false for a type that is no index and for -1.
bool IndexOf(const VARIANT& index, LONG& out) {
  switch (index.vt) {
    case VT_I2:
    case VT_UI2: out = static_cast<SHORT>(index.uiVal); break;
    case VT_I1:
    case VT_UI1: out = static_cast<BYTE>(index.bVal); break;
    case VT_I4:
    case VT_UI4: out = index.lVal; break;
    default: return false;
  }
  return out != -1;
}

}  // namespace

void CComChannelSensor::Reset(bool full) {
  {
    kelo::MutexLock hold(m_readLock);
    m_data = CStreamWordReader();
    m_timeLine = CStreamWordReader();
    m_timeTexts.reset();
  }
  m_sensor = CKeloStorage();
  m_scaling = sensor::Scaling();
  m_sampleSize = 0;
  m_name.Empty();
  if (full) {
    m_record = CKeloStorage();
    m_start = 0.0;
    m_timeBase = 0.0;
    m_timeMode = 0;
  }
}

HRESULT CComChannelSensor::put_Options(LONG options) {
  m_options = options;
  return S_OK;
}

HRESULT CComChannelSensor::get_Options(LONG* options) {
  if (options == nullptr) return E_INVALIDARG;
  *options = m_options;
  return S_OK;
}

HRESULT CComChannelSensor::SetRecord(IDispatch* recordStorage) {
  return kelo::com::Guard([&]() -> HRESULT {
    Reset(true);
    if (recordStorage == nullptr) return E_FAIL;
    m_record = CKeloStorage(recordStorage);
    if (!m_record.IsValid()) return S_OK;
    CKeloStorage device = SectionOf(m_record, format::device::kSection);
    if (!device.IsValid()) return S_OK;
    CKeloStorage sensors = SectionOf(device, format::sensors::kSection);
    if (sensors.IsValid()) {
      m_timeBase = ReadDouble(sensors, format::sensors::kSampleInterval.id, 0.0);
      m_timeMode = static_cast<ULONG>(ReadDouble(sensors, format::sensors::kTimeMode.id, 0.0));
    }
    CKeloStorage data = SectionOf(device, format::process_data::kSection);
    if (data.IsValid()) m_start = ReadDouble(data, format::process_data::kStart.id, 0.0);
    return S_OK;
  });
}

HRESULT CComChannelSensor::Open(BSTR path) {
  return kelo::com::Guard([&]() -> HRESULT {
    Reset(false);
    if (path == nullptr) return E_INVALIDARG;
    if (!m_record.IsValid()) return kPending;
    CKeloStorage sensor = m_record.GetStorage(path);
    if (!sensor.IsValid()) return E_FAIL;
    CKeloStream stream = sensor.GetStream(sensor.GetName().GetString());
    if (!stream.IsValid()) return E_FAIL;
    m_sensor = sensor;
    CStreamWordReader data(stream.Clone());
    if (!data.IsValid()) return E_FAIL;
    m_sampleSize = format::Read(sensor, sensor::kSampleSize);
    m_scaling = sensor::ReadScaling(sensor);
    m_name = format::Read(sensor, sensor::kDisplayName);
    CKeloStorage device = sensor.GetParent().GetParent();
    CKeloStorage timeLine = device.IsValid() ? SectionOf(device, format::time_line::kSection) : CKeloStorage();
    CStreamWordReader timeLineWords;
    if (timeLine.IsValid()) {
      CKeloStream entries = timeLine.GetStream(timeLine.GetName().GetString());
      if (entries.IsValid()) timeLineWords = CStreamWordReader(entries.Clone());
    }
    kelo::MutexLock hold(m_readLock);
    m_data = std::move(data);
    m_timeLine = std::move(timeLineWords);
    return S_OK;
  });
}

ULONG CComChannelSensor::TimeBaseSeconds() const {
  return static_cast<ULONG>(static_cast<LONGLONG>(std::llround(m_timeBase * kSecondsPerDay)));
}

HRESULT CComChannelSensor::GetCount(ULONG* count) {
  if (count == nullptr) return E_INVALIDARG;
  return kelo::com::Guard([&]() -> HRESULT {
    kelo::MutexLock hold(m_readLock);
    if (!m_data.IsValid()) return kPending;
    if (m_sampleSize <= 0) return E_FAIL;
    *count = m_data.GetSize() / static_cast<ULONG>(m_sampleSize);
    return S_OK;
  });
}

HRESULT CComChannelSensor::GetEndTime(ULONG* seconds) {
  if (seconds == nullptr) return E_INVALIDARG;
  return kelo::com::Guard([&]() -> HRESULT {
    kelo::MutexLock hold(m_readLock);
    if (!m_data.IsValid()) return kPending;
    if (m_timeLine.IsValid()) {
      ULONG entries = m_timeLine.GetSize() / 4;
      ULONG last = 0;
      if (entries == 0 || !m_timeLine.ReadULong(last, (entries - 1) * 4)) return E_FAIL;
      *seconds = last / 100;
      return S_OK;
    }
    if (m_sampleSize <= 0) return E_FAIL;
    *seconds = m_data.GetSize() / static_cast<ULONG>(m_sampleSize) * TimeBaseSeconds();
    return S_OK;
  });
}

HRESULT CComChannelSensor::GetName(BSTR* name) {
  if (name == nullptr) return E_INVALIDARG;
  return kelo::com::Guard([&]() -> HRESULT {
    *name = NewBstr(m_name);
    return S_OK;
  });
}

HRESULT CComChannelSensor::GetUnit(BSTR* unit) {
  if (unit == nullptr) return E_INVALIDARG;
  return kelo::com::Guard([&]() -> HRESULT {
    if (!m_sensor.IsValid()) return E_FAIL;
    CKeloProperty property = m_sensor.GetProperty(sensor::kUnit.id, sofNoCreate);
    if (!property.IsValid() || !property.HasValue()) return E_FAIL;
    *unit = NewBstr(property.Build());
    return S_OK;
  });
}

HRESULT CComChannelSensor::ReadValue(const VARIANT& index, double* value, double* time) {
  if (!m_data.IsValid()) return kPending;
  LONG i = 0;
  if (!IndexOf(index, i)) return E_POINTER;
  ULONG word = 0;
  ULONG position = static_cast<ULONG>(i) * static_cast<ULONG>(m_sampleSize > 0 ? m_sampleSize : 0);
  if (!m_data.ReadULong(word, position)) return E_FAIL;
  *value = sensor::Scale(static_cast<LONG>(word), m_scaling);
  if (m_timeLine.IsValid()) {
    ULONG t = 0;
    if (!m_timeLine.ReadULong(t, static_cast<ULONG>(i) * 4)) return E_FAIL;
    *time = m_start + (t / 100) / kSecondsPerDay;
  } else {
    ULONG s = TimeBaseSeconds() * static_cast<ULONG>(i);
    *time = m_timeMode == 1 ? static_cast<double>(s) : m_start + s / kSecondsPerDay;
  }
  return S_OK;
}

HRESULT CComChannelSensor::GetValue(VARIANT index, double* value, double* time) {
  if (value == nullptr || time == nullptr) return E_INVALIDARG;
  return kelo::com::Guard([&] {
    kelo::MutexLock hold(m_readLock);
    return ReadValue(index, value, time);
  });
}

const CComChannelSensor::TimeTexts& CComChannelSensor::CurrentTimeTexts() {
  const LANGID language = kelo::com::GetInterfaceLanguage();
  if (!m_timeTexts || m_timeTexts->language != language)
    m_timeTexts.emplace(TimeTexts{language, Text(kSecondsFormat), CTimeStampFormat(Text(kDateTimeFormat).c_str())});
  return *m_timeTexts;
}

HRESULT CComChannelSensor::GetValueText(VARIANT index, BSTR* valueText, BSTR* timeText) {
  if (valueText == nullptr || timeText == nullptr) return E_INVALIDARG;
  return kelo::com::Guard([&]() -> HRESULT {
    double value = 0.0;
    double time = 0.0;
    kelo::MutexLock hold(m_readLock);
    HRESULT hr = ReadValue(index, &value, &time);
    if (FAILED(hr)) return hr;
    CString number = sensor::FormatValue(value, m_scaling);
    const TimeTexts& texts = CurrentTimeTexts();
    CString when;
    if (m_timeMode == 1) {
      when.Format(texts.secondsPattern.c_str(), static_cast<double>(static_cast<float>(time)));
    } else {
      when = texts.dateTime.Format(time);
    }
    *valueText = NewBstr(number);
    *timeText = NewBstr(when);
    return S_OK;
  });
}

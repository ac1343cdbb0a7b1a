/*
 * Serves the samples of one sensor in a record by their position in its data stream. SetRecord
 * reads what holds for the whole record (start, time base, time mode), then Open binds a sensor
 * and its streams, and only then do the reads answer; before that they return kPending. A sample's
 * time comes from the record's time line if there is one, otherwise from its index and the time
 * base. The readers and the cached time texts are guarded by read_lock_, which ReadValue and
 * CurrentTimeTexts expect their caller to hold.
 */
#include "channels/sensor/com_channel_sensor.h"

#include <cmath>
#include <utility>

#include "platform/com/guard.h"
#include "platform/com/module_resources.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/text/string_helpers.h"
#include "platform/oleaut/bstr.h"
#include "platform/text/code_page.h"
#include "record_format/device.h"
#include "record_format/process_data.h"
#include "record_format/sensors.h"

namespace kelo::channels {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace format = kelo::record_format;
namespace sensor = kelo::record_format::sensor;

namespace {

constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;
constexpr UINT kDateTimeFormat = 1000;
constexpr UINT kSecondsFormat = 1002;

// The fallback covers both an absent property and one that is present without a value.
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
  // Two-byte indices are read as signed, so 65535 becomes -1 and is refused below; one-byte
  // indices are read as unsigned, 0 to 255.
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

// Open passes false to drop only the sensor and keep the record with its times; SetRecord passes
// true to forget those as well.
void CComChannelSensor::Reset(bool full) {
  {
    // The reads use these members under the same lock, so none of them is replaced in the middle
    // of a read.
    kelo::MutexLock hold(read_lock_);
    data_ = CStreamWordReader();
    time_line_ = CStreamWordReader();
    time_texts_.reset();
  }
  sensor_ = CKeloStorage();
  scaling_ = sensor::Scaling();
  sample_size_ = 0;
  name_.Empty();
  if (full) {
    record_ = CKeloStorage();
    start_ = 0.0;
    time_base_ = 0.0;
    time_mode_ = 0;
  }
}

HRESULT CComChannelSensor::put_Options(LONG options) {
  options_ = options;
  return S_OK;
}

HRESULT CComChannelSensor::get_Options(LONG* options) {
  if (options == nullptr) return E_INVALIDARG;
  *options = options_;
  return S_OK;
}

HRESULT CComChannelSensor::SetRecord(IDispatch* recordStorage) {
  return kelo::com::Guard([&]() -> HRESULT {
    Reset(true);
    if (recordStorage == nullptr) return E_FAIL;
    record_ = CKeloStorage(recordStorage);
    // A record without a device section is accepted, with start, time base and time mode left at
    // zero. It is Open that reports a sensor that cannot be found.
    if (!record_.IsValid()) return S_OK;
    CKeloStorage device = SectionOf(record_, format::device::kSection);
    if (!device.IsValid()) return S_OK;
    CKeloStorage sensors = SectionOf(device, format::sensors::kSection);
    if (sensors.IsValid()) {
      time_base_ = ReadDouble(sensors, format::sensors::kSampleInterval.id, 0.0);
      time_mode_ = static_cast<ULONG>(ReadDouble(sensors, format::sensors::kTimeMode.id, 0.0));
    }
    CKeloStorage data = SectionOf(device, format::process_data::kSection);
    if (data.IsValid()) start_ = ReadDouble(data, format::process_data::kStart.id, 0.0);
    return S_OK;
  });
}

HRESULT CComChannelSensor::Open(BSTR path) {
  return kelo::com::Guard([&]() -> HRESULT {
    Reset(false);
    if (path == nullptr) return E_INVALIDARG;
    if (!record_.IsValid()) return kPending;
    CKeloStorage sensor = record_.GetStorage(path);
    if (!sensor.IsValid()) return E_FAIL;
    // The samples are in a stream named like the sensor's own storage.
    CKeloStream stream = sensor.GetStream(sensor.GetName().GetString());
    if (!stream.IsValid()) return E_FAIL;
    sensor_ = sensor;
    CStreamWordReader data(stream.Clone());
    if (!data.IsValid()) return E_FAIL;
    sample_size_ = format::Read(sensor, sensor::kSampleSize);
    scaling_ = sensor::ReadScaling(sensor);
    name_ = format::Read(sensor, sensor::kDisplayName);
    CKeloStorage device = sensor.GetParent().GetParent();
    CKeloStorage timeLine = device.IsValid() ? SectionOf(device, format::time_line::kSection) : CKeloStorage();
    // Stays invalid if the device has no time line, and the reads take that as the sign to count
    // time by the time base.
    CStreamWordReader timeLineWords;
    if (timeLine.IsValid()) {
      CKeloStream entries = timeLine.GetStream(timeLine.GetName().GetString());
      if (entries.IsValid()) timeLineWords = CStreamWordReader(entries.Clone());
    }
    // Both readers are filled in outside the lock and put in place together, so a concurrent read
    // sees either kPending or the samples with their matching time line.
    kelo::MutexLock hold(read_lock_);
    data_ = std::move(data);
    time_line_ = std::move(timeLineWords);
    return S_OK;
  });
}

// The time base is stored in days. Rounding matters: an interval of 10 s is a fraction that need
// not multiply back to exactly 10, and a plain cast could turn it into 9.
ULONG CComChannelSensor::TimeBaseSeconds() const {
  return static_cast<ULONG>(static_cast<LONGLONG>(std::llround(time_base_ * kSecondsPerDay)));
}

HRESULT CComChannelSensor::GetCount(ULONG* count) {
  if (count == nullptr) return E_INVALIDARG;
  return kelo::com::Guard([&]() -> HRESULT {
    kelo::MutexLock hold(read_lock_);
    if (!data_.IsValid()) return kPending;
    // Guards the division. Only whole samples count: 10 bytes at 4 bytes a sample make 2.
    if (sample_size_ <= 0) return E_FAIL;
    *count = data_.GetSize() / static_cast<ULONG>(sample_size_);
    return S_OK;
  });
}

HRESULT CComChannelSensor::GetEndTime(ULONG* seconds) {
  if (seconds == nullptr) return E_INVALIDARG;
  return kelo::com::Guard([&]() -> HRESULT {
    kelo::MutexLock hold(read_lock_);
    if (!data_.IsValid()) return kPending;
    if (time_line_.IsValid()) {
      // The time line holds one four-byte entry a sample, in hundredths of a second: a last entry
      // of 12345 gives 123 seconds. The check for zero entries keeps entries - 1 from wrapping
      // around.
      ULONG entries = time_line_.GetSize() / 4;
      ULONG last = 0;
      if (entries == 0 || !time_line_.ReadULong(last, (entries - 1) * 4)) return E_FAIL;
      *seconds = last / 100;
      return S_OK;
    }
    // Count times interval, so 60 samples at 10 s end at 600, one interval after the time of the
    // last sample, 590.
    if (sample_size_ <= 0) return E_FAIL;
    *seconds = data_.GetSize() / static_cast<ULONG>(sample_size_) * TimeBaseSeconds();
    return S_OK;
  });
}

HRESULT CComChannelSensor::GetName(BSTR* name) {
  if (name == nullptr) return E_INVALIDARG;
  return kelo::com::Guard([&]() -> HRESULT {
    *name = NewBstr(name_);
    return S_OK;
  });
}

HRESULT CComChannelSensor::GetUnit(BSTR* unit) {
  if (unit == nullptr) return E_INVALIDARG;
  return kelo::com::Guard([&]() -> HRESULT {
    if (!sensor_.IsValid()) return E_FAIL;
    CKeloProperty property = sensor_.GetProperty(sensor::kUnit.id, sofNoCreate);
    if (!property.IsValid() || !property.HasValue()) return E_FAIL;
    *unit = NewBstr(property.Build());
    return S_OK;
  });
}

// The caller must hold read_lock_. The value is written before the time is read, so a failure can
// leave it set and callers have to go by the HRESULT.
HRESULT CComChannelSensor::ReadValue(const VARIANT& index, double* value, double* time) {
  if (!data_.IsValid()) return kPending;
  LONG i = 0;
  if (!IndexOf(index, i)) return E_POINTER;
  ULONG word = 0;
  // The byte offset of the sample: index 3 at 4 bytes a sample is 12.
  ULONG position = static_cast<ULONG>(i) * static_cast<ULONG>(sample_size_ > 0 ? sample_size_ : 0);
  if (!data_.ReadULong(word, position)) return E_FAIL;
  *value = sensor::Scale(static_cast<LONG>(word), scaling_);
  if (time_line_.IsValid()) {
    // The integer division drops the hundredths: an entry of 12345 is 123 whole seconds, added to
    // the start as a fraction of a day.
    ULONG t = 0;
    if (!time_line_.ReadULong(t, static_cast<ULONG>(i) * 4)) return E_FAIL;
    *time = start_ + (t / 100) / kSecondsPerDay;
  } else {
    // Without a time line, index 3 at 10 s is 30. Time mode 1 returns these plain seconds, other
    // modes a date counted in days from the start.
    ULONG s = TimeBaseSeconds() * static_cast<ULONG>(i);
    *time = time_mode_ == 1 ? static_cast<double>(s) : start_ + s / kSecondsPerDay;
  }
  return S_OK;
}

HRESULT CComChannelSensor::GetValue(VARIANT index, double* value, double* time) {
  if (value == nullptr || time == nullptr) return E_INVALIDARG;
  return kelo::com::Guard([&] {
    kelo::MutexLock hold(read_lock_);
    return ReadValue(index, value, time);
  });
}

// The patterns depend on the interface language, so they are loaded once and again when it
// changes. The reference points into time_texts_, which Reset clears, so it is good only while the
// caller holds read_lock_.
const CComChannelSensor::TimeTexts& CComChannelSensor::CurrentTimeTexts() {
  const LANGID language = kelo::com::GetInterfaceLanguage();
  if (!time_texts_ || time_texts_->language != language)
    time_texts_.emplace(TimeTexts{language, Text(kSecondsFormat), CTimeStampFormat(Text(kDateTimeFormat).c_str())});
  return *time_texts_;
}

HRESULT CComChannelSensor::GetValueText(VARIANT index, BSTR* valueText, BSTR* timeText) {
  if (valueText == nullptr || timeText == nullptr) return E_INVALIDARG;
  return kelo::com::Guard([&]() -> HRESULT {
    double value = 0.0;
    double time = 0.0;
    // Held to the end of the call, since the time texts used below belong to the object. ReadValue
    // is called directly because GetValue would take the lock again.
    kelo::MutexLock hold(read_lock_);
    HRESULT hr = ReadValue(index, &value, &time);
    if (FAILED(hr)) return hr;
    CString number = sensor::FormatValue(value, scaling_);
    const TimeTexts& texts = CurrentTimeTexts();
    CString when;
    if (time_mode_ == 1) {
      // The pass through float keeps about seven digits, enough for whole seconds up to 16777216.
      when.Format(texts.secondsPattern.c_str(), static_cast<double>(static_cast<float>(time)));
    } else {
      when = texts.dateTime.Format(time);
    }
    *valueText = NewBstr(number);
    *timeText = NewBstr(when);
    return S_OK;
  });
}

}  // namespace kelo::channels

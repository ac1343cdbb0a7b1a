/*
 * Reads the sensors of a device copy: the list finds sensors and gives the time of a sample, and
 * each sensor turns stored raw samples into scaled values and text. GetSample takes the raw number
 * from the sensor's own stream at the step given by the sample size, then applies the scaling
 * values. Cached values show a changed node only after a call with refresh or recount. GetChannel
 * leaves this path and hands the sensor to a separate component.
 */
#include "store/kelo_store_sensors.h"

#include "platform/atl/ccombstr.h"
#include "record_format/section_table.h"
#include "store/channel_class.h"
#include "store/kelo_store_channel.h"
#include "store/list_helpers.h"

namespace kelo::store {

using kelo::channels::IChannel;
using kelo::storage::sofNone;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace format = kelo::record_format;
namespace sensor = kelo::record_format::sensor;
namespace sensors = kelo::record_format::sensors;

namespace {

// A cache that still holds its not-read marker, or one the caller refreshes,
// takes the stored value again.
template <class T, class Field>
T Cached(T& cache, T not_read, const CKeloStorage& node, Field field, bool refresh) {
  // A stored value equal to the marker does not count as read, so it is fetched again on each
  // call.
  if (cache == not_read || refresh) cache = format::Read(node, field);
  return cache;
}

CString CachedText(CString& cache, const CKeloStorage& node, format::TextField field, bool refresh) {
  if (cache.IsEmpty() || refresh) cache = format::Read(node, field);
  return cache;
}

}  // namespace

// --- CKeloStoreSensors -----------------------------------------------------

CKeloStoreSensors::CKeloStoreSensors() { interval_.SetStatus(COleDateTimeSpan::invalid); }

CKeloStoreSensors::CKeloStoreSensors(const CKeloStorage& storage) : CKeloStore(storage) {
  interval_.SetStatus(COleDateTimeSpan::invalid);
}

LPCSTR CKeloStoreSensors::GetClassId() { return format::SectionClass(sensors::kSection); }
LPCSTR CKeloStoreSensors::GetStorageName() { return format::SectionName(sensors::kSection); }
bool CKeloStoreSensors::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

COleDateTimeSpan CKeloStoreSensors::GetSampleInterval(bool refresh) {
  if (interval_.GetStatus() != COleDateTimeSpan::valid || refresh) {
    interval_ = format::Read(storage_, sensors::kSampleInterval);
    // A zero span is valid, so a section without an interval is not read again until refresh.
    if (interval_.GetStatus() != COleDateTimeSpan::valid) interval_ = COleDateTimeSpan(0.0);
  }
  return interval_;
}

ULONG CKeloStoreSensors::ReadTimeLine(ULONG index) {
  // The time line is a sibling of the sensor list under the device node, and its stream bears the
  // section's own name. Each failure on the way gives the same marker, which sends GetElapsed to
  // the interval.
  CKeloStorage device = storage_.GetParent();
  if (!device.IsValid()) return kNoElapsedTime;
  CKeloStorage time_line = device.GetStorage(format::SectionClass(format::time_line::kSection));
  if (!time_line.IsValid()) return kNoElapsedTime;
  CKeloStream stream = time_line.GetStream(static_cast<LPCSTR>(time_line.GetName()));
  ULONG seconds = 0;
  if (!stream.IsValid() || !format::time_line::ReadSeconds(stream.Clone(), index, seconds)) return kNoElapsedTime;
  return seconds;
}

ULONG CKeloStoreSensors::GetElapsed(ULONG index, bool refresh) {
  ULONG seconds = ReadTimeLine(index);
  if (seconds != kNoElapsedTime) return seconds;
  // Without a time line, sample 4 at an interval of 30 seconds lies at 120 seconds.
  return sensors::ElapsedSeconds(index, GetSampleInterval(refresh));
}

LONG CKeloStoreSensors::GetCount(bool recount) {
  // The marker is -1 because 0 is a real count, that of an empty list, and need not be taken
  // again.
  if (count_ == -1 || recount) count_ = kelo::store::CountChildren(storage_);
  return count_;
}

CManagedObjectPtr<CKeloStoreSensor> CKeloStoreSensors::GetSensor(ULONG index) {
  LONG count = GetCount(false);
  // Testing for a count of 0 or less first keeps a negative one from becoming a huge unsigned
  // limit.
  if (count <= 0 || index >= static_cast<ULONG>(count)) return nullptr;
  if (use_index_cache_) {
    auto cached = index_cache_.find(index);
    if (cached != index_cache_.end()) return cached->second;
  }
  CManagedObjectPtr<CKeloStoreSensor> sensor;
  CKeloStorage child = kelo::store::ChildAt(storage_, index);
  if (child.IsValid()) sensor = MakeManaged<CKeloStoreSensor>(child);
  // Only a found sensor is kept, so a failed lookup is tried again. Callers that get the same
  // object also share its cached values and sample stream.
  if (use_index_cache_ && sensor) index_cache_[index] = sensor;
  return sensor;
}

CManagedObjectPtr<CKeloStoreSensor> CKeloStoreSensors::GetSensorByName(LPCSTR name) {
  if (name == nullptr || !IsValid()) return nullptr;
  CKeloStorage child = storage_.GetStorage(name, sofNone);
  if (!child.IsValid()) return nullptr;
  return MakeManaged<CKeloStoreSensor>(child);
}

// --- CKeloStoreSensor ------------------------------------------------------

LPCSTR CKeloStoreSensor::GetClassId() { return format::SectionClass(sensor::kSection); }
bool CKeloStoreSensor::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

CString CKeloStoreSensor::GetDisplayName(bool refresh) {
  return CachedText(display_name_, storage_, sensor::kDisplayName, refresh);
}
CString CKeloStoreSensor::GetTypeText(bool refresh) {
  return CachedText(type_text_, storage_, sensor::kTypeText, refresh);
}
CString CKeloStoreSensor::GetUnitText(bool refresh) {
  if (unit_text_.IsEmpty() || refresh) unit_text_ = format::DisplayText(storage_, sensor::kUnit.id);
  return unit_text_;
}
CString CKeloStoreSensor::GetChannelClassId(bool refresh) {
  return CachedText(channel_class_id_, storage_, sensor::kChannelClass, refresh);
}

LONG CKeloStoreSensor::GetSampleSize(bool refresh) {
  return Cached(sample_size_, LONG{-1}, storage_, sensor::kSampleSize, refresh);
}

LONG CKeloStoreSensor::GetUnitIndex(bool refresh) {
  // The same property as in GetUnitText, but its number rather than its display text.
  if (unit_index_ == -1 || refresh) unit_index_ = static_cast<LONG>(format::Read(storage_, sensor::kUnit));
  return unit_index_;
}

LONG CKeloStoreSensor::GetRangeValue(bool refresh) {
  return Cached(range_value_, LONG{-1}, storage_, sensor::kRange, refresh);
}

double CKeloStoreSensor::GetFactor(bool refresh) {
  // Infinity marks a factor not read yet, which leaves 0 and negative numbers usable as stored
  // values. NaN would not do, as it never equals itself.
  return Cached(factor_, kNotRead, storage_, sensor::kFactor, refresh);
}
double CKeloStoreSensor::GetDivisor(bool refresh) {
  return Cached(divisor_, kNotRead, storage_, sensor::kDivisor, refresh);
}
double CKeloStoreSensor::GetOffset(bool refresh) {
  return Cached(offset_, kNotRead, storage_, sensor::kOffset, refresh);
}

ULONG CKeloStoreSensor::GetDecimals(bool refresh) {
  return Cached(decimals_, kNotReadNumber, storage_, sensor::kDecimals, refresh);
}

bool CKeloStoreSensor::IsShown() const { return format::Read(storage_, sensor::kShown); }

sensor::Scaling CKeloStoreSensor::GetScaling(bool refresh) {
  return {GetFactor(refresh), GetDivisor(refresh), GetOffset(refresh), GetDecimals(refresh)};
}

double CKeloStoreSensor::Scale(LONG raw, bool refresh) { return sensor::Scale(raw, GetScaling(refresh)); }

double CKeloStoreSensor::GetSample(ULONG index, bool refresh) {
  if (!samples_.IsValid() || refresh) {
    CKeloStream stream = storage_.GetStream(static_cast<LPCSTR>(GetName()));
    if (stream.IsValid()) samples_ = stream.Clone();
  }
  // Without a positive step the stream's layout is unknown; reading the
  // first sample for every index would draw a curve that was never measured.
  LONG raw = 0;
  if (!sensor::ReadSample(samples_, index, GetSampleSize(refresh), raw)) return kMissingSample;
  // The scaling comes from the cache, so a loop over many samples reads it from the node once.
  return Scale(raw, false);
}

CString CKeloStoreSensor::FormatValue(double value, bool refresh) {
  return sensor::FormatValue(value, GetScaling(refresh));
}

CManagedObjectPtr<CKeloStoreChannel> CKeloStoreSensor::GetChannel() {
  CKeloStorage record = storage_;
  // Climbs from the sensor itself to the nearest record; an invalid parent ends the loop.
  while (record.IsValid() && !IsOfClass(record, format::SectionClass(format::Section::Record))) {
    record = record.GetParent();
  }
  if (!record.IsValid()) return nullptr;

  // The component may run in this process or in another on this computer; remote servers are left
  // out.
  constexpr DWORD kContext = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;
  CComPtr<IChannel> channel = kelo::store::CreateChannelOfClass(GetChannelClassId(false), kContext);
  if (!channel) return nullptr;

  channel->SetRecord(record.GetDispatch());
  CComBSTR path(static_cast<LPCSTR>(storage_.GetPath()));
  channel->Open(path);
  return MakeManaged<CKeloStoreChannel>(channel.Get());
}

CString CKeloStoreSensor::FormatIndex(ULONG number, ULONG flags) {
  // Number 4 gives "4" with flags 0, "(4)" with 1, "5" with 2 and "(5)" with 3.
  if (flags & 2) ++number;
  CString text;
  text.Format((flags & 1) ? "(%lu)" : "%lu", static_cast<unsigned long>(number));
  return text;
}

}  // namespace kelo::store

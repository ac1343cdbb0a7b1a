#include "store/kelo_store_sensors.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/atl/ccombstr.h"
#include "platform/com/class_factory.h"
#include "platform/com/guid_text.h"
#include "corelib/text/string_helpers.h"
#include "store/kelo_store_channel.h"
#include "store/list_helpers.h"
#include "store/section_table.h"

using kelo::store::Section;
using kelo::store::SectionClass;
using kelo::store::SectionName;

namespace {

// Sensors section.
constexpr ULONG kPropInterval = 4;

// Sensor node.
constexpr ULONG kPropChannelClass = 4;
constexpr ULONG kPropSampleSize = 6;
constexpr ULONG kPropDisplayName = 8;
constexpr ULONG kPropType = 9;
constexpr ULONG kPropUnit = 11;
constexpr ULONG kPropFactor = 12;
constexpr ULONG kPropDivisor = 13;
constexpr ULONG kPropOffset = 14;
constexpr ULONG kPropShown = 17;
constexpr ULONG kPropRange = 18;
constexpr ULONG kPropDecimals = 20;

constexpr ULONG kSampleBytes = 4;

// The 4-byte value at a byte offset; an offset that a stream position
// cannot hold, or a read past the end, gives no value.
bool ReadULongAt(const CKeloStream& stream, std::uint64_t offset, ULONG& value) {
  if (offset > 0xFFFFFFFFull - kSampleBytes) return false;
  return stream.ReadULong(value, static_cast<ULONG>(offset));
}

}  // namespace

// --- CKeloStoreSensors -----------------------------------------------------

CKeloStoreSensors::CKeloStoreSensors() { m_interval.SetStatus(COleDateTimeSpan::invalid); }

CKeloStoreSensors::CKeloStoreSensors(const CKeloStorage& storage) : CKeloStore(storage) {
  m_interval.SetStatus(COleDateTimeSpan::invalid);
}

LPCSTR CKeloStoreSensors::GetClassId() { return SectionClass(Section::Sensors); }
LPCSTR CKeloStoreSensors::GetStorageName() { return SectionName(Section::Sensors); }
bool CKeloStoreSensors::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

COleDateTimeSpan CKeloStoreSensors::GetSampleInterval(bool refresh) {
  if (m_interval.GetStatus() != COleDateTimeSpan::valid || refresh) {
    CKeloProperty property = GetProperty(kPropInterval);
    m_interval = COleDateTimeSpan(property.IsValid() ? property.GetValueDouble() : 0.0);
  }
  return m_interval;
}

ULONG CKeloStoreSensors::ReadTimeLine(ULONG index) {
  CKeloStorage device = m_storage.GetParent();
  if (!device.IsValid()) return kNoElapsedTime;
  CKeloStorage timeLine = device.GetStorage(SectionClass(Section::TimeLine));
  if (!timeLine.IsValid()) return kNoElapsedTime;
  CKeloStream stream = timeLine.GetStream(static_cast<LPCSTR>(timeLine.GetName()));
  if (!stream.IsValid()) return kNoElapsedTime;
  CKeloStream clone = stream.Clone();
  ULONG hundredths = 0;
  if (!ReadULongAt(clone, std::uint64_t{kSampleBytes} * index, hundredths)) return kNoElapsedTime;
  return hundredths / 100;
}

ULONG CKeloStoreSensors::GetElapsed(ULONG index, bool refresh) {
  ULONG seconds = ReadTimeLine(index);
  if (seconds != kNoElapsedTime) return seconds;
  double days = GetSampleInterval(refresh);
  double step = std::trunc(days * 86400.0 + 1.0 / 172800.0);
  double elapsed = std::trunc(static_cast<double>(index) * step);
  if (!std::isfinite(elapsed) || std::fabs(elapsed) >= 9.2e18) return kNoElapsedTime;
  return static_cast<ULONG>(static_cast<std::int64_t>(elapsed));
}

LONG CKeloStoreSensors::GetCount(bool recount) {
  if (m_count == -1 || recount) {
    m_count = kelo::store::CountChildren(m_storage);
  }
  return m_count;
}

CManagedObjectPtr<CKeloStoreSensor> CKeloStoreSensors::GetSensor(ULONG index) {
  LONG count = GetCount(false);
  if (count <= 0 || index >= static_cast<ULONG>(count)) return nullptr;
  if (m_useIndexCache) {
    auto cached = m_indexCache.find(index);
    if (cached != m_indexCache.end()) return cached->second;
  }
  CManagedObjectPtr<CKeloStoreSensor> sensor;
  CKeloStorage child = kelo::store::ChildAt(m_storage, index);
  if (child.IsValid()) sensor = new CKeloStoreSensor(child);
  if (m_useIndexCache && sensor) m_indexCache[index] = sensor;
  return sensor;
}

CManagedObjectPtr<CKeloStoreSensor> CKeloStoreSensors::GetSensorByName(LPCSTR name) {
  if (name == nullptr || !IsValid()) return nullptr;
  CKeloStorage child = m_storage.GetStorage(name, sofNone);
  if (!child.IsValid()) return nullptr;
  return new CKeloStoreSensor(child);
}

// --- CKeloStoreSensor ------------------------------------------------------

LPCSTR CKeloStoreSensor::GetClassId() { return SectionClass(Section::Sensor); }
bool CKeloStoreSensor::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

CString CKeloStoreSensor::CachedText(CString& cache, ULONG id, bool refresh) {
  if (cache.IsEmpty() || refresh) cache = GetPropertyText(id);
  return cache;
}

LONG CKeloStoreSensor::CachedLong(LONG& cache, ULONG id, bool refresh) {
  if (cache == -1 || refresh) {
    CKeloProperty property = GetProperty(id);
    cache = property.IsValid() ? property.GetValueLong() : 0;
  }
  return cache;
}

double CKeloStoreSensor::CachedDouble(double& cache, ULONG id, double absent, bool refresh) {
  if (cache == kNotRead || refresh) {
    CKeloProperty property = GetProperty(id);
    cache = property.IsValid() ? property.GetValueDouble() : absent;
  }
  return cache;
}

CString CKeloStoreSensor::GetDisplayName(bool refresh) { return CachedText(m_displayName, kPropDisplayName, refresh); }
CString CKeloStoreSensor::GetTypeText(bool refresh) { return CachedText(m_typeText, kPropType, refresh); }
CString CKeloStoreSensor::GetUnitText(bool refresh) { return CachedText(m_unitText, kPropUnit, refresh); }
CString CKeloStoreSensor::GetChannelClassId(bool refresh) {
  return CachedText(m_channelClassId, kPropChannelClass, refresh);
}

LONG CKeloStoreSensor::GetSampleSize(bool refresh) { return CachedLong(m_sampleSize, kPropSampleSize, refresh); }
LONG CKeloStoreSensor::GetUnitIndex(bool refresh) { return CachedLong(m_unitIndex, kPropUnit, refresh); }
LONG CKeloStoreSensor::GetRangeValue(bool refresh) { return CachedLong(m_rangeValue, kPropRange, refresh); }

double CKeloStoreSensor::GetFactor(bool refresh) { return CachedDouble(m_factor, kPropFactor, 0.0, refresh); }
double CKeloStoreSensor::GetDivisor(bool refresh) { return CachedDouble(m_divisor, kPropDivisor, 1.0, refresh); }
double CKeloStoreSensor::GetOffset(bool refresh) { return CachedDouble(m_offset, kPropOffset, 0.0, refresh); }

ULONG CKeloStoreSensor::GetDecimals(bool refresh) {
  if (m_decimals == static_cast<ULONG>(-1) || refresh) {
    CKeloProperty property = GetProperty(kPropDecimals);
    m_decimals = property.IsValid() && property.HasValue() ? property.GetValueULong() : kNoDecimals;
  }
  return m_decimals;
}

bool CKeloStoreSensor::IsShown() const {
  CKeloProperty property = GetProperty(kPropShown);
  return property.IsValid() && property.GetValueBool();
}

double CKeloStoreSensor::Scale(LONG raw, bool refresh) {
  double value = raw;
  double factor = GetFactor(refresh);
  if (factor != 0.0) value *= factor;
  double divisor = GetDivisor(refresh);
  if (divisor != 0.0) value /= divisor;
  return value + GetOffset(refresh);
}

double CKeloStoreSensor::GetSample(ULONG index, bool refresh) {
  if (!m_samples.IsValid() || refresh) {
    CKeloStream stream = m_storage.GetStream(static_cast<LPCSTR>(GetName()));
    if (stream.IsValid()) m_samples = stream.Clone();
  }
  if (!m_samples.IsValid()) return kMissingSample;
  LONG size = GetSampleSize(refresh);
  // Without a positive step the stream's layout is unknown; reading the
  // first sample for every index would draw a curve that was never measured.
  if (size <= 0) return kMissingSample;
  ULONG raw = 0;
  if (!ReadULongAt(m_samples, std::uint64_t{index} * static_cast<ULONG>(size), raw)) return kMissingSample;
  return Scale(static_cast<LONG>(raw), false);
}

CString CKeloStoreSensor::FormatValue(double value, bool refresh) {
  if (value == kMissingSample) return CString();
  ULONG decimals = GetDecimals(refresh);
  if (decimals == static_cast<ULONG>(-1) || decimals == kNoDecimals) {
    return CStringHelpers::FormatNumberLike(value, GetFactor(refresh));
  }
  return CStringHelpers::FormatDecimals(value, static_cast<int>(decimals));
}

CManagedObjectPtr<CKeloStoreChannel> CKeloStoreSensor::GetChannel() {
  CKeloStorage record = m_storage;
  while (record.IsValid() && !IsOfClass(record, SectionClass(Section::Record))) record = record.GetParent();
  if (!record.IsValid()) return nullptr;

  std::optional<GUID> clsid = kelo::com::ParseGuid(std::string_view(GetChannelClassId(false).GetString()));
  if (!clsid) return nullptr;
  CComPtr<IChannel> channel;
  constexpr DWORD kContext = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;
  if (FAILED(kelo::com::CreateInstance(*clsid, channel, kContext)) || !channel) return nullptr;

  channel->SetRecord(record.GetDispatch());
  CComBSTR path(static_cast<LPCSTR>(m_storage.GetPath()));
  channel->Open(path);
  return new CKeloStoreChannel(channel.Get());
}

CString CKeloStoreSensor::FormatIndex(ULONG number, ULONG flags) {
  if (flags & 2) ++number;
  CString text;
  text.Format((flags & 1) ? "(%lu)" : "%lu", static_cast<unsigned long>(number));
  return text;
}

#include "parsers/framework/store_sensors.h"

#include <cstring>

#include "parsers/framework/generic_config.h"
#include "parsers/framework/record_layout.h"
#include "parsers/framework/store_process_data.h"
#include "parsers/framework/token.h"
#include "platform/sys/clock.h"

using namespace kelo::parsers::layout;

namespace {

constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;
// Added before truncating a number of seconds taken from days, so that a
// whole second stored as a fraction of a day reads back whole.
constexpr double kSecondRounding = 5.787037037037037e-6;

}  // namespace

// --- CStoreSensors -----------------------------------------------------------

ULONG CStoreSensors::GetElapsed(LONG index) {
  if (index <= 0) return 0;
  return static_cast<ULONG>(m_interval * index);
}

bool CStoreSensors::DescribeSampleInterval(const CKeloProperty& property) const {
  property.SetDisplay(spdRecord | spdPrint);
  property.SetControl(spcStatic);
  property.SetType(sptDuration);
  return true;
}

bool CStoreSensors::DescribeProperty6(const CKeloProperty& property) const { return DescribeSampleInterval(property); }

LONG CStoreSensors::GetSampleCount() const {
  for (size_t i = 0; i < GetCount(); ++i) {
    CStoreSensor* sensor = GetByIndex(i);
    if (sensor == nullptr || !sensor->IsValid()) continue;
    LONG count = sensor->GetSampleCount();
    if (count != -1) return count;
  }
  return -1;
}

bool CStoreSensors::WriteSpan(ULONG id, bool guard, ULONG seconds) const {
  if (!IsValid() || !guard) return false;
  CKeloProperty property = PrepareProperty(id, [this, id](const CKeloProperty& p) {
    return id == sensors::kSampleInterval ? DescribeSampleInterval(p) : DescribeProperty6(p);
  });
  return property.SetValueDouble(seconds / kSecondsPerDay, VT_R8, true, true);
}

bool CStoreSensors::SetSampleInterval(ULONG seconds) {
  m_interval = seconds;
  return WriteSpan(sensors::kSampleInterval, HasSampleInterval(), seconds);
}

bool CStoreSensors::SetValue6(ULONG seconds) const { return WriteSpan(sensors::kProperty6, HasProperty6(), seconds); }

bool CStoreSensors::SetValue7(ULONG value) const {
  if (!IsValid() || !HasProperty7()) return false;
  CKeloProperty property =
      PrepareProperty(sensors::kProperty7, [this](const CKeloProperty& p) { return DescribeProperty7(p); });
  return property.SetValueULong(value, false, true);
}

void CStoreSensors::FinishAll() const {
  for (size_t i = 0; i < GetCount(); ++i) {
    CStoreSensor* sensor = GetByIndex(i);
    if (sensor != nullptr && sensor->NotifySamples()) return;
  }
}

// --- CStoreSensorsExt --------------------------------------------------------

bool CStoreSensorsExt::Init() {
  if ((m_sampling & kSamplingTimeLine) == 0) return true;
  if (!m_timeLine) {
    CKeloStorage device = GetParent();
    if (!device.IsValid()) return false;
    CKeloStorage node = device.GetStorage(ClassOf(RecordSection::TimeLine));
    if (!node.IsValid()) {
      node = device.CreateStorage(NameOf(RecordSection::TimeLine));
      if (node.IsValid()) {
        node.SetClass(ClassOf(RecordSection::TimeLine));
        device.NotifyClients(kNotifyAdded, node.GetInterface());
      }
    }
    if (node.IsValid()) m_timeLine = new CStoreTimeLine(node);
  }
  return static_cast<bool>(m_timeLine);
}

ULONG CStoreSensorsExt::GetElapsed(LONG index) {
  if (index == -1) {
    LONG count = GetSampleCount();
    index = count > 0 ? count - 1 : (count == 0 ? 0 : -1);
  }
  if (m_timeLine) return index < 0 ? 0 : m_timeLine->GetAt(static_cast<ULONG>(index));
  if (!HasSampleInterval() || !IsValid()) return 0;
  CKeloProperty interval = GetProperty(sensors::kSampleInterval, sofNoCreate);
  double days = interval.IsValid() && interval.HasValue() ? interval.GetValueDouble() : 0.0;
  auto seconds = static_cast<ULONG>(static_cast<LONGLONG>(days * kSecondsPerDay + kSecondRounding));
  return static_cast<ULONG>(static_cast<ULONGLONG>(seconds) * static_cast<ULONG>(index));
}

CStoreSensor* CStoreSensorsExt::GetByName(const char* key) const {
  if (key == nullptr || !IsValid()) return nullptr;
  for (const Entry& entry : m_sensors) {
    if (entry.key == key) return entry.sensor.Get();
  }
  return nullptr;
}

CStoreSensor* CStoreSensorsExt::GetByIndex(size_t i) const {
  return i < m_sensors.size() ? m_sensors[i].sensor.Get() : nullptr;
}

bool CStoreSensorsExt::AddSensor(const char* storageName, const char* key) {
  CKeloStorage child = IsValid() && storageName != nullptr ? GetStorage(storageName) : CKeloStorage();
  m_sensors.push_back({CManagedObjectPtr<CStoreSensor>(new CStoreSensor(child)), key != nullptr ? key : ""});
  return true;
}

bool CStoreSensorsExt::AddSample(const CSensorsValueMap& values, ULONG time) {
  if (m_timeLine) m_timeLine->Add(time, false);
  return AddValues(values);
}

bool CStoreSensorsExt::AddValues(const CSensorsValueMap& values) {
  if (!IsValid()) return false;
  DWORD now = GetTickCount();
  bool refresh = m_tickMark + 1000u < now;
  if (refresh) m_tickMark = now;
  bool notified = false;
  for (const Entry& entry : m_sensors) {
    if (!entry.sensor->IsValid()) continue;
    auto found = values.Items().find(entry.key);
    LONG raw = found != values.Items().end() ? static_cast<LONG>(found->second) : 0;
    entry.sensor->AddSample(raw);
    if (refresh && !notified) notified = entry.sensor->NotifySamples();
  }
  return true;
}

bool CStoreSensorsExt::RemoveSensors(const char* keys, bool notify) {
  if (keys == nullptr || !IsValid()) return false;
  std::vector<std::string> wanted;
  std::string current;
  for (const char* p = keys;; ++p) {
    if (*p == ':' || *p == '\0') {
      if (!current.empty()) wanted.push_back(current);
      current.clear();
      if (*p == '\0') break;
    } else if (*p != ' ') {
      current += *p;
    }
  }
  for (auto it = m_sensors.begin(); it != m_sensors.end();) {
    bool named = false;
    for (const std::string& key : wanted) named = named || key == it->key;
    CStoreSensor* sensor = it->sensor.Get();
    if (named && sensor->IsValid() && RemoveStorage(*sensor)) {
      if (notify) NotifyClients(kNotifyRemoved, sensor->GetInterface());
      it = m_sensors.erase(it);
    } else {
      ++it;
    }
  }
  return true;
}

// --- CStoreSensorsGeneric ----------------------------------------------------

CStoreSensorsGeneric::CStoreSensorsGeneric(CGenericConfig* config)
    : CStoreSensorsExt(config != nullptr ? config->GetSampling() : 0), m_config(config) {}

CStoreSensorsGeneric::~CStoreSensorsGeneric() = default;

bool CStoreSensorsGeneric::Init() {
  if (!CStoreSensorsExt::Init()) return false;
  if (IsValid() && m_config) m_config->RegisterSensors(this);
  return true;
}

bool CStoreSensorsGeneric::DescribeSampleInterval(const CKeloProperty& property) const {
  property.SetName(StringId(kSampleIntervalName));
  property.SetFormat(StringId(kSampleIntervalFormat));
  return CStoreSensors::DescribeSampleInterval(property);
}

bool CStoreSensorsGeneric::DescribeProperty6(const CKeloProperty& property) const {
  return DescribeSampleInterval(property);
}

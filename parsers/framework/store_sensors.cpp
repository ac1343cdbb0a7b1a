#include "parsers/framework/store_sensors.h"

#include "record_format/sensors.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/token.h"
#include "platform/sys/clock.h"

namespace kelo::parsers {

using kelo::storage::STORE_CHANGE_TYPE_DELETE;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::spcStatic;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::sptDuration;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace format = kelo::record_format;
namespace sensors = kelo::record_format::sensors;

namespace {

constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;

// String ids of the sample interval's name and format (texts of the host).
constexpr UINT kSampleIntervalName = 30101;
constexpr UINT kSampleIntervalFormat = 30102;

}  // namespace

// --- CStoreSensors -----------------------------------------------------------

ULONG CStoreSensors::GetElapsed(LONG index) {
  if (index <= 0) return 0;
  return static_cast<ULONG>(interval_ * index);
}

bool CStoreSensors::DescribeSampleInterval(const CKeloProperty& property) const {
  property.SetDisplay(spdRecord | spdPrint);
  property.SetControl(spcStatic);
  property.SetType(sptDuration);
  return true;
}

LONG CStoreSensors::GetSampleCount() const {
  for (size_t i = 0; i < GetCount(); ++i) {
    CStoreSensor* sensor = GetByIndex(i);
    if (sensor == nullptr || !sensor->IsValid()) continue;
    LONG count = sensor->GetSampleCount();
    if (count != -1) return count;
  }
  return -1;
}

bool CStoreSensors::SetSampleInterval(ULONG seconds) {
  interval_ = seconds;
  if (!IsValid() || !HasSampleInterval()) return false;
  return WriteField(sensors::kSampleInterval, seconds / kSecondsPerDay,
                    [this](const CKeloProperty& p) { return DescribeSampleInterval(p); });
}

bool CStoreSensors::SetTimeMode(ULONG value) const {
  if (!IsValid() || !HasTimeMode()) return false;
  CKeloProperty property =
      PrepareProperty(sensors::kTimeMode.id, [this](const CKeloProperty& p) { return DescribeTimeMode(p); });
  return Checked(format::Store(property, sensors::kTimeMode, value, false, true));
}

void CStoreSensors::FinishAll() const {
  for (size_t i = 0; i < GetCount(); ++i) {
    CStoreSensor* sensor = GetByIndex(i);
    if (sensor != nullptr && sensor->NotifySamples()) return;
  }
}

// --- CStoreSensorsExt --------------------------------------------------------

bool CStoreSensorsExt::Init() {
  if ((sampling_ & kSamplingTimeLine) == 0) return true;
  if (!time_line_) {
    CKeloStorage device = GetParent();
    if (!device.IsValid()) return false;
    LPCSTR time_line_class = format::SectionClass(format::time_line::kSection);
    CKeloStorage node = device.GetStorage(time_line_class);
    if (!node.IsValid()) {
      node = device.CreateStorage(format::SectionName(format::time_line::kSection));
      if (Checked(node.IsValid())) {
        Checked(node.SetClass(time_line_class));
        device.NotifyClients(STORE_CHANGE_TYPE_INSERT, node.GetInterface());
      }
    }
    if (node.IsValid()) {
      time_line_ = MakeManaged<CStoreTimeLine>(node);
      time_line_->SetTally(GetTally());
    }
  }
  return static_cast<bool>(time_line_);
}

ULONG CStoreSensorsExt::GetElapsed(LONG index) {
  if (index == -1) {
    LONG count = GetSampleCount();
    index = count > 0 ? count - 1 : (count == 0 ? 0 : -1);
  }
  if (index < 0) return 0;
  if (time_line_) return time_line_->GetAt(static_cast<ULONG>(index));
  if (!HasSampleInterval() || !IsValid()) return 0;
  COleDateTimeSpan interval = format::Read(*this, sensors::kSampleInterval);
  double days = interval.GetStatus() == COleDateTimeSpan::valid ? static_cast<double>(interval) : 0.0;
  ULONG elapsed = sensors::ElapsedSeconds(static_cast<ULONG>(index), days);
  return elapsed == sensors::kNoElapsedTime ? 0 : elapsed;
}

CStoreSensor* CStoreSensorsExt::GetByName(const char* key) const {
  if (key == nullptr || !IsValid()) return nullptr;
  for (const Entry& entry : sensors_) {
    if (entry.key == key) return entry.sensor.Get();
  }
  return nullptr;
}

CStoreSensor* CStoreSensorsExt::GetByIndex(size_t i) const {
  return i < sensors_.size() ? sensors_[i].sensor.Get() : nullptr;
}

bool CStoreSensorsExt::AddSensor(const char* storage_name, const char* key) {
  CKeloStorage child = IsValid() && storage_name != nullptr ? GetStorage(storage_name) : CKeloStorage();
  CManagedObjectPtr<CStoreSensor> sensor = MakeManaged<CStoreSensor>(child);
  sensor->SetTally(GetTally());
  sensors_.push_back({sensor, key != nullptr ? key : ""});
  return true;
}

bool CStoreSensorsExt::AddSample(const CSensorsValueMap& values, ULONG time) {
  // A set without values is no row: the time line stays with the samples.
  if (values.IsEmpty()) return false;
  bool timed = !time_line_ || time_line_->Add(time, false);
  bool added = AddValues(values);
  return timed && added;
}

bool CStoreSensorsExt::AddValues(const CSensorsValueMap& values) {
  if (values.IsEmpty() || !IsValid()) return false;
  DWORD now = GetTickCount();
  bool refresh = tick_mark_ + 1000u < now;
  if (refresh) tick_mark_ = now;
  bool notified = false;
  bool all_written = true;
  for (const Entry& entry : sensors_) {
    if (!entry.sensor->IsValid()) continue;
    auto found = values.Items().find(entry.key);
    LONG raw = found != values.Items().end() ? static_cast<LONG>(found->second) : format::sensor::kNoValue;
    all_written = entry.sensor->AddSample(raw) && all_written;
    if (refresh && !notified) notified = entry.sensor->NotifySamples();
  }
  return all_written;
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
  for (auto it = sensors_.begin(); it != sensors_.end();) {
    bool named = false;
    for (const std::string& key : wanted) named = named || key == it->key;
    CStoreSensor* sensor = it->sensor.Get();
    if (named && sensor->IsValid() && RemoveStorage(*sensor)) {
      if (notify) NotifyClients(STORE_CHANGE_TYPE_DELETE, sensor->GetInterface());
      it = sensors_.erase(it);
    } else {
      ++it;
    }
  }
  return true;
}

// --- CStoreSensorsGeneric ----------------------------------------------------

CStoreSensorsGeneric::CStoreSensorsGeneric(CGenericConfig* config)
    : CStoreSensorsExt(config != nullptr ? config->GetSampling() : 0), config_(config) {}

CStoreSensorsGeneric::~CStoreSensorsGeneric() = default;

bool CStoreSensorsGeneric::Init() {
  if (!CStoreSensorsExt::Init()) return false;
  if (IsValid() && config_) config_->RegisterSensors(this);
  return true;
}

bool CStoreSensorsGeneric::DescribeSampleInterval(const CKeloProperty& property) const {
  property.SetName(StringId(kSampleIntervalName));
  property.SetFormat(StringId(kSampleIntervalFormat));
  return CStoreSensors::DescribeSampleInterval(property);
}

}  // namespace kelo::parsers

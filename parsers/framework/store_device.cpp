#include "parsers/framework/store_device.h"

#include "parsers/framework/generic_config.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/record_layout.h"

using namespace kelo::parsers;
using layout::RecordSection;

namespace {

bool IsParserLinkState(ULONG value) {
  return value == kLinkDisconnected || value == kLinkConnected || value == kLinkRecording;
}

template <class W, class Make>
bool MakeInto(std::unique_ptr<W>& holder, Make make) {
  if (!holder) holder = make();
  return static_cast<bool>(holder);
}

}  // namespace

CStoreDevice::~CStoreDevice() {
  m_lines.reset();
  m_loads.reset();
  m_accessories.reset();
  m_counters.reset();
  m_calculatedValues.reset();
  m_statistics.reset();
  m_stages.reset();
  m_streamData.reset();
  m_processData.reset();
  m_sensors.reset();
  m_connection.reset();
  m_information.reset();
}

bool CStoreDevice::CreateCounters(std::unique_ptr<CStoreCounters>& holder) {
  return MakeInto(holder, [] { return std::make_unique<CStoreCounters>(); });
}

template <class W>
W* CStoreDevice::Open(std::unique_ptr<W>& holder, bool made, int section, bool create, bool* created) {
  if (!made || !holder) return nullptr;
  if (holder->IsValid() || !IsValid()) return holder.get();
  const layout::SectionLayout& info = layout::GetSection(static_cast<RecordSection>(section));
  holder->Attach(GetStorage(info.classId));
  if (!holder->IsValid() && create && info.name != nullptr) {
    CKeloStorage child = CreateStorage(info.name);
    if (child.IsValid()) {
      child.SetClass(info.classId);
      holder->Attach(child);
      if (created != nullptr) *created = true;
      NotifyClients(layout::kNotifyAdded, child.GetInterface());
    }
  }
  return holder.get();
}

CStoreDeviceInformation* CStoreDevice::GetDeviceInformation() {
  return Open(m_information, CreateDeviceInformation(m_information), static_cast<int>(RecordSection::DeviceInformation),
              false);
}

CStoreDeviceConnection* CStoreDevice::GetConnection() {
  if (!m_connection) m_connection = std::make_unique<CStoreDeviceConnection>();
  return Open(m_connection, true, static_cast<int>(RecordSection::Connection), false);
}

CStoreSensors* CStoreDevice::GetSensors() {
  CStoreSensors* sensors = Open(m_sensors, CreateSensors(m_sensors), static_cast<int>(RecordSection::Sensors), false);
  if (sensors != nullptr && sensors->IsValid() && !m_sensorsInitialised) {
    m_sensorsInitialised = true;
    sensors->Init();
  }
  return sensors;
}

CStoreProcessData* CStoreDevice::GetProcessData(bool create) {
  return Open(m_processData, CreateProcessData(m_processData), static_cast<int>(RecordSection::ProcessData), create);
}

CStoreStreamData* CStoreDevice::GetStreamData(bool create) {
  bool created = false;
  CStoreStreamData* writer =
      Open(m_streamData, CreateStreamData(m_streamData), static_cast<int>(RecordSection::StreamData), create, &created);
  if (created) writer->WriteParameter();
  return writer;
}

CStoreStages* CStoreDevice::GetStages(bool create) {
  return Open(m_stages, CreateStages(m_stages), static_cast<int>(RecordSection::Stages), create);
}

CStoreStatistics* CStoreDevice::GetStatistics(bool create) {
  return Open(m_statistics, CreateStatistics(m_statistics), static_cast<int>(RecordSection::Statistics), create);
}

CStoreCalculatedValues* CStoreDevice::GetCalculatedValues(bool create) {
  CStoreCalculatedValues* values = Open(m_calculatedValues, CreateCalculatedValues(m_calculatedValues),
                                        static_cast<int>(RecordSection::CalculatedValues), create);
  if (values != nullptr && values->IsValid()) values->Init();
  return values;
}

CStoreCounters* CStoreDevice::GetCounters() {
  return Open(m_counters, CreateCounters(m_counters), static_cast<int>(RecordSection::Counters), false);
}

CStoreAccessories* CStoreDevice::GetAccessories(bool create) {
  return Open(m_accessories, CreateAccessories(m_accessories), static_cast<int>(RecordSection::Accessories), create);
}

CStoreLoads* CStoreDevice::GetLoads(bool create) {
  return Open(m_loads, CreateLoads(m_loads), static_cast<int>(RecordSection::Loads), create);
}

CStoreLines* CStoreDevice::GetLines(bool create) {
  return Open(m_lines, CreateLines(m_lines), static_cast<int>(RecordSection::Lines), create);
}

ULONG CStoreDevice::GetLinkState() {
  CStoreDeviceInformation* information = GetDeviceInformation();
  return information != nullptr ? information->GetUnitLinkState() : kLinkMissing;
}

bool CStoreDevice::SetLinkState(ULONG value) {
  if (!IsParserLinkState(value)) return false;
  CStoreDeviceInformation* information = GetDeviceInformation();
  if (information == nullptr || !information->IsValid()) return false;
  ULONG current = information->GetUnitLinkState();
  if (!IsParserLinkState(current)) return false;
  if (current == value) return true;
  return information->SetUnitLinkState(value);
}

LONG CStoreDevice::GetDeviceWaitTime() {
  CStoreDeviceInformation* information = GetDeviceInformation();
  return information != nullptr ? information->GetValue21() : 0;
}

LONG CStoreDevice::GetLastCycleNumber() {
  CStoreDeviceInformation* information = GetDeviceInformation();
  return information != nullptr ? information->GetValue12() : -1;
}

ULONG CStoreDevice::GetParserFlags() const {
  if (!IsValid()) return 0;
  CKeloStorage parser = GetStorage(kClassParserSection);
  if (!parser.IsValid()) return 0;
  CKeloProperty property = parser.GetProperty(kPropertyParserFlags, sofNoCreate);
  if (!property.IsValid() || !property.HasValue()) return 0;
  return property.GetValueULong();
}

// --- CStoreDeviceGeneric -------------------------------------------------------

CStoreDeviceGeneric::CStoreDeviceGeneric(CGenericConfig* config) : m_config(config) {}
CStoreDeviceGeneric::~CStoreDeviceGeneric() = default;

int CStoreDeviceGeneric::Sections() const { return m_config ? m_config->GetRecordSections() : 0; }

bool CStoreDeviceGeneric::CreateDeviceInformation(std::unique_ptr<CStoreDeviceInformation>& holder) {
  return MakeInto(holder, [this] { return std::make_unique<CStoreDeviceInformationGeneric>(m_config.Get()); });
}

bool CStoreDeviceGeneric::CreateSensors(std::unique_ptr<CStoreSensors>& holder) {
  if ((Sections() & 1) == 0) return false;
  return MakeInto(holder, [this] { return std::make_unique<CStoreSensorsGeneric>(m_config.Get()); });
}

bool CStoreDeviceGeneric::CreateProcessData(std::unique_ptr<CStoreProcessData>& holder) {
  return MakeInto(holder, [this] { return std::make_unique<CStoreProcessDataGeneric>(m_config.Get()); });
}

bool CStoreDeviceGeneric::CreateStreamData(std::unique_ptr<CStoreStreamData>& holder) {
  return MakeInto(holder, [] { return std::make_unique<CStoreStreamData>(0); });
}

bool CStoreDeviceGeneric::CreateStages(std::unique_ptr<CStoreStages>& holder) {
  if ((Sections() & 1) == 0) return false;
  return MakeInto(holder, [] { return std::make_unique<CStoreStages>(); });
}

bool CStoreDeviceGeneric::CreateStatistics(std::unique_ptr<CStoreStatistics>& holder) {
  if ((Sections() & 1) == 0) return false;
  return MakeInto(holder, [] { return std::make_unique<CStoreStatistics>(); });
}

bool CStoreDeviceGeneric::CreateCalculatedValues(std::unique_ptr<CStoreCalculatedValues>& holder) {
  if ((Sections() & 3) != 3) return false;
  return MakeInto(holder, [this] { return std::make_unique<CStoreCalculatedValuesGeneric>(m_config.Get()); });
}

bool CStoreDeviceGeneric::CreateAccessories(std::unique_ptr<CStoreAccessories>& holder) {
  if (!m_config || (m_config->GetExtraSections() & 2) == 0) return false;
  return MakeInto(holder, [] { return std::make_unique<CStoreAccessories>(); });
}

bool CStoreDeviceGeneric::CreateLoads(std::unique_ptr<CStoreLoads>& holder) {
  if (!m_config || (m_config->GetExtraSections() & 4) == 0) return false;
  return MakeInto(holder, [] { return std::make_unique<CStoreLoads>(); });
}

bool CStoreDeviceGeneric::CreateLines(std::unique_ptr<CStoreLines>& holder) {
  if ((Sections() & 4) == 0) return false;
  return MakeInto(holder, [] { return std::make_unique<CStoreLines>(); });
}

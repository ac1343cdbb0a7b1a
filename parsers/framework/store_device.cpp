#include "parsers/framework/store_device.h"

#include "record_format/accessories.h"
#include "record_format/calculated_values.h"
#include "record_format/connection.h"
#include "record_format/counters.h"
#include "record_format/device_information.h"
#include "record_format/lines.h"
#include "record_format/process_data.h"
#include "record_format/sensors.h"
#include "record_format/stages.h"
#include "record_format/stream_data.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/parser_ids.h"

namespace kelo::parsers {

using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace format = kelo::record_format;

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
  lines_.reset();
  loads_.reset();
  accessories_.reset();
  counters_.reset();
  calculated_values_.reset();
  statistics_.reset();
  stages_.reset();
  stream_data_.reset();
  process_data_.reset();
  sensors_.reset();
  connection_.reset();
  information_.reset();
}

bool CStoreDevice::CreateCounters(std::unique_ptr<CStoreCounters>& holder) {
  return MakeInto(holder, [] { return std::make_unique<CStoreCounters>(); });
}

CStoreDevice::Place CStoreDevice::FoundBy(format::Section section) { return {format::SectionClass(section), nullptr}; }

CStoreDevice::Place CStoreDevice::MadeAs(format::Section section) {
  return {format::SectionClass(section), format::SectionName(section)};
}

template <class W>
W* CStoreDevice::Open(std::unique_ptr<W>& holder, bool made, Place place, bool create, bool* created) {
  if (!made || !holder) return nullptr;
  holder->SetTally(&tally_);
  if (holder->IsValid() || !IsValid()) return holder.get();
  holder->Attach(GetStorage(place.class_id));
  if (!holder->IsValid() && create && place.name != nullptr) {
    CKeloStorage child = CreateStorage(place.name);
    if (!child.IsValid()) {
      tally_.NoteFailure();
    } else {
      if (!child.SetClass(place.class_id)) tally_.NoteFailure();
      holder->Attach(child);
      if (created != nullptr) *created = true;
      NotifyClients(STORE_CHANGE_TYPE_INSERT, child.GetInterface());
    }
  }
  return holder.get();
}

CStoreDeviceInformation* CStoreDevice::GetDeviceInformation() {
  return Open(information_, CreateDeviceInformation(information_), FoundBy(format::information::kSection), false);
}

CStoreDeviceConnection* CStoreDevice::GetConnection() {
  if (!connection_) connection_ = std::make_unique<CStoreDeviceConnection>();
  return Open(connection_, true, Place{format::connection::kClass, nullptr}, false);
}

CStoreSensors* CStoreDevice::GetSensors() {
  CStoreSensors* sensors = Open(sensors_, CreateSensors(sensors_), FoundBy(format::sensors::kSection), false);
  if (sensors != nullptr && sensors->IsValid() && !sensors_initialised_) {
    sensors_initialised_ = true;
    sensors->Init();
  }
  return sensors;
}

CStoreProcessData* CStoreDevice::GetProcessData(bool create) {
  return Open(process_data_, CreateProcessData(process_data_), MadeAs(format::process_data::kSection), create);
}

CStoreStreamData* CStoreDevice::GetStreamData(bool create) {
  bool created = false;
  CStoreStreamData* writer =
      Open(stream_data_, CreateStreamData(stream_data_), MadeAs(format::stream_data::kSection), create, &created);
  if (created) writer->WriteParameter();
  return writer;
}

CStoreStages* CStoreDevice::GetStages(bool create) {
  return Open(stages_, CreateStages(stages_), MadeAs(format::stages::kSection), create);
}

CStoreStatistics* CStoreDevice::GetStatistics(bool create) {
  return Open(statistics_, CreateStatistics(statistics_), MadeAs(format::statistics::kSection), create);
}

CStoreCalculatedValues* CStoreDevice::GetCalculatedValues(bool create) {
  CStoreCalculatedValues* values = Open(calculated_values_, CreateCalculatedValues(calculated_values_),
                                        MadeAs(format::calculated_values::kSection), create);
  if (values != nullptr && values->IsValid()) values->Init();
  return values;
}

CStoreCounters* CStoreDevice::GetCounters() {
  return Open(counters_, CreateCounters(counters_), FoundBy(format::counters::kSection), false);
}

CStoreAccessories* CStoreDevice::GetAccessories(bool create) {
  return Open(accessories_, CreateAccessories(accessories_), MadeAs(format::accessories::kSection), create);
}

CStoreLoads* CStoreDevice::GetLoads(bool create) {
  return Open(loads_, CreateLoads(loads_), MadeAs(format::loads::kSection), create);
}

CStoreLines* CStoreDevice::GetLines(bool create) {
  return Open(lines_, CreateLines(lines_), MadeAs(format::lines::kSection), create);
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
  return information != nullptr ? information->GetWaitTime() : 0;
}

LONG CStoreDevice::GetLastCycleNumber() {
  CStoreDeviceInformation* information = GetDeviceInformation();
  return information != nullptr ? information->GetCycleCounter() : -1;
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

CStoreDeviceGeneric::CStoreDeviceGeneric(CGenericConfig* config) : config_(config) {}
CStoreDeviceGeneric::~CStoreDeviceGeneric() = default;

int CStoreDeviceGeneric::Sections() const { return config_ ? config_->GetRecordSections() : 0; }

bool CStoreDeviceGeneric::CreateDeviceInformation(std::unique_ptr<CStoreDeviceInformation>& holder) {
  return MakeInto(holder, [this] { return std::make_unique<CStoreDeviceInformationGeneric>(config_.Get()); });
}

bool CStoreDeviceGeneric::CreateSensors(std::unique_ptr<CStoreSensors>& holder) {
  if ((Sections() & 1) == 0) return false;
  return MakeInto(holder, [this] { return std::make_unique<CStoreSensorsGeneric>(config_.Get()); });
}

bool CStoreDeviceGeneric::CreateProcessData(std::unique_ptr<CStoreProcessData>& holder) {
  return MakeInto(holder, [this] { return std::make_unique<CStoreProcessDataGeneric>(config_.Get()); });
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
  return MakeInto(holder, [this] { return std::make_unique<CStoreCalculatedValuesGeneric>(config_.Get()); });
}

bool CStoreDeviceGeneric::CreateAccessories(std::unique_ptr<CStoreAccessories>& holder) {
  if (!config_ || (config_->GetExtraSections() & 2) == 0) return false;
  return MakeInto(holder, [] { return std::make_unique<CStoreAccessories>(); });
}

bool CStoreDeviceGeneric::CreateLoads(std::unique_ptr<CStoreLoads>& holder) {
  if (!config_ || (config_->GetExtraSections() & 4) == 0) return false;
  return MakeInto(holder, [] { return std::make_unique<CStoreLoads>(); });
}

bool CStoreDeviceGeneric::CreateLines(std::unique_ptr<CStoreLines>& holder) {
  if ((Sections() & 4) == 0) return false;
  return MakeInto(holder, [] { return std::make_unique<CStoreLines>(); });
}

}  // namespace kelo::parsers

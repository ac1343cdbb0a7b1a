#include "parsers/hpp_generic/states_hp.h"

#include "parsers/framework/com_parser.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/hpp_generic/hpp_generic_family.h"
#include "parsers/hpp_generic/store_device_hp.h"
#include "parsers/hpp_generic/token_hp.h"
#include "parsers/stream/store_device_information_sensor_module.h"

namespace kelo::parsers::hpp {

using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr StreamSensor kHpSensors[] = {
    {"Sensor01", kHpSensor01}, {"Sensor02", kHpSensor02}, {"Sensor03", kHpSensor03},
    {"Sensor04", kHpSensor04}, {"Sensor05", kHpSensor05}, {"Sensor06", kHpSensor06},
    {"Sensor10", kHpSensor10}, {"Sensor11", kHpSensor11}, {"Sensor12", kHpSensor12},
};

constexpr StreamRecordSpec kRecord = {
    .process_data = kStart | kEnd | kDuration | kStage | kParameters | kChargeNumber,
    .device_id = true,
    .cycle_counter = false,
    .sections = kSensors | kStreamData | kStages | kStatistics,
    .sampling = CStoreSensorsExt::kSamplingTimeLine,
    .sensors = kHpSensors,
    .make_information = CStoreDeviceInformationSensorModule::Make,
};

constexpr StreamCycleSpec kCycle = {.initial_stage = kHpStart, .sample_interval = 0};

void Merge(CSensorsValueMap& into, const CSensorsValueMap& values) {
  for (const auto& [sensor, value] : values.Items()) into.Set(sensor, value);
}

}  // namespace

const StreamRecordSpec& HpRecordSpec() { return kRecord; }

CProcessHp::CProcessHp(CComParser* parser) : CProcessStream(parser, kRecord, kCycle) {}

bool CProcessHp::CreateRecordWriter() {
  if (!record_) record_ = std::make_unique<CStoreRecordHp>();
  return static_cast<bool>(record_);
}

bool CProcessHp::SetLastCalibrationDate(const COleDateTime& date) {
  if (date.GetStatus() != COleDateTime::valid) return false;
  using Information = CStoreDeviceInformationSensorModule;
  bool written = true;
  if (const auto* own = Information::Of(parser_ != nullptr ? parser_->GetStoreDevice() : nullptr)) {
    written = own->SetLastCalibration(date) && written;
  }
  if (const auto* record = Information::Of(GetRecordDevice())) written = record->SetLastCalibration(date) && written;
  return written;
}

CStatePtr CStatesHp::CreateInitialState() { return MakeManagedAs<CState, CStateDisconnectedHp>(); }

bool CStateDisconnectedHp::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  return token != nullptr && token->GetKind() != kHpKelo;
}

CStatePtr CStateDisconnectedHp::NextState(CComParser*, IUnknown*) { return MakeManagedAs<CState, CStateConnectedHp>(); }

bool CStateConnectedHp::AcceptToken(CComParser*, IUnknown* host, CToken* token) {
  if (token == nullptr) return false;
  switch (token->GetKind()) {
    case kHpInfo: {
      const ULONG stage = static_cast<const CTokenHpInfo&>(*token).GetStage();
      return stage == kHpStart || stage == kHpHeating;
    }
    case kHpKelo: return static_cast<const CTokenHpKelo&>(*token).GetWhat() != HpKelo::kValues;
    case kHpRubbish: token->SendReply(host); return false;
    default: return false;
  }
}

CStatePtr CStateConnectedHp::NextStateOnTimeout(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateDisconnectedHp>();
}

CStatePtr CStateConnectedHp::NextStateRecording(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateRecordingHp>();
}

CStatePtr CStateRecordingHp::NextState(CComParser*, IUnknown*) { return MakeManagedAs<CState, CStateConnectedHp>(); }

bool CStateRecordingHp::CreateProcess(CComParser* parser) {
  if (!cycle_) {
    cycle_ = MakeManaged<CProcessHp>(parser);
    combination_ = parser != nullptr ? parser->GetModelVariant() : 0;
  }
  return static_cast<bool>(cycle_);
}

CStatePtr CStateRecordingHp::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !cycle_ || !token->IsValid()) return {};
  switch (token->GetKind()) {
    case kHpInfo: return OnStatus(parser, host, static_cast<const CTokenHpInfo&>(*token));
    case kHpData: OnMeasurement(parser, static_cast<const CTokenHpData&>(*token)); return {};
    case kHpKelo: OnSensorModule(parser, static_cast<const CTokenHpKelo&>(*token)); return {};
    default: token->SendReply(host); return {};
  }
}

CStatePtr CStateRecordingHp::OnStatus(CComParser* parser, IUnknown* host, const CTokenHpInfo& token) {
  ULONG stage = token.GetStage();
  if (stage == kHpStart && cycle_->GetStage() > kHpStart && combination_ != kHpNoReconnaissance) {
    returned_to_start_ = true;
  }
  if (returned_to_start_ && stage == kHpStart) stage = kHpReconnaissance;
  cycle_->OnStageChange(stage);
  if (stage == kHpEndOfCycle) return EndCycle(parser, host);
  if (stage == kHpCooling || stage == kHpPressureBalance) cycle_->SetSucceeded(true);
  cycle_->SetStage(stage, false);
  return {};
}

void CStateRecordingHp::OnMeasurement(CComParser* parser, const CTokenHpData& token) {
  if (returned_to_start_) return;
  if (combination_ == kHpCombined) {
    Merge(assembled_, token.Samples());
    return;
  }
  AddSample(parser, token.Samples());
}

void CStateRecordingHp::OnSensorModule(CComParser* parser, const CTokenHpKelo& token) {
  switch (token.GetWhat()) {
    case HpKelo::kValues:
      if (returned_to_start_ || combination_ != kHpCombined) return;
      Merge(assembled_, token.Samples());
      // Only once the controller's readings are there too.
      if (assembled_.Items().size() > token.Samples().Items().size()) AddSample(parser, assembled_);
      return;
    case HpKelo::kSerialNumber:
      if (!token.GetSerialNumber().empty()) cycle_->SetCircuitId(token.GetSerialNumber().c_str(), true);
      return;
    case HpKelo::kLastCalibration:
      if (token.GetLastCalibration()) cycle_->SetLastCalibrationDate(*token.GetLastCalibration());
      return;
    case HpKelo::kVersion: return;
  }
}

void CStateRecordingHp::AddSample(CComParser* parser, const CSensorsValueMap& values) {
  if (values.IsEmpty() || parser == nullptr) return;
  const ULONGLONG now = parser->GetTimeBase();
  if (!first_sample_time_) first_sample_time_ = now;
  const ULONGLONG elapsed = now > *first_sample_time_ ? now - *first_sample_time_ : 0;
  cycle_->AddSampleAt(values, static_cast<ULONG>(elapsed));
}

}  // namespace kelo::parsers::hpp

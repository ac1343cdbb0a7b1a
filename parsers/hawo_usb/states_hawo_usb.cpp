#include "parsers/hawo_usb/states_hawo_usb.h"

#include "platform/contracts/parser_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/sys/clock.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/hawo_usb/parser_strings.h"
#include "parsers/hawo_usb/token_hawo_usb.h"
#include "parsers/stream/line_units.h"

namespace kelo::parsers::hawo_usb {

using kelo::corelib::CKeloStorage;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

namespace format = kelo::record_format;

constexpr stream::StreamSensor kSensors[] = {
    {"Sensor01", kTemperatureSensor},
    {"Sensor02", kForceSensor},
    {"Sensor03", kTimeSensor},
    {"Sensor04", kSpeedSensor},
};

constexpr stream::StreamRecordSpec kRecord = {
    .process_data = stream::kStart | stream::kEnd | stream::kDuration | stream::kStage | stream::kParameters |
                    stream::kChargeNumber | stream::kProgramName | stream::kResult,
    .device_id = true,
    .cycle_counter = false,
    .sections = stream::kSensors | stream::kStreamData | stream::kStages | stream::kStatistics,
    .sampling = CStoreSensorsExt::kSamplingInterval | CStoreSensorsExt::kSamplingTimeMode,
    .sensors = kSensors};

constexpr ULONG kStageRunning = 3;
// One sample per seal at a 1-second interval; the record's start and end
// come from the seals.
constexpr stream::StreamCycleSpec kCycle = {
    .initial_stage = kStageRunning, .sample_interval = 1, .start_from_data = true, .sensors_time_mode = 1};

// The display range and unit of a sensor that reports in imperial units.
struct ImperialSensor {
  const char* storage_name;
  double minimum;
  double maximum;
  ULONG unit;
  bool speed_only;
};
constexpr ImperialSensor kImperialSensors[] = {
    {"Sensor01", 100.0, 500.0, 1, false},
    {"Sensor02", 0.0, 50.0, 1, false},
    {"Sensor04", 0.0, 120.0, 3, true},
};

const CTokenHawoUsbSeal* AsSeal(const CToken* token) {
  return token != nullptr && token->IsValid() && token->GetKind() == kKindSeal
             ? static_cast<const CTokenHawoUsbSeal*>(token)
             : nullptr;
}

bool SameSerial(const VARIANT& kept, const VARIANT* seal) {
  return seal != nullptr && kept.vt == VT_UI4 && seal->vt == VT_UI4 && kept.ulVal == seal->ulVal;
}

bool SameText(const VARIANT& kept, const VARIANT* seal) {
  return seal != nullptr && stream::TextOf(&kept) == stream::TextOf(seal) && kept.vt == seal->vt;
}

COleDateTime Now() { return COleDateTime::GetCurrentTime(); }

CComVariant DateValue(const COleDateTime& time) { return CComVariant(static_cast<DATE>(time), VT_DATE); }

}  // namespace

const stream::StreamRecordSpec& RecordSpec() { return kRecord; }

CStatePtr CStatesHawoUsb::CreateInitialState() { return MakeManagedAs<CState, CStateDisconnectedHawoUsb>(); }

bool CStateDisconnectedHawoUsb::AcceptToken(CComParser*, IUnknown*, CToken* token) { return AsSeal(token) != nullptr; }

CStatePtr CStateDisconnectedHawoUsb::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedHawoUsb>();
}

bool CStateConnectedHawoUsb::AcceptToken(CComParser*, IUnknown*, CToken* token) { return AsSeal(token) != nullptr; }

CStatePtr CStateConnectedHawoUsb::NextStateRecording(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateRecordingHawoUsb>();
}

CStatePtr CStateRecordingHawoUsb::OnEnter(CComParser* parser, IUnknown* host, CToken* token) {
  CStatePtr answer = CStateRecording::OnEnter(parser, host, token);
  if (!entered_) return answer;
  opened_ = Now();
  cycle_->SetSucceeded(true);
  return answer;
}

CStatePtr CStateRecordingHawoUsb::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  const CTokenHawoUsbSeal* seal = AsSeal(token);
  if (seal == nullptr || !cycle_) return {};
  if (seals_ != 0 && !BelongsToRecord(*seal)) return Close(parser, host);
  if (seals_ == 0) Open(*seal);
  AddSeal(parser, *seal);
  token->MarkConsumed();
  return {};
}

void CStateRecordingHawoUsb::Open(const CTokenHawoUsbSeal& seal) {
  serial_ = seal.Values().Get(kSerialNumber);
  operator_ = seal.Values().Get(kOperator);
  speed_machine_ = seal.IsSpeedMachine();
  imperial_ = seal.IsImperial();
  cycle_->SetDeviceId(serial_);
  cycle_->DeleteSensor(CComVariant(speed_machine_ ? kTimeSensor : kSpeedSensor));
  if (imperial_) SetImperialSensors();
  table_.SetShape(speed_machine_, imperial_);
  const std::string user = stream::TextOf(&operator_);
  if (!user.empty()) {
    const CComVariant caption = stream::ModuleText(kIdsOperator);
    cycle_->AddLine(caption, false);
    cycle_->AddLine(user.c_str(), true);
    cycle_->AddLine("", true);
  }
  cycle_->AddLine(table_.Header().c_str(), false);
}

// The device module describes the sensors in metric units; a sealer that
// reports in imperial ones shows its values in their ranges and units.
void CStateRecordingHawoUsb::SetImperialSensors() const {
  const CKeloStorage device = cycle_->GetRecord().GetStorage(format::SectionClass(format::Section::Device));
  const CKeloStorage sensors = device.GetStorage(format::SectionClass(format::Section::Sensors));
  if (!sensors.IsValid()) return;
  for (const ImperialSensor& imperial : kImperialSensors) {
    if (imperial.speed_only && !speed_machine_) continue;
    const CKeloStorage sensor = sensors.GetStorage(imperial.storage_name);
    if (!sensor.IsValid()) continue;
    sensor.GetProperty(format::sensor::kRange.id).SetRangeDouble(imperial.minimum, imperial.maximum, VT_R8);
    sensor.GetProperty(format::sensor::kUnit.id).SetValueULong(imperial.unit, false, true);
  }
}

bool CStateRecordingHawoUsb::BelongsToRecord(const CTokenHawoUsbSeal& seal) const {
  return SameSerial(serial_, seal.Values().Find(kSerialNumber)) && SameText(operator_, seal.Values().Find(kOperator)) &&
         seal.IsSpeedMachine() == speed_machine_ && seal.IsImperial() == imperial_;
}

void CStateRecordingHawoUsb::AddSeal(CComParser* parser, const CTokenHawoUsbSeal& seal) {
  if (const std::optional<COleDateTime> sealed = seal.SealedAt()) {
    if (!earliest_ || *sealed < *earliest_) earliest_ = sealed;
    if (!latest_ || *latest_ < *sealed) latest_ = sealed;
    // Kept in the record at once, so that a batch the parser is let go of
    // before it closes still tells when it ran.
    cycle_->SetStartDateTime(DateValue(*earliest_));
    cycle_->SetEndDateTime(DateValue(*latest_));
  } else if (parser != nullptr) {
    parser->GetLog().ReportOnce(ParserLimit::kUnreadableLine,
                                "a seal whose date is no date was recorded without it");
  }
  cycle_->AddSample(seal.Samples());
  cycle_->AddLine(table_.Row(seal).c_str(), false);
  ++seals_;
}

CStatePtr CStateRecordingHawoUsb::OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT&,
                                            VARIANT*) {
  if (cycle_ && hint.vt == VT_I4 && hint.lVal == kHintEndCycle) return Close(parser, host);
  return {};
}

CStatePtr CStateRecordingHawoUsb::Close(CComParser* parser, IUnknown* host) {
  cycle_->SetStartDateTime(DateValue(earliest_ ? *earliest_ : opened_));
  cycle_->SetEndDateTime(DateValue(latest_ ? *latest_ : Now()));
  return EndCycle(parser, host);
}

CStatePtr CStateRecordingHawoUsb::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedHawoUsb>();
}

bool CStateRecordingHawoUsb::CreateProcess(CComParser* parser) {
  if (!cycle_) cycle_ = MakeManaged<stream::CProcessStream>(parser, kRecord, kCycle);
  return static_cast<bool>(cycle_);
}

}  // namespace kelo::parsers::hawo_usb

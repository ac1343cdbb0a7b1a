#include "parsers/jnj_sterradnx/states_sterradnx.h"

#include <cstdio>
#include <memory>

#include "platform/atl/coledatetime.h"
#include "platform/sys/clock.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"
#include "platform/contracts/parser_interfaces.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/jnj_sterradnx/jnj_sterradnx_family.h"
#include "parsers/jnj_sterradnx/parser_strings.h"
#include "parsers/jnj_sterradnx/token_sterradnx.h"
#include "parsers/stream/line_units.h"
#include "parsers/stream/stream_store.h"

namespace kelo::parsers::sterradnx {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr StreamSensor kNxSensors[] = {
    {"Sensor01", kNxSensor01}, {"Sensor02", kNxSensor02}, {"Sensor03", kNxSensor03},
    {"Sensor04", kNxSensor04}, {"Sensor05", kNxSensor05}, {"Sensor06", kNxSensor06},
    {"Sensor08", kNxSensor08}, {"Sensor09", kNxSensor09}, {"Sensor07", kNxSensor07},
};

// Device information with the record type (property 14, "IMS" for a
// device of reduced measurements).
class CStoreDeviceInformationSterradNx : public CStoreDeviceInformationStream {
 public:
  using CStoreDeviceInformationStream::CStoreDeviceInformationStream;

  static std::unique_ptr<CStoreDeviceInformation> Make(const StreamRecordSpec& spec) {
    return std::make_unique<CStoreDeviceInformationSterradNx>(spec);
  }
  bool HasCircuitId() const override { return true; }
  bool DescribeCircuitId(const CKeloProperty& property) const override {
    property.SetName(StringId(kIdsRecordType));
    return CStoreDeviceInformationStream::DescribeCircuitId(property);
  }
};

constexpr StreamRecordSpec kRecord = {
    .process_data = kStart | kEnd | kDuration | kStage | kParameters | kChargeNumber | kProgramName | kResult,
    .device_id = true,
    .cycle_counter = true,
    .sections = kSensors | kStreamData | kStages | kStatistics,
    .sampling = CStoreSensorsExt::kSamplingTimeLine,
    .sensors = kNxSensors,
    .make_information = CStoreDeviceInformationSterradNx::Make,
};

constexpr StreamCycleSpec kCycle = {.initial_stage = 3, .sample_interval = 1, .start_from_data = true};

constexpr ULONG kStageRunning = 3;
constexpr std::uint32_t kLastPhase = 19;
constexpr std::uint32_t kResultOk = 1;
constexpr const char* kReducedRecordType = "IMS";

std::string Text(UINT id) {
  const CComVariant text = ModuleText(id);
  return TextOf(&text);
}

CComVariant DateOf(std::time_t time) { return CComVariant(static_cast<DATE>(COleDateTime(time)), VT_DATE); }

// The transport's signal after a message and on every time-out; what the
// transport makes of it is its own business, and a transport that cannot
// take it changes nothing here.
void SignalTransport(IUnknown* host) { (void)CStateExt::SendVariant(CComVariant(kHintReconnect), host); }

// The record's definition of a sensor; invalid when the record has none.
CKeloStorage RecordSensor(const CProcess& cycle, const char* name) {
  namespace format = kelo::record_format;
  return cycle.GetRecord()
      .GetStorage(format::SectionClass(format::Section::Device))
      .GetStorage(format::SectionClass(format::Section::Sensors))
      .GetStorage(name);
}

constexpr const char* kRangedSensors[] = {"Sensor05", "Sensor06", "Sensor07"};
constexpr ULONG kRangedUnit = 4;
constexpr double kRangeTop = 200000;
constexpr double kReducedOffset = -2000;

// A device that reports no range flag measures these from 0 in unit 4.
void RangeFromZero(const CProcess& cycle) {
  namespace sensor = kelo::record_format::sensor;
  for (const char* name : kRangedSensors) {
    const CKeloStorage definition = RecordSensor(cycle, name);
    if (!definition.IsValid()) continue;
    definition.CreateProperty(sensor::kRange.id).SetRangeDouble(0, kRangeTop, VT_I4);
    definition.CreateProperty(sensor::kUnit.id).SetValueULong(kRangedUnit, false, true);
    definition.CreateProperty(sensor::kFactor.id).SetValueDouble(1, VT_R8, false, true);
  }
}

// Reduced measurements read those of unit 4 from an offset below 0.
void RangeFromOffset(const CProcess& cycle) {
  namespace sensor = kelo::record_format::sensor;
  for (const char* name : kRangedSensors) {
    const CKeloStorage definition = RecordSensor(cycle, name);
    if (!definition.IsValid()) continue;
    const CKeloProperty unit = definition.GetProperty(sensor::kUnit.id, sofNoCreate);
    if (!unit.IsValid() || unit.GetValueULong() != kRangedUnit) continue;
    definition.CreateProperty(sensor::kRange.id).SetRangeDouble(kReducedOffset, kRangeTop, VT_I4);
    definition.CreateProperty(sensor::kOffset.id).SetValueDouble(kReducedOffset, VT_R8, false, true);
  }
}

void ResetFraming(CComParser* parser) {
  if (parser == nullptr) return;
  if (auto* data = dynamic_cast<CParseDataSterradNx*>(parser->GetParseData())) data->ResetFraming();
}

}  // namespace

const StreamRecordSpec& RecordSpec() { return kRecord; }

ULONG StageOfPhase(std::uint32_t phase) {
  return phase >= 1 && phase <= kLastPhase ? static_cast<ULONG>(phase) + kStageRunning : kStageRunning;
}

CStatePtr CStatesSterradNx::CreateInitialState() { return MakeManagedAs<CState, CStateDisconnectedSterradNx>(); }

// --- disconnected ---------------------------------------------------------------

bool CStateDisconnectedSterradNx::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  return token != nullptr && token->GetKind() >= kNxRubbish && token->GetKind() <= kNxEnd;
}

CStatePtr CStateDisconnectedSterradNx::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedSterradNx>();
}

CStatePtr CStateDisconnectedSterradNx::OnTimeout(CComParser* parser, IUnknown* host) {
  ResetFraming(parser);
  SignalTransport(host);
  last_activity_ = GetTickCount64();
  return {};
}

// --- connected ------------------------------------------------------------------

bool CStateConnectedSterradNx::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  return token != nullptr && token->GetKind() == kNxStart;
}

CStatePtr CStateConnectedSterradNx::OnTimeout(CComParser* parser, IUnknown* host) {
  ResetFraming(parser);
  SignalTransport(host);
  return NextStateOnTimeout(parser, host);
}

CStatePtr CStateConnectedSterradNx::NextStateOnTimeout(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateDisconnectedSterradNx>();
}

CStatePtr CStateConnectedSterradNx::NextStateRecording(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateRecordingSterradNx>();
}

// --- recording ------------------------------------------------------------------

bool CStateRecordingSterradNx::CreateProcess(CComParser* parser) {
  if (!cycle_) cycle_ = MakeManaged<CProcessStream>(parser, kRecord, kCycle);
  return static_cast<bool>(cycle_);
}

CStatePtr CStateRecordingSterradNx::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedSterradNx>();
}

CStatePtr CStateRecordingSterradNx::OnTimeout(CComParser* parser, IUnknown* host) {
  ResetFraming(parser);
  SignalTransport(host);
  return GiveUp(parser, host);
}

CStatePtr CStateRecordingSterradNx::GiveUp(CComParser* parser, IUnknown* host) {
  result_ok_ = false;
  return EndCycle(parser, host);
}

// The annotation lines go to the record however the cycle ends: what the
// message said is kept even when the message never ended whole.
void CStateRecordingSterradNx::OnCycleEnd(CComParser*, IUnknown*) {
  if (!cycle_) return;
  for (const std::string& line : annotations_) cycle_->AddLine(line.c_str(), false);
  annotations_.clear();
  cycle_->SetSucceeded(result_ok_);
}

CStatePtr CStateRecordingSterradNx::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !cycle_) return {};
  switch (token->GetKind()) {
    case kNxData:
      if (token->IsValid()) TakeRecord(parser, static_cast<const CTokenSterradNxData&>(*token));
      return {};
    case kNxEnd: {
      CStatePtr next = EndCycle(parser, host);
      // A lost acknowledgement is the device's to repeat the message for.
      (void)SendBytes(kAcknowledgement, sizeof kAcknowledgement, host);
      SignalTransport(host);
      return next;
    }
    case kNxStart:
      // The first header is this cycle's own. Another one is the header of
      // the next message: this one was cut, and Connected takes the same
      // header to start the next cycle.
      if (!has_header_) {
        has_header_ = true;
        return {};
      }
      keep_tokens_ = true;
      return GiveUp(parser, host);
    case kNxCut: return GiveUp(parser, host);
    default: return {};
  }
}

void CStateRecordingSterradNx::Annotate(CComParser* parser, UINT label, const std::string& value) {
  if (value.empty()) return;
  if (annotations_.size() >= kMaxAnnotationLines) {
    if (parser != nullptr) {
      parser->GetLog().ReportOnce(ParserLimit::kUnreadableLine,
                                  "Sterrad NX: a message carries more annotation lines than are kept; "
                                  "the further ones are dropped");
    }
    return;
  }
  annotations_.push_back(Text(label) + value + "\n");
}

void CStateRecordingSterradNx::TakeRecord(CComParser* parser, const CTokenSterradNxData& record) {
  const unsigned type = record.GetType();
  auto number = [&]() -> std::string {
    const std::optional<std::uint32_t> value = record.Number();
    if (!value) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(*value));
    return text;
  };
  switch (record.GetClass()) {
    case 'S':
      switch (type) {
        case 3: {
          const std::string id = record.Text();
          if (!id.empty()) cycle_->SetDeviceId(id.c_str());
          return;
        }
        case 4: Annotate(parser, kIdsServiceName, record.Text()); return;
        case 5: Annotate(parser, kIdsOperator, record.Text()); return;
        case 6: Annotate(parser, kIdsBarCode, record.Text()); return;
        case 7: cycle_->SetProgramName(record.Text().c_str(), false); return;
        case 8: Annotate(parser, kIdsAnnotations, record.Text()); return;
        default: return;
      }
    case 'N':
      if (type == 1) Annotate(parser, kIdsBarCodeNumbers, record.Text());
      return;
    case 'I':
      if (!record.Number()) return;
      switch (type) {
        case 1: cycle_->SetCycleCounter(static_cast<ULONG>(*record.Number())); return;
        case 2: Annotate(parser, kIdsDailyCycle, number()); return;
        case 3: result_ok_ = *record.Number() == kResultOk; return;
        case 9:
          if (*record.Number() == 0) RangeFromZero(*cycle_);
          return;
        default: return;
      }
    case 'D': {
      const std::optional<std::time_t> time = record.Time();
      if (!time) return;
      switch (type) {
        case 1: {
          const CString date = COleDateTime(*time).Format(Text(kIdsDateFormat).c_str());
          Annotate(parser, kIdsExpiry, date.GetString());
          return;
        }
        case 2:
          first_sample_ = *time;
          cycle_->SetStartDateTime(DateOf(*time));
          return;
        case 3: cycle_->SetEndDateTime(DateOf(*time)); return;
        default: return;
      }
    }
    case kMeasurementClass: TakeMeasurement(record); return;
    default: return;
  }
}

void CStateRecordingSterradNx::TakeMeasurement(const CTokenSterradNxData& record) {
  if (first_measurement_) {
    first_measurement_ = false;
    if (record.IsReducedMeasurement()) {
      cycle_->SetCircuitId(kReducedRecordType, false);
      cycle_->DeleteSensor(CComVariant(kNxSensor09));
      RangeFromOffset(*cycle_);
    }
  }
  const std::optional<std::time_t> time = record.GetSampleTime();
  if (time) {
    // A message without its start record starts at its first measurement.
    if (first_sample_ == 0) {
      first_sample_ = *time;
      cycle_->SetStartDateTime(DateOf(*time));
    }
    // A clock that jumps back before the first sample or past what the
    // time line holds places no sample.
    const std::optional<ULONG> at = record_format::sensors::TimeLineEntry(*time - first_sample_);
    if (at) cycle_->AddSampleAt(record.Samples(), *at);
  }
  cycle_->SetStage(StageOfPhase(record.GetPhase()), CProcess::StageStart::kWithNewestSample);
}

}  // namespace kelo::parsers::sterradnx

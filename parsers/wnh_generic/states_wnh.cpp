#include "parsers/wnh_generic/states_wnh.h"

#include <cstdint>
#include <cstdio>

#include "record_format/device_information.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/store_device_information.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/stream/line_units.h"
#include "parsers/wnh_generic/parser_strings.h"
#include "parsers/wnh_generic/wnh_generic_family.h"

namespace kelo::parsers::wnh {

using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr StreamSensor kSensors[] = {
    {"Sensor01", kSensor01}, {"Sensor02", kSensor02}, {"Sensor03", kSensor03}, {"Sensor04", kSensor04}};

constexpr StreamRecordSpec kRecord = {
    .process_data = kPrintedTextRecord.process_data,
    .device_id = true,
    .cycle_counter = false,
    .sections = kPrintedTextRecord.sections | stream::kSensors,
    .sampling = CStoreSensorsExt::kSamplingInterval,
    .sensors = kSensors};

constexpr StreamCycleSpec kCycle = {.initial_stage = 3, .sample_interval = 1, .start_from_data = false};

constexpr ULONG kStagePreVacuum = 4;
constexpr ULONG kStageSterilisation = 5;
constexpr ULONG kStageDrying = 6;
constexpr ULONG kStageFinished = 7;
constexpr std::uint32_t kAlarmManualCancel = 99;

constexpr kelo::record_format::SignedField kModel{kelo::record_format::information::kModelVariant.id, -1};

std::string Text(UINT id) {
  const CComVariant text = ModuleText(id);
  return TextOf(&text);
}

std::string Formatted(const char* format, std::uint32_t value) {
  char text[64];
  std::snprintf(text, sizeof(text), format, static_cast<unsigned>(value));
  return text;
}

CStoreDeviceInformation* DeviceInformationOf(CComParser* parser) {
  CStoreDevice* device = parser != nullptr ? parser->GetStoreDevice() : nullptr;
  CStoreDeviceInformation* information = device != nullptr ? device->GetDeviceInformation() : nullptr;
  return information != nullptr && information->IsValid() ? information : nullptr;
}

}  // namespace

const StreamRecordSpec& RecordSpec() { return kRecord; }

ULONG StageOfPhase(unsigned phase) {
  if (phase < 2) return 0;
  if (phase <= 10) return kStagePreVacuum;
  if (phase == 11) return kStageSterilisation;
  return kStageDrying;
}

std::string ProgramName(unsigned program, LONG model) {
  const bool universal = model == kModelUniversal;
  switch (program) {
    case 3: return Text(kIdsVacuumTest);
    case 4: return Text(universal ? kIdsUniversal134 : kIdsBStandard134);
    case 5: return Text(kIdsBPrion134);
    case 6: return Text(kIdsBowieDick);
    case 7: return Text(universal ? kIdsUniversal121 : kIdsBStandard121);
    default: return Formatted(Text(kIdsProgramOther).c_str(), program);
  }
}

CStatePtr CStatesWnH::CreateInitialState() { return MakeManagedAs<CState, CStateDisconnectedWnH>(); }

// --- disconnected ---------------------------------------------------------------

bool CStateDisconnectedWnH::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  return token != nullptr && token->IsValid() && token->GetKind() >= kKindDeviceId && token->GetKind() <= kKindAlarm;
}

CStatePtr CStateDisconnectedWnH::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedWnH>();
}

// --- connected ------------------------------------------------------------------

void CStateConnectedWnH::TakeDeviceId(CComParser* parser) {
  if (!device_id_.empty() || parser == nullptr) return;
  const CComVariant kept = parser->GetParameter(kDeviceIdParameter);
  device_id_ = TextOf(&kept);
  if (!device_id_.empty()) return;
  if (CStoreDeviceInformation* information = DeviceInformationOf(parser)) {
    device_id_ = kelo::record_format::Read(*information, kelo::record_format::information::kDeviceId).GetString();
  }
}

bool CStateConnectedWnH::AcceptToken(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !token->IsValid()) return false;
  switch (token->GetKind()) {
    case kKindDeviceId: {
      const auto& identification = static_cast<const CTokenWnHDeviceId&>(*token);
      const std::string text = identification.GetText();
      if (parser != nullptr) parser->SetParameter(kDeviceIdParameter, CComVariant(text.c_str()));
      device_id_ = text;
      const std::vector<BYTE> answer = identification.Acknowledgement();
      // A lost answer changes nothing here: the identifier is kept either
      // way, and the transport reports its own failures.
      (void)SendBytes(answer.data(), static_cast<ULONG>(answer.size()), host);
      return false;
    }
    case kKindData:
      TakeDeviceId(parser);
      return !device_id_.empty() && StageOfPhase(static_cast<const CTokenWnHData&>(*token).GetPhase()) != 0;
    default: return false;
  }
}

CStatePtr CStateConnectedWnH::NextStateOnTimeout(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateDisconnectedWnH>();
}

CStatePtr CStateConnectedWnH::NextStateRecording(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateRecordingWnH>(device_id_);
}

// --- recording ------------------------------------------------------------------

CStatePtr CStateRecordingWnH::OnEnter(CComParser* parser, IUnknown* host, CToken* token) {
  CStatePtr answer = CStateRecording::OnEnter(parser, host, token);
  if (entered_) {
    cycle_->SetDeviceId(device_id_.c_str());
    if (CStoreDeviceInformation* information = DeviceInformationOf(parser)) {
      model_ = kelo::record_format::Read(*information, kModel);
    }
  }
  return answer;
}

bool CStateRecordingWnH::CreateProcess(CComParser* parser) {
  if (!cycle_) cycle_ = MakeManaged<CProcessStream>(parser, kRecord, kCycle);
  return static_cast<bool>(cycle_);
}

CStatePtr CStateRecordingWnH::NextState(CComParser*, IUnknown*) { return MakeManagedAs<CState, CStateConnectedWnH>(); }

void CStateRecordingWnH::TakeData(const CTokenWnHData& token) {
  if (!has_program_) {
    has_program_ = true;
    cycle_->SetProgramName(ProgramName(token.GetProgram(), model_).c_str(), false);
  }
  cycle_->AddSample(token.Samples());
  const ULONG stage = StageOfPhase(token.GetPhase());
  if (stage == 0) return;
  // The packet that names the stage carries its readings: the sample just
  // added opens the stage.
  cycle_->SetStage(stage, CProcess::StageStart::kWithNewestSample);
  if (stage == kStageSterilisation) sterilised_ = true;
  if (stage == kStageDrying && sterilised_) dried_ = true;
}

CStatePtr CStateRecordingWnH::TakeAlarm(CComParser* parser, IUnknown* host, const CTokenWnHAlarm& token) {
  const std::uint32_t code = token.GetCode();
  if (code == kAlarmManualCancel) {
    cycle_->SetResult(Text(kIdsManualCancel).c_str());
    cycle_->AddLine(Text(dried_ ? kIdsSterileNotDry : kIdsNotSterile).c_str(), false);
  } else {
    cycle_->SetResult(Formatted("A%u", code).c_str());
  }
  cycle_->SetSucceeded(false);
  return EndCycle(parser, host);
}

CStatePtr CStateRecordingWnH::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !token->IsValid()) return {};
  switch (token->GetKind()) {
    case kKindData: TakeData(static_cast<const CTokenWnHData&>(*token)); return {};
    case kKindEnd:
      cycle_->SetSucceeded(true);
      // The end packet carries no readings: every sample so far belongs to
      // the stage it closes.
      cycle_->SetStage(kStageFinished, CProcess::StageStart::kAfterNewestSample);
      cycle_->SetResult(Text(kIdsResultOk).c_str());
      return EndCycle(parser, host);
    case kKindAlarm: return TakeAlarm(parser, host, static_cast<const CTokenWnHAlarm&>(*token));
    default: return {};
  }
}

}  // namespace kelo::parsers::wnh

/*
 * Turns record tokens into recorded cycles by passing between three states: disconnected,
 * connected and recording. The connected state keeps the id and kind from the information record
 * and hands them to the recording state's constructor, where the kind picks the stage row and the
 * program word. While recording, OnTokenValues sends running records to TakeRunning and ends the
 * cycle on the first other status. Each change of state makes a new object, so only what a
 * constructor is given carries over.
 */
#include "parsers/biotool_generic/states_biotool.h"

#include <cstdio>

#include "parsers/biotool_generic/biotool_generic_family.h"
#include "parsers/biotool_generic/parser_strings.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/stream/line_units.h"

namespace kelo::parsers::biotool {

using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr StreamSensor kSensors[] = {
    {"Sensor01", kSensor01}, {"Sensor02", kSensor02}, {"Sensor03", kSensor03}, {"Sensor04", kSensor04},
    {"Sensor05", kSensor05}, {"Sensor06", kSensor06}, {"Sensor07", kSensor07}, {"Sensor08", kSensor08},
    {"Sensor09", kSensor09}, {"Sensor10", kSensor10}};

constexpr StreamRecordSpec kRecord = {
    .process_data = kPrintedTextRecord.process_data,
    .device_id = true,
    .cycle_counter = true,
    .sections = stream::kSensors | stream::kStreamData | stream::kStages | stream::kStatistics,
    .sampling = CStoreSensorsExt::kSamplingTimeLine,
    .sensors = kSensors};

constexpr StreamCycleSpec kCycle = {.initial_stage = kStageRunning, .sample_interval = 0, .start_from_data = false};

// The stage of phases 1 to 8, by device kind 1 to 3.
constexpr ULONG kStages[3][8] = {
    {4, 6, 7, 8, 9, 10, 11, 12},
    {4, 6, 7, 13, 3, 3, 3, 3},
    {4, 5, 13, 3, 3, 3, 3, 3},
};

// The module text is itself the format, so each translation must keep exactly one conversion for
// an unsigned value. A result beyond 95 characters is cut.
std::string Formatted(UINT id, unsigned value) {
  const CComVariant format = ModuleText(id);
  char text[96];
  std::snprintf(text, sizeof(text), TextOf(&format).c_str(), value);
  return text;
}

}  // namespace

const StreamRecordSpec& RecordSpec() { return kRecord; }

// Phase 4 on kind 2 reads kStages[1][3], which is 13, the end of the program; on kind 3 the same
// phase gives 3. Both numbers come from device records, so the check must stay ahead of the
// lookup: a 0 would wrap when 1 is subtracted.
ULONG StageOf(unsigned phase, unsigned device_kind) {
  if (phase < 1 || phase > 8 || device_kind < 1 || device_kind > 3) return kStageRunning;
  return kStages[device_kind - 1][phase - 1];
}

std::string ProgramName(unsigned device_kind, const std::string& program) {
  std::string name;
  if (device_kind >= 1 && device_kind <= 3) {
    // Kinds 1 to 3 map to the text ids 7001 to 7003, so these ids must stay consecutive and in
    // this order.
    const CComVariant word = ModuleText(kIdsMediaprep + device_kind - 1);
    name = TextOf(&word);
  } else {
    name = Formatted(kIdsKindOther, device_kind);
  }
  if (!name.empty() && !program.empty()) name += ' ';
  return name + program;
}

CStatePtr CStatesBiotool::CreateInitialState() { return MakeManagedAs<CState, CStateDisconnectedBiotool>(); }

// --- disconnected ---------------------------------------------------------------

bool CStateDisconnectedBiotool::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  // A range test, so it depends on the numeric order of the token kinds.
  return token != nullptr && token->IsValid() && token->GetKind() >= kKindInformation &&
         token->GetKind() <= kKindProcess;
}

CStatePtr CStateDisconnectedBiotool::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedBiotool>();
}

// --- connected ------------------------------------------------------------------

bool CStateConnectedBiotool::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  if (token == nullptr || !token->IsValid()) return false;
  switch (token->GetKind()) {
    case kKindInformation: {
      const auto& information = static_cast<const CTokenBiotoolInformation&>(*token);
      // Only remembered here, for a process record that comes later; a newer information record
      // replaces both values.
      device_id_ = information.GetDeviceId();
      device_kind_ = information.GetDeviceKind();
      return false;
    }
    case kKindProcess:
      // A running record that comes before the device is named is turned down, which keeps the
      // recording state's rule that its id is not empty.
      return !device_id_.empty() && static_cast<const CTokenBiotoolProcess&>(*token).IsRunning();
    default: return false;
  }
}

CStatePtr CStateConnectedBiotool::NextStateOnTimeout(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateDisconnectedBiotool>();
}

CStatePtr CStateConnectedBiotool::NextStateRecording(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateRecordingBiotool>(device_id_, device_kind_);
}

// --- recording ------------------------------------------------------------------

CStatePtr CStateRecordingBiotool::OnEnter(CComParser* parser, IUnknown* host, CToken* token) {
  // The base entry runs first. cycle_ is null until CreateProcess has made it, hence the test of
  // entered_ before the id is set.
  CStatePtr answer = CStateRecording::OnEnter(parser, host, token);
  // The record names its device even when no program record comes.
  if (entered_) cycle_->SetDeviceId(device_id_.c_str());
  return answer;
}

bool CStateRecordingBiotool::CreateProcess(CComParser* parser) {
  // A repeated call keeps the cycle already begun, with its samples.
  if (!cycle_) cycle_ = MakeManaged<CProcessStream>(parser, kRecord, kCycle);
  return static_cast<bool>(cycle_);
}

CStatePtr CStateRecordingBiotool::NextState(CComParser*, IUnknown*) {
  // The new connected state starts without an id, so another information record is needed before
  // the next cycle can start.
  return MakeManagedAs<CState, CStateConnectedBiotool>();
}

// On kind 2, phases 1 to 4 give the stages 4, 6, 7 and 13. Phases 5 to 8 share stage 3, so going
// from one of them to another opens no new stage.
void CStateRecordingBiotool::TakeRunning(const CTokenBiotoolProcess& record) {
  cycle_->AddSampleAt(record.Samples(), elapsed_.Next(record.GetTime()));
  const ULONG stage = StageOf(record.GetPhase(), device_kind_);
  // Stays set for the rest of the cycle, even if a later record names another phase.
  if (stage == kStageEndOfProgram) reached_end_of_program_ = true;
  // The record that names a stage carries its readings: the sample just
  // added opens it.
  if (stage != cycle_->GetStage()) cycle_->SetStage(stage, CProcess::StageStart::kWithNewestSample);
}

CStatePtr CStateRecordingBiotool::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !token->IsValid()) return {};
  switch (token->GetKind()) {
    case kKindProgram: {
      const auto& program = static_cast<const CTokenBiotoolProgram&>(*token);
      cycle_->SetProgramName(ProgramName(device_kind_, program.GetProgram()).c_str(), false);
      cycle_->SetDeviceId(device_id_.c_str());
      return {};
    }
    case kKindProcess: {
      const auto& record = static_cast<const CTokenBiotoolProcess&>(*token);
      if (record.IsRunning()) {
        TakeRunning(record);
        return {};
      }
      // The ending record adds no sample; only its status is used. Result and success are set
      // before EndCycle closes the cycle. For example, a water bath that showed phase 3 (stage 13)
      // and then sends status 0xC0 ends as succeeded, with "Status C0" as its English result.
      cycle_->SetResult(Formatted(kIdsResultStatus, record.GetStatus()).c_str());
      cycle_->SetSucceeded(reached_end_of_program_);
      return EndCycle(parser, host);
    }
    default: return {};
  }
}

}  // namespace kelo::parsers::biotool

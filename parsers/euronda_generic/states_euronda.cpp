/*
 * Turns status tokens into recorded sterilisation cycles through three states: disconnected,
 * connected and recording. Each state change creates a new state object, so whatever a cycle has
 * gathered ends with its recording state. CreateProcess has to come before OnTokenValues, which
 * writes program, counter, samples and stages to the process and, on the first record that is not
 * running, asks EndOf for the result and ends the cycle.
 */
#include "parsers/euronda_generic/states_euronda.h"

#include <cstdio>

#include "parsers/euronda_generic/euronda_generic_family.h"
#include "parsers/euronda_generic/parser_strings.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/stream/line_units.h"

namespace kelo::parsers::euronda {

using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr StreamSensor kSensors[] = {{"Sensor01", kSensor01},
                                     {"Sensor02", kSensor02},
                                     {"Sensor03", kSensor03},
                                     {"Sensor04", kSensor04},
                                     {"Sensor05", kSensor05}};

// stream::kSensors is the section flag; without the qualifier the name would mean the array above.
// The family and each process share this one spec.
constexpr StreamRecordSpec kRecord = {
    .process_data = kPrintedTextRecord.process_data,
    .device_id = true,
    .cycle_counter = true,
    .sections = stream::kSensors | stream::kStreamData | stream::kStages | stream::kStatistics,
    .sampling = CStoreSensorsExt::kSamplingTimeLine,
    .sensors = kSensors};

// Stage numbers match the zero-based lines of string 1104: 3 is the running program, 4 pre-vacuum,
// 5 sterilisation and 7 drying.
constexpr StreamCycleSpec kCycle = {.initial_stage = 3, .sample_interval = 0, .start_from_data = false};

constexpr ULONG kStagePreVacuum = 4;
constexpr ULONG kStageSterilisation = 5;
constexpr ULONG kStageDrying = 7;
constexpr unsigned kPhaseSterilisation = 52;
constexpr unsigned kErrorNotDried = 39;

std::string Text(UINT id) {
  const CComVariant text = ModuleText(id);
  return TextOf(&text);
}

// The table text is itself the format, so an id passed here needs exactly one %u in each language.
// A result longer than 95 characters is cut.
std::string Formatted(UINT id, unsigned value) {
  char text[96];
  std::snprintf(text, sizeof(text), Text(id).c_str(), value);
  return text;
}

const CTokenEurondaStatus* StatusOf(CToken* token) {
  if (token == nullptr || !token->IsValid() || token->GetKind() != kKindStatus) return nullptr;
  return static_cast<const CTokenEurondaStatus*>(token);
}

}  // namespace

const StreamRecordSpec& RecordSpec() { return kRecord; }

// Phase 10 gives 4, 52 gives 5 and 53 gives 7. Phase 0 would give 4 as well, so OnTokenValues
// keeps it away.
ULONG StageOfPhase(unsigned phase) {
  if (phase < kPhaseSterilisation) return kStagePreVacuum;
  return phase == kPhaseSterilisation ? kStageSterilisation : kStageDrying;
}

// Needs the named ids in one unbroken run: program 3 reads id 7403, while 9 is past the seven
// names and becomes "Programme 9".
std::string ProgramName(unsigned program) {
  return program < kNamedPrograms ? Text(kIdsProgramFirst + program) : Formatted(kIdsProgramOther, program);
}

// The order of the tests decides: with fault 2 and error 39 the fault wins. Error 39 counts as
// success at phase 60, but at 52 it falls through to the plain error text.
CycleEnd EndOf(const CTokenEurondaStatus& record) {
  if (record.GetFault() != 0) return {false, Formatted(kIdsResultFault, record.GetFault())};
  if (record.GetError() == 0) return {true, Text(kIdsResultOk)};
  if (record.GetError() == kErrorNotDried && record.GetPhase() > kPhaseSterilisation) {
    return {true, Text(kIdsSterileNotDry)};
  }
  return {false, Formatted(kIdsResultError, record.GetError())};
}

CStatePtr CStatesEuronda::CreateInitialState() { return MakeManagedAs<CState, CStateDisconnectedEuronda>(); }

// --- disconnected ---------------------------------------------------------------

bool CStateDisconnectedEuronda::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  return StatusOf(token) != nullptr;
}

CStatePtr CStateDisconnectedEuronda::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedEuronda>();
}

// --- connected ------------------------------------------------------------------

bool CStateConnectedEuronda::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  const CTokenEurondaStatus* record = StatusOf(token);
  return record != nullptr && record->IsRunning();
}

CStatePtr CStateConnectedEuronda::NextStateOnTimeout(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateDisconnectedEuronda>();
}

CStatePtr CStateConnectedEuronda::NextStateRecording(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateRecordingEuronda>();
}

// --- recording ------------------------------------------------------------------

bool CStateRecordingEuronda::CreateProcess(CComParser* parser) {
  if (!cycle_) cycle_ = MakeManaged<CProcessStream>(parser, kRecord, kCycle);
  return static_cast<bool>(cycle_);
}

CStatePtr CStateRecordingEuronda::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedEuronda>();
}

void CStateRecordingEuronda::TakeFirst(const CTokenEurondaStatus& record) {
  started_ = true;
  last_cycle_counter_ = cycle_->GetCycleCounter();
  cycle_->SetDeviceId(record.GetDeviceId().c_str());
}

void CStateRecordingEuronda::TakeCycleCounter(const CTokenEurondaStatus& record) {
  const auto counter = record.GetCycleCounter();
  // An unreadable, zero or unchanged counter leaves the last number standing: 16, 17, 0 ends with
  // 17.
  if (!counter || *counter == 0 || static_cast<LONG>(*counter) == last_cycle_counter_) return;
  cycle_->SetCycleCounter(static_cast<ULONG>(*counter));
  last_cycle_counter_ = static_cast<LONG>(*counter);
}

CStatePtr CStateRecordingEuronda::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  const CTokenEurondaStatus* record = StatusOf(token);
  if (record == nullptr) return {};
  if (!started_) TakeFirst(*record);
  // Kept apart from TakeFirst because the first record may carry no readable program; the first
  // one that does fixes the name for the whole cycle.
  if (!has_program_ && record->GetProgram()) {
    has_program_ = true;
    cycle_->SetProgramName(ProgramName(*record->GetProgram()).c_str(), false);
  }
  TakeCycleCounter(*record);
  // Added before the running test, so the record that ends the cycle keeps its sample too.
  cycle_->AddSampleAt(record->Samples(), elapsed_.Next(record->GetTime()));
  // The record that names a stage carries its readings: the sample just
  // added opens it. Phase 0 is the idle device and opens no stage.
  if (record->GetPhase() != 0) {
    const ULONG stage = StageOfPhase(record->GetPhase());
    if (stage != cycle_->GetStage()) cycle_->SetStage(stage, CProcess::StageStart::kWithNewestSample);
  }
  if (record->IsRunning()) return {};
  const CycleEnd end = EndOf(*record);
  cycle_->SetResult(end.result.c_str());
  cycle_->SetSucceeded(end.succeeded);
  return EndCycle(parser, host);
}

}  // namespace kelo::parsers::euronda

/*
 * Follows a steriliser from silence to a finished cycle record. The disconnected state polls on
 * each timeout until a valid frame arrives, the connected state waits for a frame whose phase
 * counts as running, and the recording state turns such frames into samples and stages until a
 * phase outside the running table closes the cycle. Control then returns to the connected state,
 * ready for the next cycle. The phase table drives both the start and the end of a cycle, while
 * the device family, read on entering the recording, decides how program, cycle number and error
 * code are interpreted.
 */
#include "parsers/mocom_generic/states_mc.h"

#include <cstdio>

#include "record_format/device_information.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/store_device_information.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/mocom_generic/mocom_generic_family.h"
#include "parsers/mocom_generic/parser_strings.h"
#include "parsers/stream/line_units.h"
#include "platform/sys/clock.h"

namespace kelo::parsers::mocom {

using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr StreamSensor kSensors[] = {{"Sensor01", kSensor01},
                                     {"Sensor02", kSensor02},
                                     {"Sensor03", kSensor03},
                                     {"Sensor04", kSensor04},
                                     {"Sensor05", kSensor05}};

constexpr StreamRecordSpec kRecord = {
    .process_data = stream::kStart | stream::kEnd | stream::kDuration | stream::kStage | stream::kParameters |
                    stream::kChargeNumber | stream::kProgramName | stream::kResult,
    .device_id = true,
    .cycle_counter = true,
    .sections = stream::kSensors | stream::kStreamData | stream::kStages | stream::kStatistics,
    .sampling = CStoreSensorsExt::kSamplingInterval,
    .sensors = kSensors};

// Stage 4 is a code that StateOfPhase never returns, so the stage of the first frame always
// differs from the initial one.
constexpr StreamCycleSpec kCycle = {.initial_stage = 4, .sample_interval = 1, .start_from_data = false};

// Phases from `first` to `last` give the state code.
struct PhaseRange {
  std::uint32_t first;
  // Inclusive, like `first`; a single phase is written with both bounds equal, as in {200, 200,
  // 24}.
  std::uint32_t last;
  ULONG state;
};

// The running phases; every other phase ends a cycle.
constexpr PhaseRange kRunningPhases[] = {
    {30, 39, 6},    {40, 49, 7},    {50, 59, 8},    {60, 69, 9},    {70, 99, 10},   {100, 109, 15}, {110, 119, 16},
    {120, 129, 17}, {130, 139, 18}, {140, 149, 20}, {150, 159, 21}, {160, 169, 22}, {170, 179, 23}, {200, 200, 24},
    {300, 340, 24},
};
// Splits the phases outside the table: 0 to 29 are idle, while the gaps (180 to 199, 201 to 299)
// and everything above 340 are finishing.
constexpr std::uint32_t kLastIdlePhase = 29;
constexpr ULONG kStateIdle = 0;
constexpr ULONG kStateFinishing = 5;
constexpr std::uint32_t kFirstCountedPhase = 30;
constexpr std::uint32_t kNoError = 0;

// Program codes (Futura) or groups (Millenium) and their texts.
struct ProgramText {
  std::uint32_t number;
  UINT text;
};

constexpr ProgramText kFuturaPrograms[] = {
    {0, 6000}, {1, 6001}, {2, 6002},  {3, 6003},  {4, 6004},  {5, 6005},  {6, 6006},
    {7, 6007}, {9, 6010}, {10, 7000}, {11, 7100}, {12, 7101}, {16, 7102}, {255, 6009},
};
constexpr ProgramText kMilleniumGroups[] = {{10, 7000}, {11, 7001}};
// In these groups the program code picks the text; in the groups of the table above the group
// alone does.
constexpr std::uint32_t kMilleniumNamedGroups[] = {9, 255};
constexpr std::uint32_t kMilleniumLastNamedCode = 11;
constexpr std::uint32_t kMilleniumLastError = 50;

constexpr kelo::record_format::SignedField kModel{kelo::record_format::information::kModelVariant.id, -1};

// Id 0 stands for "no text" and gives an empty string, which ProgramName and ErrorText take as the
// signal to print the bare numbers.
std::string Text(UINT id) {
  if (id == 0) return {};
  const CComVariant text = ModuleText(id);
  return TextOf(&text);
}

UINT FindText(const ProgramText* begin, const ProgramText* end, std::uint32_t number) {
  for (const ProgramText* row = begin; row != end; ++row) {
    if (row->number == number) return row->text;
  }
  return 0;
}

// Returns 0 when no text is known. Millenium group 9 with code 3 gives kIdsProgramFirst + 3, and
// with code 12 gives 0; group 10 gives 7000 whatever the code. Futura ignores the group.
UINT ProgramTextId(Family family, std::uint32_t code, std::uint32_t group) {
  if (family == Family::kFutura) return FindText(std::begin(kFuturaPrograms), std::end(kFuturaPrograms), code);
  for (std::uint32_t named : kMilleniumNamedGroups) {
    if (group == named) return code <= kMilleniumLastNamedCode ? kIdsProgramFirst + code : 0;
  }
  return FindText(std::begin(kMilleniumGroups), std::end(kMilleniumGroups), group);
}

// Code 0 leads to kIdsErrorNone in both families. Millenium codes 1 to 50 follow it consecutively
// and 51 gives 0; Futura codes are offsets from a base of their own, with no upper limit checked
// here.
UINT ErrorTextId(Family family, std::uint32_t code) {
  if (family == Family::kFutura) return code == kNoError ? kIdsErrorNone : kIdsFuturaErrorBase + code;
  return code <= kMilleniumLastError ? kIdsErrorNone + code : 0;
}

// Falls back to Millenium when the parser, device or information is absent or invalid, and for
// every model other than kModelFutura.
Family FamilyOf(CComParser* parser) {
  CStoreDevice* device = parser != nullptr ? parser->GetStoreDevice() : nullptr;
  CStoreDeviceInformation* information = device != nullptr ? device->GetDeviceInformation() : nullptr;
  if (information == nullptr || !information->IsValid()) return Family::kMillenium;
  return kelo::record_format::Read(*information, kModel) == kModelFutura ? Family::kFutura : Family::kMillenium;
}

// The kind check is what justifies the static_cast. The result points into the caller's token and
// must not outlive it.
const CTokenMcFrame* FrameOf(CToken* token) {
  if (token == nullptr || !token->IsValid() || token->GetKind() != kKindFrame) return nullptr;
  return static_cast<const CTokenMcFrame*>(token);
}

}  // namespace

const StreamRecordSpec& RecordSpec() { return kRecord; }

bool IsRunningPhase(std::uint32_t phase) {
  for (const PhaseRange& range : kRunningPhases) {
    if (phase >= range.first && phase <= range.last) return true;
  }
  return false;
}

// Phase 65 gives 9, phase 29 gives idle (0), and phase 180, which lies in a gap, gives finishing
// (5).
ULONG StateOfPhase(std::uint32_t phase) {
  for (const PhaseRange& range : kRunningPhases) {
    if (phase >= range.first && phase <= range.last) return range.state;
  }
  return phase <= kLastIdlePhase ? kStateIdle : kStateFinishing;
}

// Futura code 8 has no row in the table, so with group 2 the name becomes "8 - 2".
std::string ProgramName(Family family, std::uint32_t code, std::uint32_t group) {
  std::string name = Text(ProgramTextId(family, code, group));
  if (!name.empty()) return name;
  char text[32];
  std::snprintf(text, sizeof(text), "%u - %u", static_cast<unsigned>(code), static_cast<unsigned>(group));
  return text;
}

std::string ErrorText(Family family, std::uint32_t code) {
  std::string error = Text(ErrorTextId(family, code));
  if (!error.empty()) return error;
  char text[16];
  std::snprintf(text, sizeof(text), "%u", static_cast<unsigned>(code));
  return text;
}

CStatePtr CStatesMc::CreateInitialState() { return MakeManagedAs<CState, CStateDisconnectedMc>(); }

// --- disconnected ---------------------------------------------------------------

CStatePtr CStateDisconnectedMc::OnTimeout(CComParser*, IUnknown* host) {
  // A poll that does not reach the line is asked again a second later; the
  // transport reports its own failures.
  (void)SendTextW(kPoll, host);
  // Stamped whether or not the poll was sent, so a failed send counts as activity just as a
  // successful one does.
  last_activity_ = GetTickCount64();
  return {};
}

// Any valid frame will do here, whatever its phase; the phase is first checked in the connected
// state.
bool CStateDisconnectedMc::AcceptToken(CComParser*, IUnknown*, CToken* token) { return FrameOf(token) != nullptr; }

CStatePtr CStateDisconnectedMc::NextState(CComParser*, IUnknown*) { return MakeManagedAs<CState, CStateConnectedMc>(); }

// --- connected ------------------------------------------------------------------

bool CStateConnectedMc::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  const CTokenMcFrame* frame = FrameOf(token);
  // Frames in idle or finishing phases are turned down, so a steriliser at rest opens no cycle.
  return frame != nullptr && IsRunningPhase(frame->GetPhase());
}

CStatePtr CStateConnectedMc::NextStateOnTimeout(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateDisconnectedMc>();
}

CStatePtr CStateConnectedMc::NextStateRecording(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateRecordingMc>();
}

// --- recording ------------------------------------------------------------------

CStatePtr CStateRecordingMc::OnEnter(CComParser* parser, IUnknown* host, CToken* token) {
  CStatePtr answer = CStateRecording::OnEnter(parser, host, token);
  if (entered_) family_ = FamilyOf(parser);
  return answer;
}

bool CStateRecordingMc::CreateProcess(CComParser* parser) {
  // A repeated call keeps the existing cycle with the samples it already holds.
  if (!cycle_) cycle_ = MakeManaged<CProcessStream>(parser, kRecord, kCycle);
  return static_cast<bool>(cycle_);
}

CStatePtr CStateRecordingMc::NextState(CComParser*, IUnknown*) { return MakeManagedAs<CState, CStateConnectedMc>(); }

void CStateRecordingMc::TakeRunning(const CTokenMcFrame& frame) {
  // Device id and program name come from the first running frame alone; later frames do not change
  // them. The flags live in this object, and the connected state makes a new one for each
  // recording.
  if (!has_first_frame_) {
    has_first_frame_ = true;
    cycle_->SetDeviceId(frame.GetDeviceId().c_str());
    cycle_->SetProgramName(ProgramName(family_, frame.GetProgramCode(), frame.GetProgramGroup()).c_str(), false);
  }
  if (!has_cycle_number_ && frame.GetPhase() >= kFirstCountedPhase) {
    has_cycle_number_ = true;
    cycle_->SetCycleCounter(static_cast<ULONG>(frame.GetCycleNumber(family_)));
  }
  cycle_->AddSample(frame.Samples());
  // The frame that names a new phase carries its readings: the sample just
  // added opens the stage.
  cycle_->SetStage(StateOfPhase(frame.GetPhase()), CProcess::StageStart::kWithNewestSample);
}

CStatePtr CStateRecordingMc::TakeEnd(CComParser* parser, IUnknown* host, const CTokenMcFrame& frame) {
  // The closing frame adds no sample, so its stage begins after the last one recorded. An idle
  // phase closes the cycle too: phase 10 sets stage 0, phase 180 sets stage 5.
  cycle_->SetStage(StateOfPhase(frame.GetPhase()), CProcess::StageStart::kAfterNewestSample);
  const std::uint32_t error = frame.GetErrorCode();
  cycle_->SetResult(ErrorText(family_, error).c_str());
  // Success rests on the error code alone, not on the closing phase or on whether a text was found
  // for the code.
  cycle_->SetSucceeded(error == kNoError);
  return EndCycle(parser, host);
}

CStatePtr CStateRecordingMc::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  const CTokenMcFrame* frame = FrameOf(token);
  if (frame == nullptr) return {};
  if (IsRunningPhase(frame->GetPhase())) {
    TakeRunning(*frame);
    return {};
  }
  return TakeEnd(parser, host, *frame);
}

}  // namespace kelo::parsers::mocom

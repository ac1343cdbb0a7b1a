/*
 * The Pcs family plugs into the shared Tuttnauer link through kLink, whose functions supply the
 * idle request, decide when a cycle starts and make the recording state. CParseDataPcs turns
 * packets into replies, and CStateRecordingPcs takes them one at a time: the first names the
 * program, running ones add samples and may change the stage, and the first that does not run ends
 * the cycle. The model type selects both the request and the program names.
 */
#include "parsers/tuttnauer_systec/pcs/states_pcs.h"


#include "parsers/framework/store_sensors.h"
#include "parsers/tuttnauer_systec/link_texts.h"
#include "parsers/tuttnauer_systec/packet_tuttnauer.h"
#include "parsers/tuttnauer_systec/pcs/parser_strings.h"
#include "parsers/tuttnauer_systec/pcs/pcs_family.h"

namespace kelo::parsers::tuttnauer::pcs {

using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr StreamSensor kSensors[] = {
    {"Sensor02", kSensor02}, {"Sensor01", kSensor01}, {"Sensor03", kSensor03}, {"Sensor04", kSensor04}};

constexpr StreamRecordSpec kRecord = {
    .process_data = kPrintedTextRecord.process_data,
    .device_id = true,
    .cycle_counter = true,
    .sections = kPrintedTextRecord.sections | stream::kSensors,
    .sampling = CStoreSensorsExt::kSamplingTimeLine,
    .sensors = kSensors};

// Stage 3 is "Program running" in the stage name list. It holds until a reply names another, so a
// cycle that opens with state 5 stays in it until, say, state 10 brings stage 4.
constexpr StreamCycleSpec kCycle = {.initial_stage = 3, .sample_interval = 0, .start_from_data = false};

// The value numbers each request asks for, after the command: size code
// and number, two of 32 bits, four of 16 bits.
constexpr BYTE kRequestModel1[] = {kCommand, 0x19, 0x03, 0x19, 0x02, 0x12, 0x02, 0x12, 0x05, 0x12, 0x01, 0x12, 0x04};
// Both requests ask for the program as number 03 and the cycle state as 02; only the four readings
// differ. Here 0A, 0B, 0D and 0C feed Sensor02, Sensor03, Sensor01 and Sensor04, while of model
// type 1's readings only 02 and 05 reach a sensor, Sensor02 and Sensor01.
constexpr BYTE kRequestOther[] = {kCommand, 0x19, 0x03, 0x19, 0x02, 0x12, 0x0A, 0x12, 0x0B, 0x12, 0x0D, 0x12, 0x0C};

// Program names by model type: the first text and the number of named
// programs, numbered 0, 10, 20, ...
struct ProgramRange {
  UINT first;
  unsigned count;
};
// The index is the model type, so the order of the rows matters.
constexpr ProgramRange kPrograms[] = {{kIdsProgramsModel0, 6}, {kIdsProgramsModel1, 5}, {kIdsProgramsModel2, 7},
                                      {kIdsProgramsModel3, 8}};
constexpr unsigned kProgramStep = 10;

constexpr unsigned kStageStep = 10;
constexpr ULONG kFirstNamedStage = 4;
constexpr unsigned kNamedStages = 5;

std::vector<BYTE> IdleRequest(LONG model) { return Request(model); }
bool Connects(const CToken&) { return true; }
// The cast relies on MakeToken: its valid tokens are all CTokenPcsReply, and the states ignore
// invalid ones.
bool StartsCycle(const CToken& token) { return IsRunning(static_cast<const CTokenPcsReply&>(token).GetCycleState()); }
CStatePtr MakeRecording(const TuttnauerLink& link) { return MakeManagedAs<CState, CStateRecordingPcs>(link); }

constexpr TuttnauerLink kLink = {.idle_request = IdleRequest,
                                 .connects = Connects,
                                 .starts_cycle = StartsCycle,
                                 .make_recording = MakeRecording};

}  // namespace

const StreamRecordSpec& RecordSpec() { return kRecord; }
const TuttnauerLink& Link() { return kLink; }

std::vector<BYTE> Request(LONG model) { return RequestPacket(model == 1 ? kRequestModel1 : kRequestOther); }

std::string ProgramName(const std::optional<unsigned>& program, LONG model) {
  if (!program) return {};
  const unsigned p = *program;
  // The lower bound keeps a negative model from indexing the table. For model type 0, program 50
  // is text 7005, "P6", while 60 lies past its six names and 15 is no multiple of 10, so these two
  // become "Programme 60" and "Programme 15".
  if (model >= 0 && model < static_cast<LONG>(std::size(kPrograms))) {
    const ProgramRange& range = kPrograms[model];
    if (p % kProgramStep == 0 && p / kProgramStep < range.count) return Text(range.first + p / kProgramStep);
  }
  return Formatted(kIdsProgramOther, p);
}

ULONG StageOfState(unsigned state) {
  // State 0 needs its own test: it is a multiple of 10 and would come out as stage 3. State 50
  // gives 4 + 5 - 1 = 8, the last named stage, and 60 gives 0.
  if (state == 0 || state % kStageStep != 0 || state / kStageStep > kNamedStages) return 0;
  return kFirstNamedStage + state / kStageStep - 1;
}

CTokenPtr CParseDataPcs::MakeToken(const BYTE* packet, unsigned length) const {
  // Reading this byte needs no further check, as MinDataLength is 1. Another command answers null
  // and is skipped, not reported as unreadable.
  if (packet[kDataOffset] != kCommand) return {};
  // The token's constructor gets no length, so the size must be settled first. The command, two
  // values of 2 + 4 bytes and four of 2 + 2 make 29 data bytes, 35 with the frame.
  if (packet[kLengthOffset] != kReplyDataLength) return MakeUnreadable(packet, length, "not a reply of 35 bytes");
  return MakeManagedAs<CToken, CTokenPcsReply>(packet);
}

// --- recording ------------------------------------------------------------------

CStateRecordingPcs::CStateRecordingPcs(const TuttnauerLink& link)
    : CStateRecordingTuttnauer(link, kRecord, kCycle, kRecordingTimeoutMs) {}

CStatePtr CStateRecordingPcs::TakePacket(CComParser* parser, IUnknown* host, const CToken& token) {
  const auto& reply = static_cast<const CTokenPcsReply&>(token);
  // The name is written once per recording, before the end test, so a cycle keeps the program of
  // its first reply even if later replies carry another.
  if (!program_written_) {
    program_written_ = true;
    Cycle().SetProgramName(ProgramName(reply.GetProgram(), Model()).c_str(), false);
  }
  const std::optional<unsigned>& state = reply.GetCycleState();
  if (!IsRunning(state)) {
    // A reply without a cycle state does not count as running and ends the cycle like state 0,
    // with "Erreur 0".
    const unsigned code = state.value_or(0);
    Cycle().SetSucceeded(code == kStateCompleted);
    Cycle().SetResult(code == kStateCompleted ? Text(kIdsResultOk).c_str() : Formatted(kIdsErrorOther, code).c_str());
    // Success and result are set before the cycle is closed, and returning here keeps the readings
    // of the end reply out of the samples.
    return EndCycle(parser, host);
  }
  // The reply that names a stage carries its readings: the sample added
  // after the change opens the stage.
  const ULONG stage = StageOfState(*state);
  // A state that names no stage, such as 15, leaves the current one in place, and a repeated stage
  // is not set again.
  if (stage != 0 && stage != Cycle().GetStage()) Cycle().SetStage(stage, CProcess::StageStart::kAfterNewestSample);
  Cycle().AddSampleAt(reply.Samples(), NextSampleTime(parser));
  return {};
}

}  // namespace kelo::parsers::tuttnauer::pcs

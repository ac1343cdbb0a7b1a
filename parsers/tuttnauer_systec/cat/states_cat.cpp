/*
 * Drives the conversation of a Cat cycle and turns the replies into stage, program, result and
 * samples. While idle, the shared link states use the functions in kLink to ask, connect and
 * create a CStateRecordingCat. That object sends either at once through AskAtOnce or at a time-out
 * through PollRequest, and both build the request from step_. A cycle opens with byte flags,
 * flags, parameters and analog inputs in one chain, then alternates byte flags and analog inputs
 * at the time-outs.
 */
#include "parsers/tuttnauer_systec/cat/states_cat.h"

#include <initializer_list>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/tuttnauer_systec/cat/parser_strings.h"
#include "parsers/tuttnauer_systec/link_texts.h"
#include "parsers/tuttnauer_systec/packet_tuttnauer.h"

namespace kelo::parsers::tuttnauer::cat {

using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

// The sensors in the order the record lists them; an analog input's
// sensor is kInputSensors[input], but for input 11 of model type 0.
constexpr StreamSensor kSensors[] = {
    {"Sensor01", "{7A129CD1-3156-40FB-A650-C6AE96B932CF}"}, {"Sensor02", "{7A129CD2-3156-40FB-A650-C6AE96B932CF}"},
    {"Sensor03", "{7A129CD3-3156-40FB-A650-C6AE96B932CF}"}, {"Sensor04", "{7A129CD4-3156-40FB-A650-C6AE96B932CF}"},
    {"Sensor10", "{7A129CD5-3156-40FB-A650-C6AE96B932CF}"}, {"Sensor06", "{7A129CD6-3156-40FB-A650-C6AE96B932CF}"},
    {"Sensor08", "{7A129CD7-3156-40FB-A650-C6AE96B932CF}"}, {"Sensor07", "{7A129CD8-3156-40FB-A650-C6AE96B932CF}"},
    {"Sensor11", "{7A129CD9-3156-40FB-A650-C6AE96B932CF}"}, {"Sensor09", "{7A129CDA-3156-40FB-A650-C6AE96B932CF}"},
    {"Sensor05", "{7A129CDB-3156-40FB-A650-C6AE96B932CF}"}, {"Sensor12", "{7A129CDC-3156-40FB-A650-C6AE96B932CF}"},
    {"Sensor13", "{7A129CDD-3156-40FB-A650-C6AE96B932CF}"}, {"Sensor14", "{7A129CDE-3156-40FB-A650-C6AE96B932CF}"},
    {"Sensor15", "{7A129CDF-3156-40FB-A650-C6AE96B932CF}"}, {"Sensor16", "{7A129CE0-3156-40FB-A650-C6AE96B932CF}"},
    {"Sensor17", "{7A129CE1-3156-40FB-A650-C6AE96B932CF}"}, {"Sensor18", "{7A129CE2-3156-40FB-A650-C6AE96B932CF}"},
    {"Sensor19", "{7A129CE3-3156-40FB-A650-C6AE96B932CF}"}, {"Sensor20", "{7A129CE4-3156-40FB-A650-C6AE96B932CF}"},
};
// Serves both as the input number to skip and as the index of Sensor09 in kSensors.
constexpr unsigned kParameterInput = 9;
constexpr unsigned kSharedInput = 11;
constexpr unsigned kSharedInputSensor = 10;

// The section flag needs its stream:: prefix because the sensor array above hides the name; the
// plain kSensors in .sensors is that array.
constexpr StreamRecordSpec kRecord = {
    .process_data = kPrintedTextRecord.process_data,
    .device_id = true,
    .cycle_counter = true,
    .sections = kPrintedTextRecord.sections | stream::kSensors,
    .sampling = CStoreSensorsExt::kSamplingTimeLine,
    .sensors = kSensors};

// Running states 2 to 9 give the stages 4 to 11, so stage 3 cannot be mistaken for one of them.
constexpr StreamCycleSpec kCycle = {.initial_stage = 3, .sample_interval = 0, .start_from_data = false};

// A running cycle state s is the stage s + 2.
constexpr ULONG kStageOfStateOffset = 2;

// The numbers each request asks for, by model type 0 to 4.
struct Numbers {
  std::initializer_list<BYTE> by_model[5];
};
constexpr Numbers kAnalogInputNumbers = {{{0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0B},
                                          {0x00, 0x01, 0x03, 0x05},
                                          {0x00, 0x02},
                                          {0x00, 0x01, 0x02, 0x03, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11,
                                           0x12, 0x13},
                                          {0x00, 0x01, 0x02, 0x03, 0x07, 0x0A}}};
constexpr std::initializer_list<BYTE> kByteFlagNumbers = {0x00, 0x02, 0x04, 0x06, 0x0F, 0x11};
// Model type 2 numbers the error code 14 and the sterilised flag 16, where the other types use 15
// and 17.
constexpr std::initializer_list<BYTE> kByteFlagNumbersModel2 = {0x00, 0x02, 0x04, 0x06, 0x0E, 0x10};
constexpr std::initializer_list<BYTE> kFlagNumbers = {0x00};
constexpr std::initializer_list<BYTE> kParameterNumbers = {0x0D};

// A table of texts: ids first .. first + last_index.
struct TextRange {
  UINT first;
  // Inclusive: 21 stands for 22 texts.
  unsigned last_index;
};

std::vector<BYTE> IdleRequest(LONG model) { return Request(kByteFlags, model); }
bool Connects(const CToken& token) { return token.GetKind() == kKindByteFlags; }
// The kind is tested first, so that only a byte-flags token has its items read for the cycle
// state.
bool StartsCycle(const CToken& token) {
  return token.GetKind() == kKindByteFlags &&
         IsRunning(ReadByteFlags(static_cast<const CTokenCat&>(token).GetItems()).cycle_state);
}
// Each cycle gets a new object, which is what resets the step, the first fault, the parameter and
// the two flags.
CStatePtr MakeRecording(const TuttnauerLink& link) { return MakeManagedAs<CState, CStateRecordingCat>(link); }

constexpr TuttnauerLink kLink = {.idle_request = IdleRequest,
                                 .connects = Connects,
                                 .starts_cycle = StartsCycle,
                                 .make_recording = MakeRecording};

}  // namespace

const StreamRecordSpec& RecordSpec() { return kRecord; }
const TuttnauerLink& Link() { return kLink; }

std::vector<BYTE> Request(Command command, LONG model) {
  // Guards the index into by_model. The empty vector means that nothing is sent, so a device of
  // unknown model type is recorded but not asked.
  if (model < 0 || model > 4) return {};
  // An initializer_list only refers to its array. The assignments below are sound because the
  // tables have static lifetime; a braced list assigned here would dangle.
  std::initializer_list<BYTE> numbers;
  switch (command) {
    case kAnalogInputs: numbers = kAnalogInputNumbers.by_model[model]; break;
    case kByteFlags: numbers = model == 2 ? kByteFlagNumbersModel2 : kByteFlagNumbers; break;
    case kFlags: numbers = kFlagNumbers; break;
    case kParameters: numbers = kParameterNumbers; break;
  }
  // Tag, command and count precede the numbers, and RequestPacket adds the frame. For kFlags the
  // data B9 2D 01 00 goes out as FE FE FE 01 04 B9 2D 01 00 E7.
  std::vector<BYTE> data = {kDataTag, command, static_cast<BYTE>(numbers.size())};
  data.insert(data.end(), numbers.begin(), numbers.end());
  return RequestPacket(data);
}

std::vector<BYTE> RequestOfStep(PollStep step, LONG model) {
  switch (step) {
    case kStepAnalogInputs: return Request(kAnalogInputs, model);
    case kStepByteFlags: return Request(kByteFlags, model);
    case kStepParameters: return Request(kParameters, model);
    // Covers kStepFlags and kStepFlagsAgain, which send the same request.
    default: return Request(kFlags, model);
  }
}

std::string ProgramName(const std::optional<unsigned>& program, LONG model) {
  if (!program) return {};
  const unsigned p = *program;
  switch (model) {
    case 0:
    // Programs count from 0 but are shown from 1: 13 is the last named one, and 14 becomes
    // "Programme 15".
    case 4: return p <= 13 ? Text(kIdsProgramsModel0 + p) : Formatted(kIdsProgramOther, p + 1);
    case 2: return p <= 8 ? Text(kIdsProgramsModel2 + p) : Formatted(kIdsProgramOther, p);
    case 3: return Formatted(kIdsProgramOther, p + 1);
    // Unknown model types share the names of model type 1, as they share its error texts in
    // ResultText.
    default: return p <= 8 ? Text(kIdsProgramsModel1 + p) : Formatted(kIdsProgramOther, p);
  }
}

std::string ResultText(unsigned error, const std::optional<unsigned>& sterilised, LONG model) {
  TextRange range = {kIdsErrorsModel1, 21};
  if (model == 0 || model == 3 || model == 4) range = {kIdsErrorsModel0, 21};
  if (model == 2) range = {kIdsErrorsModel2, 23};
  std::string text = error <= range.last_index ? Text(range.first + error) : Formatted(kIdsErrorOther, error);
  // An error text stands alone; without a sterilised flag the text is just that of code 0.
  if (error == 0 && sterilised) text += " - " + Text(*sterilised != 0 ? kIdsSterilised : kIdsNotSterilised);
  return text;
}

const char* SensorOfInput(unsigned input, LONG model) {
  if (input >= std::size(kSensors)) return nullptr;
  // Model type 0 delivers Sensor05 as input 11, whereas elsewhere input 10 is Sensor05 and input
  // 11 is Sensor12.
  if (input == kSharedInput && model == 0) return kSensors[kSharedInputSensor].key;
  return kSensors[input].key;
}

// --- recording ------------------------------------------------------------------

CStateRecordingCat::CStateRecordingCat(const TuttnauerLink& link)
    : CStateRecordingTuttnauer(link, kRecord, kCycle, kRecordingTimeoutMs) {}

// Stores the step before sending, since PollRequest reads step_ when the reply stays away.
void CStateRecordingCat::AskAtOnce(PollStep step, IUnknown* host) {
  step_ = step;
  // A request that does not go out is repeated at the next time-out.
  (void)SendPacket(RequestOfStep(step_, Model()), host);
}

CStatePtr CStateRecordingCat::TakeByteFlags(CComParser* parser, IUnknown* host, const Items& items) {
  const ByteFlags flags = ReadByteFlags(items);
  if (!program_written_) {
    program_written_ = true;
    Cycle().SetProgramName(ProgramName(flags.program, Model()).c_str(), false);
  }
  // The first fault of the cycle is its result, whatever follows it.
  if (error_ == 0 && flags.error) error_ = *flags.error;
  // Tested after the error is taken over, so a fault first reported by the closing reply still
  // decides the result.
  if (!IsRunning(flags.cycle_state)) {
    Cycle().SetSucceeded(error_ == 0);
    Cycle().SetResult(ResultText(error_, flags.sterilised, Model()).c_str());
    return EndCycle(parser, host);
  }
  // The dereference relies on IsRunning having turned away a missing state. State 5 gives stage 7.
  const ULONG stage = *flags.cycle_state + kStageOfStateOffset;
  // Set only on a change, so repeated replies with the same state do not begin the stage again.
  if (stage != Cycle().GetStage()) Cycle().SetStage(stage, CProcess::StageStart::kAfterNewestSample);
  // Until a flags reply has come, byte flags keep asking for it at once; afterwards the analog
  // inputs wait for the next time-out.
  if (flags_received_) {
    step_ = kStepAnalogInputs;
  } else {
    AskAtOnce(kStepFlagsAgain, host);
  }
  return {};
}

void CStateRecordingCat::TakeAnalogInputs(CComParser* parser, const Items& items) {
  CSensorsValueMap samples;
  for (const auto& [input, value] : items) {
    // The value the device sends for input 9 is dropped, because Sensor09 holds the parameter:
    // with parameter 1340 and input 9 at 7, the sample gets 1340.
    if (input == kParameterInput) continue;
    if (const char* key = SensorOfInput(input, Model())) samples.Set(key, static_cast<ULONG>(value));
  }
  // Added to each sample, even when no parameters reply has come yet; the value is then 0.
  samples.Set(kSensors[kParameterInput].key, static_cast<ULONG>(parameter_));
  Cycle().AddSampleAt(samples, NextSampleTime(parser));
  step_ = kStepByteFlags;
}

CStatePtr CStateRecordingCat::TakePacket(CComParser* parser, IUnknown* host, const CToken& token) {
  const auto& packet = static_cast<const CTokenCat&>(token);
  switch (packet.GetKind()) {
    case kKindByteFlags: return TakeByteFlags(parser, host, packet.GetItems());
    case kKindFlags:
      for (const auto& [number, value] : packet.GetItems()) {
        if (number == 0) Cycle().SetCycleCounter(static_cast<ULONG>(value));
      }
      // Set even if the reply lacks item 0, so the poll moves on without a counter.
      flags_received_ = true;
      AskAtOnce(kStepParameters, host);
      return {};
    case kKindParameters:
      // An empty reply keeps the previous parameter.
      if (!packet.GetItems().empty()) parameter_ = packet.GetItems().back().second;
      AskAtOnce(kStepAnalogInputs, host);
      return {};
    case kKindAnalogInputs: TakeAnalogInputs(parser, packet.GetItems()); return {};
    // step_ stays as it was, so the next time-out repeats the same request.
    default: return {};
  }
}

}  // namespace kelo::parsers::tuttnauer::cat

/*
 * Drives a device by polling, with three states that replace one another. A timeout sends the next
 * request through SendRequest, and a received token either fills in missing knowledge or moves the
 * parser on. The connected state gathers calibration, year and device number, and lets a running
 * program through only when it holds all three; it then hands them to the recording state. That
 * state turns data packets into samples, stages and a result until the protocol or a long silence
 * ends the cycle. Each change builds a new state object, so the identification starts afresh after
 * every cycle.
 */
#include "parsers/melag_generic/states_melag.h"

#include "platform/sys/clock.h"
#include "record_format/device_information.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/store_device_information.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/melag_generic/melag_generic_family.h"
#include "parsers/melag_generic/module_text.h"
#include "parsers/melag_generic/parser_strings.h"

namespace kelo::parsers::melag {

using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

// Pairs a sensor's name in the record with the key under which a data token files its sample.
constexpr StreamSensor kSensors[] = {
    {"Sensor01", kSensor01}, {"Sensor02", kSensor02}, {"Sensor03", kSensor03}, {"Sensor04", kSensor04}};

constexpr StreamRecordSpec kRecord = {
    .process_data = stream::kStart | stream::kEnd | stream::kDuration | stream::kStage | stream::kParameters |
                    stream::kChargeNumber | stream::kProgramName | stream::kResult,
    .device_id = true,
    .cycle_counter = true,
    .sections = stream::kSensors | stream::kStreamData | stream::kStages | stream::kStatistics,
    .sampling = CStoreSensorsExt::kSamplingTimeLine,
    .sensors = kSensors};

// Stage 3 is the code of the text START. There is no fixed sample interval, because TakeData gives
// each sample its own time.
constexpr StreamCycleSpec kCycle = {.initial_stage = 3, .sample_interval = 0, .start_from_data = false};

// Silent polls before the parser gives a device up.
constexpr int kConnectedPolls = 30;
// The counters are compared before they are raised: 61 silent timeouts repeat the request and the
// 62nd ends the cycle; when connected, the 32nd gives up.
constexpr int kRecordingPolls = 60;

constexpr unsigned kErrorNone = 0;
constexpr unsigned kErrorCountedAsNone = 17;
// Compared with the program byte without its program number: 0xA3 and 0xA0 both give 0xA0.
constexpr unsigned kFlagsAskForCycleCounter = 0xA0;

// The model word: -1 while the device information does not hold it.
constexpr kelo::record_format::SignedField kModel{kelo::record_format::information::kModelVariant.id, -1};

}  // namespace

const StreamRecordSpec& RecordSpec() { return kRecord; }

// Looks the packet up by its request, so the rows need not follow the order of the enum. The
// callers here ignore the answer and rely on later polls.
bool SendRequest(Request request, IUnknown* host) {
  struct Packet {
    Request request;
    BYTE bytes[5];
    // Bytes that go out; the shorter packets leave zero padding behind them in the array.
    ULONG count;
  };
  // The last byte is the XOR of those between it and the leading 0x01, as in 0x51 ^ 0x10 ^ 0x01 =
  // 0x40, and has to be worked out again when a packet changes.
  static constexpr Packet kPackets[] = {
      {Request::kData, {0x01, 0x41, 0x41}, 3},
      {Request::kCycleCounter, {0x01, 0x47, 0x47}, 3},
      {Request::kCalibration, {0x01, 0x42, 0x42}, 3},
      {Request::kManufacturingYear, {0x01, 0x51, 0x10, 0x01, 0x40}, 5},
      {Request::kDeviceId, {0x01, 0x51, 0x11, 0x01, 0x41}, 5},
      {Request::kProtocol, {0x01, 0x4F, 0x4C, 0x03}, 4},
  };
  for (const Packet& packet : kPackets) {
    if (packet.request == request) return CStateExt::SendBytes(packet.bytes, packet.count, host);
  }
  return false;
}

CStatePtr CStatesMelag::CreateInitialState() { return MakeManagedAs<CState, CStateDisconnectedMelag>(); }

// --- disconnected ---------------------------------------------------------------

CStatePtr CStateDisconnectedMelag::OnTimeout(CComParser*, IUnknown* host) {
  SendRequest(Request::kDeviceId, host);
  last_activity_ = GetTickCount64();
  return {};
}

// The range test depends on the order of the token kinds. A string table (7) lies above the
// manufacturing year (6) and does not connect.
bool CStateDisconnectedMelag::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  return token != nullptr && token->GetKind() >= kKindRubbish && token->GetKind() <= kKindManufacturingYear;
}

// The connected state is given the accepted token as well, so a device number that breaks the
// silence already counts towards the identification.
CStatePtr CStateDisconnectedMelag::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedMelag>();
}

// --- connected ------------------------------------------------------------------

void CStateConnectedMelag::ApplyModelRule(CComParser* parser) {
  // The rule takes effect once; until a model is found, each token and timeout looks again.
  if (model_) return;
  CStoreDevice* device = parser != nullptr ? parser->GetStoreDevice() : nullptr;
  CStoreDeviceInformation* information = device != nullptr ? device->GetDeviceInformation() : nullptr;
  if (information == nullptr || !information->IsValid()) return;
  const LONG model = kelo::record_format::Read(*information, kModel);
  if (model == -1) return;
  model_ = model;
  if (model == kModelWithoutCalibration) {
    // The base calibration passes raw values through and fills the calibration's place in
    // IsIdentified, so step 3 can go straight to the manufacturing year.
    calibration_ = MakeManaged<CTokenMelagCalibrationBase>();
    poll_step_ = 3;
  }
}

// Sends one request and moves on without waiting for its answer. An unidentified device is taken
// round calibration, year, device number and data again, so a lost answer is asked for in the next
// round.
void CStateConnectedMelag::PollNext(IUnknown* host) {
  switch (poll_step_) {
    case 0:
    case 1:
      SendRequest(Request::kCalibration, host);
      poll_step_ = 3;
      break;
    case 3:
      SendRequest(Request::kManufacturingYear, host);
      poll_step_ = 4;
      break;
    case 4:
      SendRequest(Request::kDeviceId, host);
      poll_step_ = 5;
      break;
    default:
      SendRequest(Request::kData, host);
      if (IsIdentified()) {
        poll_step_ = 5;
      } else {
        poll_step_ = model_ == kModelWithoutCalibration ? 3 : 1;
      }
      break;
  }
}

bool CStateConnectedMelag::AcceptToken(CComParser* parser, IUnknown* host, CToken* token) {
  timeouts_ = 0;
  ApplyModelRule(parser);
  bool accepted = false;
  switch (token->GetKind()) {
    case kKindData:
      // True starts a recording, which needs the calibration and the serial number from its first
      // packet on.
      accepted = IsIdentified() && static_cast<CTokenMelagData&>(*token).IsRunning();
      break;
    case kKindCalibration:
      if (model_ != kModelWithoutCalibration) calibration_ = static_cast<CTokenMelagCalibrationBase*>(token);
      break;
    case kKindDeviceId: device_number_ = static_cast<CTokenMelagDeviceId&>(*token).GetText(); break;
    case kKindManufacturingYear: year_ = static_cast<CTokenMelagManufacturingYear&>(*token).GetText(); break;
    default: break;
  }
  // While something is missing, an answer triggers the next question at once; afterwards only the
  // timeout polls.
  if (!IsIdentified()) PollNext(host);
  return accepted;
}

CStatePtr CStateConnectedMelag::OnTimeout(CComParser* parser, IUnknown* host) {
  if (timeouts_ > kConnectedPolls) return NextStateOnTimeout(parser, host);
  ApplyModelRule(parser);
  ++timeouts_;
  last_activity_ = GetTickCount64();
  PollNext(host);
  return {};
}

CStatePtr CStateConnectedMelag::NextStateOnTimeout(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateDisconnectedMelag>();
}

// The serial number is text, year first: "2008" and "01234" give "200801234".
CStatePtr CStateConnectedMelag::NextStateRecording(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateRecordingMelag>(year_ + device_number_, calibration_);
}

// --- recording ------------------------------------------------------------------

CStatePtr CStateRecordingMelag::OnEnter(CComParser* parser, IUnknown* host, CToken* token) {
  CStatePtr answer = CStateRecording::OnEnter(parser, host, token);
  // cycle_ is created in CreateProcess alone, so the device id has to wait until the base class
  // has entered the state.
  if (entered_) cycle_->SetDeviceId(serial_number_.c_str());
  return answer;
}

bool CStateRecordingMelag::CreateProcess(CComParser* parser) {
  if (!cycle_) cycle_ = MakeManaged<CProcessStream>(parser, kRecord, kCycle);
  return static_cast<bool>(cycle_);
}

CStatePtr CStateRecordingMelag::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedMelag>();
}

// Remembers the new request as the current one; without one, the current request is repeated,
// which is how a timeout recovers a lost answer.
void CStateRecordingMelag::Ask(IUnknown* host, std::optional<Current> next) {
  if (next) current_ = *next;
  switch (current_) {
    case Current::kData: SendRequest(Request::kData, host); break;
    case Current::kCycleCounter: SendRequest(Request::kCycleCounter, host); break;
    case Current::kProtocol: SendRequest(Request::kProtocol, host); break;
  }
}

CStatePtr CStateRecordingMelag::OnTimeout(CComParser* parser, IUnknown* host) {
  if (timeouts_ > kRecordingPolls) return EndCycle(parser, host);
  ++timeouts_;
  last_activity_ = GetTickCount64();
  Ask(host, std::nullopt);
  return {};
}

void CStateRecordingMelag::TakeData(IUnknown* host, CTokenMelagData& token) {
  token.SetSamples(*calibration_);
  const auto t = static_cast<LONGLONG>(token.GetProgramSeconds());
  // The first packet marks second 0, even when the program is already at 00:30.
  if (!started_) offset_ -= t;
  const ULONGLONG now = GetTickCount64();
  // A program clock that goes back is bridged with the wall-clock time
  // since the last packet.
  if (t < last_program_seconds_) offset_ = static_cast<LONGLONG>((now - last_data_tick_) / 1000) + elapsed_;
  last_program_seconds_ = t;
  last_data_tick_ = now;
  // Clock readings of 30, 45 and, 20 s later, 5 give offsets of -30, -30 and 20 + 15 = 35, hence
  // 0, 15 and 40 seconds.
  elapsed_ = offset_ + t;
  // The first error is kept, so an end packet with code 0 does not hide it.
  if (error_code_ == kErrorNone) error_code_ = token.GetErrorCode();
  if (!started_) {
    started_ = true;
    cycle_->SetProgramName(token.GetProgramName().c_str(), false);
  }
  if (const int code = token.GetStageCode(); code != -1) {
    // The stage has to change before the sample is added, or the reading would count towards the
    // previous stage's statistics. Code -1, an unknown text, leaves the stage as it is.
    cycle_->OnStageChange(static_cast<ULONG>(code));
    cycle_->SetStage(static_cast<ULONG>(code), false);
  }
  // The time goes in as hundredths of a second, 15 s as 1500; a negative value would wrap in the
  // unsigned cast and is held at 0.
  cycle_->AddSampleAt(token.Samples(), static_cast<ULONG>(elapsed_ > 0 ? elapsed_ * 100 : 0));
  if (!token.IsRunning()) {
    const bool failed = error_code_ != kErrorNone && error_code_ != kErrorCountedAsNone;
    cycle_->SetSucceeded(!failed);
    const std::string result = failed ? ModuleText(kIdsResultError, error_code_) : ModuleText(kIdsResultOk);
    if (!result.empty()) cycle_->SetResult(result.c_str());
    // The cycle stays open after its last data packet, until the protocol arrives or the polls run
    // out.
    Ask(host, Current::kProtocol);
  } else if (!cycle_counter_received_ && token.GetProgramFlags() == kFlagsAskForCycleCounter) {
    Ask(host, Current::kCycleCounter);
  }
}

CStatePtr CStateRecordingMelag::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  timeouts_ = 0;
  if (token == nullptr) return {};
  switch (token->GetKind()) {
    case kKindData: TakeData(host, static_cast<CTokenMelagData&>(*token)); return {};
    case kKindCycleCounter:
      cycle_->SetCycleCounter(static_cast<CTokenMelagCycleCounter&>(*token).GetCycleCounter());
      cycle_counter_received_ = true;
      // The counter also drops an error kept so far: error 3, a counter and an end packet with
      // code 0 give OK.
      error_code_ = kErrorNone;
      Ask(host, Current::kData);
      return {};
    case kKindProtocol:
      cycle_->AddLine(static_cast<CTokenMelagProtocol&>(*token).GetText().c_str(), false);
      return EndCycle(parser, host);
    default: return {};
  }
}

}  // namespace kelo::parsers::melag

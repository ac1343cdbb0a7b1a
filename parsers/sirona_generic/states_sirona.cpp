/*
 * Follows a steriliser through three states and records its cycles. Any valid status or message
 * leads from disconnected to connected; there, line messages are held back until a status shows a
 * running cycle, and the recording state then takes over that text and fills a CProcessStream
 * until a status or a timer ends it. The free functions on CTokenSironaStatus hold the rules for
 * each device kind. Connected and recording share IsRunning, so a change to it moves both the
 * start and the end of a cycle.
 */
#include "parsers/sirona_generic/states_sirona.h"

#include <cstdio>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/store_device_information.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/sirona_generic/parser_strings.h"
#include "parsers/stream/line_units.h"
#include "platform/sys/clock.h"
#include "record_format/device_information.h"

namespace kelo::parsers::sirona {

using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr StreamSensor kSensors[] = {{"Sensor01", kSensor01}, {"Sensor02", kSensor02}};

constexpr StreamRecordSpec kRecord = {.process_data = kPrintedTextRecord.process_data,
                                      .device_id = true,
                                      .cycle_counter = true,
                                      .sections = kPrintedTextRecord.sections | stream::kSensors,
                                      .sampling = CStoreSensorsExt::kSamplingTimeLine,
                                      .sensors = kSensors};

constexpr StreamCycleSpec kCycle = {.initial_stage = 3, .sample_interval = 0, .start_from_data = false};

constexpr unsigned kKindOwnTable = 1;
constexpr unsigned kKindUniversal = 2;
constexpr unsigned kKind2000 = 3;
constexpr unsigned kStatusIdle = 0;
constexpr unsigned kStatusTest1 = 1;
constexpr unsigned kStatusDone = 2;
constexpr unsigned kStatusDoneDried = 11;
constexpr unsigned kStatusUnknown = 255;

// The stage values match the zero-based positions of the names in string 1104, so the order there
// and the numbers here have to stay in step.
constexpr ULONG kStageRunning = 3;
constexpr ULONG kStagePreVacuum = 4;
constexpr ULONG kStageSterilisation = 5;
constexpr ULONG kStageTest = 6;
constexpr ULONG kStageDrying = 7;

// Kind 1's stopping statuses 12 to 16 and their texts.
constexpr UINT kStopTexts[] = {kIdsManualStop, kIdsAborted, kIdsAlarm, kIdsPowerFailure, kIdsFreeFlow};
constexpr unsigned kFirstStopStatus = 12;

// The default of -1 is also what ModelOf returns for a missing device, so both cases read as an
// unknown model.
constexpr kelo::record_format::SignedField kModel{kelo::record_format::information::kModelVariant.id, -1};

// These kinds share one set of rules: their status is compared with character codes and their
// error code decides success.
bool IsCharacterKind(unsigned kind) { return kind == kKindUniversal || kind == kKind2000; }

std::string Text(UINT id) {
  const CComVariant text = ModuleText(id);
  return TextOf(&text);
}

// The string is the printf format itself, so every translation may hold at most two %u. A format
// with one %u ignores the second value, and output beyond 95 characters is cut.
std::string Formatted(UINT id, unsigned first, unsigned second = 0) {
  char text[96];
  std::snprintf(text, sizeof(text), Text(id).c_str(), first, second);
  return text;
}

LONG ModelOf(CComParser* parser) {
  CStoreDevice* device = parser != nullptr ? parser->GetStoreDevice() : nullptr;
  CStoreDeviceInformation* information = device != nullptr ? device->GetDeviceInformation() : nullptr;
  if (information == nullptr || !information->IsValid()) return -1;
  return kelo::record_format::Read(*information, kModel);
}

}  // namespace

const StreamRecordSpec& RecordSpec() { return kRecord; }

// An own-table device runs in status 1 and 3 to 10. The character kinds run from 11 to 132 while
// the error code is 0, except at '>' and at one stop character that depends on the model. So 'C'
// (67) stops a kModelTypeC device but counts as running for any other model, including the unknown
// -1. Other kinds never run.
bool IsRunning(const CTokenSironaStatus& status, LONG model) {
  const unsigned s = status.GetStatus();
  if (status.GetDeviceKind() == kKindOwnTable) return s == kStatusTest1 || (s >= 3 && s <= 10);
  if (!IsCharacterKind(status.GetDeviceKind())) return false;
  const unsigned stop = model == kModelTypeC ? 'C' : ';';
  return s > 10 && s < 133 && status.GetErrorCode() == 0 && s != '>' && s != stop;
}

// For the character kinds this checks only the error code, so it is true in the middle of a cycle
// too. Callers have to ask IsRunning before they take it as the end.
bool IsComplete(const CTokenSironaStatus& status) {
  const unsigned s = status.GetStatus();
  if (status.GetDeviceKind() == kKindOwnTable) return s == kStatusDone || s == kStatusDoneDried;
  return IsCharacterKind(status.GetDeviceKind()) && status.GetErrorCode() == 0;
}

ULONG StageOf(const CTokenSironaStatus& status) {
  if (status.GetDeviceKind() != kKindOwnTable) return kStageRunning;
  const unsigned s = status.GetStatus();
  if (s == kStatusTest1) return kStageTest;
  if (s >= 3 && s <= 5) return kStagePreVacuum;
  if (s >= 6 && s <= 7) return kStageSterilisation;
  // The range goes past the running statuses to take in 11 and the stops 12 to 16, so a cycle that
  // ends with one of these has drying as its last stage.
  if (s >= 8 && s <= 16) return kStageDrying;
  return kStageRunning;
}

std::string ResultText(const CTokenSironaStatus& status) {
  const unsigned s = status.GetStatus();
  if (status.GetDeviceKind() == kKindOwnTable) {
    if (s == kStatusDone || s == kStatusDoneDried) return Text(kIdsResultOk);
    if (s >= kFirstStopStatus && s < kFirstStopStatus + std::size(kStopTexts)) {
      // Status 14 gives index 2, the alarm text. A new stop text must go in at the position of its
      // status.
      return Text(kStopTexts[s - kFirstStopStatus]);
    }
    return Formatted(kIdsResultError, s);
  }
  // For an unknown kind the empty text makes End leave the result unset.
  if (!IsCharacterKind(status.GetDeviceKind())) return {};
  const unsigned error = status.GetErrorCode();
  return error == 0 ? Text(kIdsResultOk) : Formatted(kIdsResultError, error);
}

// The two test programs are checked first, because they override the program byte. Otherwise the
// low four bits of the program byte and the high four of the variant byte choose the name: 0x03
// and 0x25 give code 3 and variant 2, id 7102, "S3". A pair outside the table is shown with both
// whole bytes, so 4 and 16 give "Programme 4-16".
std::string ProgramName(const CTokenSironaStatus& status) {
  if (status.GetStatus() == kStatusTest1) return Text(kIdsProgramT1);
  if (status.IsTestProgram2()) return Text(kIdsProgramT2);
  const unsigned code = status.GetProgramByte() & 0x0F;
  const unsigned variant = status.GetVariantByte() >> 4;
  if (code <= 2) return Text(kIdsProgramP1 + code);
  if (code == 3 && variant <= 4) return Text(kIdsProgramS1 + variant);
  return Formatted(kIdsProgramOther, status.GetProgramByte(), status.GetVariantByte());
}

CStatePtr CStatesSirona::CreateInitialState() { return MakeManagedAs<CState, CStateDisconnectedSirona>(); }

// --- disconnected ---------------------------------------------------------------

bool CStateDisconnectedSirona::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  // Either kind is proof enough of a connection; what the token says is not looked at here.
  return token != nullptr && token->IsValid() &&
         (token->GetKind() == kKindStatus || token->GetKind() == kKindMessage);
}

CStatePtr CStateDisconnectedSirona::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedSirona>();
}

// --- connected ------------------------------------------------------------------

void CStateConnectedSirona::DropStaleText() {
  const ULONGLONG now = GetTickCount64();
  // Parts stand in order of arrival, so the loop can stop at the first one young enough.
  // pending_size_ has to shrink with each part removed, as KeepText computes the free room from
  // it.
  while (!pending_parts_.empty() && now - pending_parts_.front().received > kPendingEndMs) {
    pending_size_ -= pending_parts_.front().text.size();
    pending_parts_.pop_front();
  }
}

void CStateConnectedSirona::KeepText(const std::string& text) {
  // pending_size_ never exceeds kMaxPendingText, which keeps this unsigned subtraction from
  // wrapping. When space runs out the new text is cut or dropped and the older text stays.
  const std::size_t room = kMaxPendingText - pending_size_;
  if (room == 0) return;
  pending_parts_.push_back({GetTickCount64(), text.substr(0, room)});
  pending_size_ += pending_parts_.back().text.size();
}

std::string CStateConnectedSirona::PendingText() const {
  std::string text;
  text.reserve(pending_size_);
  for (const TextPart& part : pending_parts_) text += part.text;
  return text;
}

// True means that a cycle has begun. The character kinds start with any running status, but an
// own-table device needs a change from status 0 or 2 to a running one: 2 then 3 starts a
// recording, 4 then 5 does not, so a cycle already under way is not recorded from its middle.
bool CStateConnectedSirona::AcceptToken(CComParser* parser, IUnknown*, CToken* token) {
  if (token == nullptr || !token->IsValid()) return false;
  DropStaleText();
  if (token->GetKind() == kKindMessage) {
    const auto& message = static_cast<const CTokenSironaMessage&>(*token);
    if (message.GetType() == kTypeLineMessage) KeepText(message.GetText());
    // A message alone never starts a recording; its text waits for the status that does.
    return false;
  }
  if (token->GetKind() != kKindStatus) return false;
  const auto& status = static_cast<const CTokenSironaStatus&>(*token);
  const LONG model = ModelOf(parser);
  if (status.GetDeviceKind() != kKindOwnTable) return IsRunning(status, model);
  // This has to be read before last_status_ is overwritten on the next line.
  const bool was_idle = last_status_ == kStatusIdle || last_status_ == kStatusDone;
  last_status_ = status.GetStatus();
  return was_idle && IsRunning(status, model);
}

CStatePtr CStateConnectedSirona::NextStateOnTimeout(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateDisconnectedSirona>();
}

CStatePtr CStateConnectedSirona::NextStateRecording(CComParser*, IUnknown*) {
  // Text may have grown too old since the last token, so it is checked again before it goes to the
  // recording state.
  DropStaleText();
  return MakeManagedAs<CState, CStateRecordingSirona>(PendingText());
}

// --- recording ------------------------------------------------------------------

CStatePtr CStateRecordingSirona::OnEnter(CComParser* parser, IUnknown* host, CToken* token) {
  CStatePtr answer = CStateRecording::OnEnter(parser, host, token);
  // The model is kept for the whole recording, so the stop character does not change within a
  // cycle.
  if (entered_) model_ = ModelOf(parser);
  return answer;
}

bool CStateRecordingSirona::CreateProcess(CComParser* parser) {
  // A process that exists already is kept, so a repeated call cannot throw away a cycle in
  // progress.
  if (!cycle_) cycle_ = MakeManaged<CProcessStream>(parser, kRecord, kCycle);
  return static_cast<bool>(cycle_);
}

CStatePtr CStateRecordingSirona::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedSirona>();
}

// Ends a cycle whose device reported an error and then fell silent: after kPendingEndMs the stored
// error text becomes the result.
CStatePtr CStateRecordingSirona::OnTick(CComParser* parser, IUnknown* host) {
  if (end_pending_ && GetTickCount64() - end_pending_since_ > kPendingEndMs) {
    return End(parser, host, pending_result_, false);
  }
  return CStateRecording::OnTick(parser, host);
}

// The result and the success flag have to be set before EndCycle closes the process.
CStatePtr CStateRecordingSirona::End(CComParser* parser, IUnknown* host, const std::string& result, bool complete) {
  if (!result.empty()) cycle_->SetResult(result.c_str());
  cycle_->SetSucceeded(complete);
  return EndCycle(parser, host);
}

// The first status of the cycle decides these values, and later ones cannot change them. Only
// own-table devices get a program name, and kinds with no rules here get just the device id.
void CStateRecordingSirona::WriteOnce(const CTokenSironaStatus& status) {
  if (written_once_) return;
  written_once_ = true;
  char serial[16];
  std::snprintf(serial, sizeof(serial), "%lu", static_cast<unsigned long>(status.GetSerialNumber()));
  cycle_->SetDeviceId(serial);
  const unsigned kind = status.GetDeviceKind();
  if (kind == kKindOwnTable) cycle_->SetProgramName(ProgramName(status).c_str(), false);
  if (kind == kKindOwnTable || IsCharacterKind(kind)) {
    cycle_->SetCycleCounter(static_cast<ULONG>(status.GetCycleCounter()));
  }
}

CStatePtr CStateRecordingSirona::TakeStatus(CComParser* parser, IUnknown* host, const CTokenSironaStatus& status) {
  // Text held back while connected goes in before the first sample and is cleared, so it is
  // written only once.
  if (!pending_text_.empty()) {
    cycle_->AddLine(pending_text_.c_str(), false);
    pending_text_.clear();
  }
  if (!has_time_base_) {
    has_time_base_ = true;
    // Sample times count from the first status, which therefore lies at 0.
    time_base_ = status.GetTime();
  }
  WriteOnce(status);
  const bool complete = IsComplete(status);
  const bool character_kind = IsCharacterKind(status.GetDeviceKind());
  if (end_pending_) {
    // Past the pending end the error stands, as it does when a tick comes first.
    if (GetTickCount64() - end_pending_since_ > kPendingEndMs) return End(parser, host, pending_result_, false);
    // A second error status ends the cycle at once, with its own result text in place of the
    // stored one.
    if (!complete) return End(parser, host, ResultText(status), false);
  } else {
    const std::uint64_t time = status.GetTime();
    // A device clock that jumps back gives 0 and not a huge unsigned value: with a base of 1000,
    // 1250 becomes 250 and 900 becomes 0.
    cycle_->AddSampleAt(status.Samples(), static_cast<ULONG>(time > time_base_ ? time - time_base_ : 0));
    // The stage starts with the newest sample, so the sample has to be added first.
    cycle_->SetStage(StageOf(status), CProcess::StageStart::kWithNewestSample);
  }
  if (IsRunning(status, model_)) return {};
  // An own-table device ends with any status that is not running, as success only for 2 and 11. A
  // character kind ends here only without an error.
  if (status.GetDeviceKind() == kKindOwnTable || complete) return End(parser, host, ResultText(status), complete);
  if (character_kind && !end_pending_) {
    // An error of a character kind is not final yet. If an error-free stop status follows within
    // kPendingEndMs the cycle still ends as complete; a running one adds no sample and leaves the
    // wait going from this moment.
    end_pending_ = true;
    end_pending_since_ = GetTickCount64();
    pending_result_ = ResultText(status);
  }
  return {};
}

CStatePtr CStateRecordingSirona::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !token->IsValid()) return {};
  if (token->GetKind() == kKindMessage) {
    const auto& message = static_cast<const CTokenSironaMessage&>(*token);
    // While recording, messages of every type go into the text, whereas the connected state keeps
    // line messages only.
    cycle_->AddLine(message.GetText().c_str(), message.EndsLine());
    return {};
  }
  if (token->GetKind() == kKindStatus) return TakeStatus(parser, host, static_cast<const CTokenSironaStatus&>(*token));
  return {};
}

}  // namespace kelo::parsers::sirona

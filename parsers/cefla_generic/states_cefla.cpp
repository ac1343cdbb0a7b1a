#include "parsers/cefla_generic/states_cefla.h"

#include <string>

#include "platform/sys/clock.h"
#include "parsers/cefla_generic/parser_strings.h"
#include "parsers/cefla_generic/token_cefla.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/stream/line_units.h"

namespace kelo::parsers::cefla {

using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr StreamRecordSpec kRecord = {
    .process_data = kPrintedTextRecord.process_data,
    .device_id = true,
    .cycle_counter = true,
    .sections = kPrintedTextRecord.sections | stream::kSensors,
    .sampling = CStoreSensorsExt::kSamplingTimeLine,
    .sensors = kSensors};

// The first phase name is learnt at index 4 of the state list, after
// "Enregistrement": the cycle starts in it.
constexpr StreamCycleSpec kCycle = {.initial_stage = 4, .sample_interval = 0, .start_from_data = true};

std::string Text(UINT id) {
  const CComVariant text = ModuleText(id);
  return TextOf(&text);
}

const CTokenCeflaInfoGeneric* FrameOf(CToken* token) {
  if (token == nullptr || !token->IsValid() || token->GetKind() != kKindFrame) return nullptr;
  return static_cast<const CTokenCeflaInfoGeneric*>(token);
}

CComVariant DateOf(const COleDateTime& time) { return CComVariant(static_cast<DATE>(time), VT_DATE); }

void ReportBound(CComParser* parser, const std::string& what) {
  if (parser != nullptr) parser->GetLog().ReportOnce(ParserLimit::kMarkers, what + "; further ones are not recorded");
}

}  // namespace

const StreamRecordSpec& RecordSpec() { return kRecord; }

CStatePtr CStatesCefla::CreateInitialState() { return MakeManagedAs<CState, CStateDisconnectedCefla>(); }

// --- disconnected ---------------------------------------------------------------

CStatePtr CStateDisconnectedCefla::OnTimeout(CComParser*, IUnknown* host) {
  // A poll that the transport cannot send is tried again next period.
  (void)SendBytes(reinterpret_cast<const BYTE*>(kPoll), sizeof(kPoll) - 1, host);
  last_activity_ = GetTickCount64();
  return {};
}

bool CStateDisconnectedCefla::AcceptToken(CComParser*, IUnknown*, CToken* token) { return FrameOf(token) != nullptr; }

CStatePtr CStateDisconnectedCefla::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedCefla>();
}

// --- connected ------------------------------------------------------------------

bool CStateConnectedCefla::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  const CTokenCeflaInfoGeneric* frame = FrameOf(token);
  return frame != nullptr && frame->IsRunning();
}

CStatePtr CStateConnectedCefla::NextStateOnTimeout(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateDisconnectedCefla>();
}

CStatePtr CStateConnectedCefla::NextStateRecording(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateRecordingCefla>();
}

// --- recording ------------------------------------------------------------------

CStatePtr CStateRecordingCefla::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedCefla>();
}

bool CStateRecordingCefla::CreateProcess(CComParser* parser) {
  if (!cycle_) cycle_ = MakeManaged<CProcessStream>(parser, kRecord, kCycle);
  return static_cast<bool>(cycle_);
}

CStatePtr CStateRecordingCefla::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  const CTokenCeflaInfoGeneric* frame = FrameOf(token);
  if (frame == nullptr || !cycle_) return {};
  if (!frame->IsRunning()) return Finish(parser, host, *frame);
  // The two forms count differently (all cycles, good cycles): only a
  // frame of the form that gave the cycle's count can show a new cycle.
  if (counter_ && counter_from_long_ == frame->IsLong() && *counter_ != frame->GetCycleCounter()) {
    // The device began another cycle: this one ends unfinished, and the
    // connected state starts the next one with the same frame.
    SetEnd(frame->GetDateTime());
    cycle_->SetSucceeded(false);
    keep_tokens_ = true;
    return EndCycle(parser, host);
  }
  Take(parser, *frame);
  return {};
}

void CStateRecordingCefla::SetEnd(const COleDateTime& time) {
  if (time.GetStatus() == COleDateTime::valid) cycle_->SetEndDateTime(DateOf(time));
}

CStatePtr CStateRecordingCefla::Finish(CComParser* parser, IUnknown* host, const CTokenCeflaInfoGeneric& frame) {
  SetEnd(frame.GetDateTime());
  std::string result = Text(special_program_ ? kIdsResultNok : kIdsResultOk);
  cycle_->SetSucceeded(!special_program_);
  if (!error_.empty()) result += " " + error_;
  cycle_->SetResult(result.c_str());
  return EndCycle(parser, host);
}

void CStateRecordingCefla::Take(CComParser* parser, const CTokenCeflaInfoGeneric& frame) {
  if (!counter_ || counter_from_long_ == frame.IsLong()) {
    counter_ = frame.GetCycleCounter();
    counter_from_long_ = frame.IsLong();
  }
  if (!identified_) {
    identified_ = true;
    cycle_->SetDeviceId(frame.GetSerialNumber().c_str());
    cycle_->SetProgramName(ProgramName(frame.GetProgram()).c_str(), false);
    cycle_->SetCycleCounter(static_cast<ULONG>(*counter_));
  }
  // A cycle whose first frames carry an unreadable clock takes its start
  // from the first readable one rather than lose every sample.
  if (!has_start_ && frame.GetDateTime().GetStatus() == COleDateTime::valid) {
    has_start_ = true;
    start_ = frame.GetDateTime();
    cycle_->SetStartDateTime(DateOf(start_));
  }
  TakeStage(parser, PhaseName(frame.GetPhase()));
  if (has_start_) cycle_->AddSampleAtTime(frame.Samples(), frame.GetDateTime(), start_);
  TakeNotification(parser, frame);
  if (frame.IsSpecialProgram()) special_program_ = true;
}

// The state list learns a name unless it is the one learnt last; a phase
// beyond the bound leaves the stage as it was.
void CStateRecordingCefla::TakeStage(CComParser* parser, const std::string& name) {
  if (name != last_stage_name_) {
    if (stage_names_ >= kMaxStageNames) {
      ReportBound(parser, "more than " + std::to_string(kMaxStageNames) + " phase names in one cycle");
      return;
    }
    ++stage_names_;
    last_stage_name_ = name;
  }
  cycle_->SetStageByName(CComVariant(name.c_str()), CProcess::StageStart::kAfterNewestSample);
}

void CStateRecordingCefla::TakeNotification(CComParser* parser, const CTokenCeflaInfoGeneric& frame) {
  const std::string code = frame.GetNotificationCode();
  if (code.empty()) return;
  if (error_.empty() && code.front() == 'E') error_ = code;
  if (codes_.count(code) != 0) return;
  if (codes_.size() >= kMaxMarkers) {
    ReportBound(parser, "more than " + std::to_string(kMaxMarkers) + " notification codes in one cycle");
    return;
  }
  codes_.insert(code);
  std::string line = code;
  const COleDateTime& time = frame.GetDateTime();
  if (time.GetStatus() == COleDateTime::valid) {
    line = std::string(time.Format(Text(kIdsLineTime).c_str()).GetString()) + " " + code;
  }
  cycle_->AddLine(line.c_str(), true);
}

}  // namespace kelo::parsers::cefla

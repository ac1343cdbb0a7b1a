/*
 * Takes the logger from its first line to a finished record through three states: disconnected,
 * connected and recording, where each transition makes a new state object. The recording state
 * holds the cycle's CProcessSm and passes it what each token carries: identity, samples or plain
 * text. With the evaluation on, data lines also feed plateau_, which is closed before WriteSummary
 * reads it. Only the data line that ends a cycle leads to the summary, so a cycle that times out
 * gets none.
 */
#include "parsers/quorvane_sensor_module/states_sm.h"

#include <cstdint>
#include <string_view>

#include "platform/atl/coledatetimespan.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/quorvane_sensor_module/parser_strings.h"
#include "parsers/quorvane_sensor_module/store_sm.h"
#include "parsers/quorvane_sensor_module/token_sm.h"

namespace kelo::parsers::sm {

using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr ULONG kStageRunning = kSensorModuleStageRunning;

// The ids are the ones the data token files its samples under, so both sides must keep using the
// same constants.
constexpr StreamSensor kSmSensors[] = {
    {"Sensor01", kSmSensor01}, {"Sensor03", kSmSensor03}, {"Sensor02", kSmSensor02}};

constexpr StreamRecordSpec kRecord = SensorModuleRecordSpec(kSmSensors, kProgramName);

std::string Text(UINT id) { return kelo::text::FromUtf16(kelo::com::LoadString(id)); }

// The text with its "%lu" replaced by the number, read as the unsigned
// 32-bit value it always is, whatever the width of long.
std::string WithNumber(std::string text, std::uint32_t number) {
  constexpr std::string_view kPlaceholder = "%lu";
  const std::size_t at = text.find(kPlaceholder);
  // Only the first placeholder is replaced; a text without one comes back unchanged, so the number
  // is then missing from the line.
  if (at != std::string::npos) text.replace(at, kPlaceholder.size(), std::to_string(number));
  return text;
}

}  // namespace

// kRecord has static storage, so the reference stays valid for the process and the writers built
// on it.
const StreamRecordSpec& SmRecordSpec() { return kRecord; }

CProcessSm::CProcessSm(CComParser* parser) : CProcessSensorModule(parser, kRecord) {}

bool CProcessSm::CreateRecordWriter() {
  if (!record_) record_ = std::make_unique<CStoreRecordSm>();
  return static_cast<bool>(record_);
}

CStatePtr CStatesSm::CreateInitialState() { return MakeManagedAs<CState, CStateDisconnectedSm>(); }

bool CStateDisconnectedSm::AcceptToken(CComParser*, IUnknown*, CToken* token) { return token != nullptr; }

CStatePtr CStateDisconnectedSm::NextState(CComParser*, IUnknown*) { return MakeManagedAs<CState, CStateConnectedSm>(); }

bool CStateConnectedSm::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  if (token == nullptr) return false;
  if (token->GetKind() == kSmInformation) return true;
  // The kind is checked before the cast because only a data token has IsRunning(). A rubbish line
  // therefore connects the parser but starts no cycle.
  return token->GetKind() == kSmData && static_cast<CTokenSmData*>(token)->IsRunning();
}

CStatePtr CStateConnectedSm::NextStateOnTimeout(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateDisconnectedSm>();
}

CStatePtr CStateConnectedSm::NextStateRecording(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateRecordingSm>();
}

CStatePtr CStateRecordingSm::OnEnter(CComParser* parser, IUnknown* host, CToken* token) {
  CStatePtr answer = CStateRecording::OnEnter(parser, host, token);
  if (answer || !cycle_) return answer;
  // Read once on entry, so the evaluation stays on or off for the whole cycle; without a parser it
  // is off.
  evaluates_ = parser != nullptr && parser->GetModelVariant() == kSmEvaluateSterilisation;
  cycle_->SetProgramName("", false);
  return {};
}

CStatePtr CStateRecordingSm::NextState(CComParser*, IUnknown*) { return MakeManagedAs<CState, CStateConnectedSm>(); }

bool CStateRecordingSm::CreateProcess(CComParser* parser) {
  if (!cycle_) cycle_ = MakeManaged<CProcessSm>(parser);
  return static_cast<bool>(cycle_);
}

CStatePtr CStateRecordingSm::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !cycle_) return {};
  switch (token->GetKind()) {
    case kSmInformation:
      // An information line that TakeInformation answers with false leaves cycle_seen_ as it was,
      // so the cycle may still end unannounced.
      if (cycle_->TakeInformation(static_cast<const CTokenSensorModuleInfo&>(*token))) cycle_seen_ = true;
      return {};
    case kSmData: return OnDataLine(parser, host, static_cast<const CTokenSmData&>(*token));
    default: cycle_->AddTimedLine(static_cast<const CTokenStream&>(*token).GetText()); return {};
  }
}

CStatePtr CStateRecordingSm::OnDataLine(CComParser* parser, IUnknown* host, const CTokenSmData& token) {
  timeout_ms_ = kSmRecordingTimeoutMs;
  cycle_seen_ = true;
  // The sample goes in before the plateau reads the sensor value back, so that Follow sees this
  // line's temperature. The end line's sample counts too: after 134.1, an end line of 100.0
  // already ends the plateau in Follow, and Close then changes nothing.
  cycle_->AddSample(token.Samples());
  // The record's value of the sensor, scaled by the device's sensor
  // definition: the plateau's limits are degrees, the line's raw counts are
  // not.
  if (evaluates_) plateau_.Follow(cycle_->GetSensorValue(kSmSensor01), COleDateTime::GetCurrentTime());
  if (token.IsRunning()) {
    cycle_->SetStage(kStageRunning, CProcess::StageStart::kWithNewestSample);
    return {};
  }
  // Close comes first because WriteSummary reports an error for a plateau without an end, which
  // one still held would be.
  if (evaluates_) {
    plateau_.Close(COleDateTime::GetCurrentTime());
    WriteSummary();
  }
  timeout_ms_ = kSmEndedTimeoutMs;
  cycle_->SetSucceeded(true);
  return EndCycle(parser, host);
}

void CStateRecordingSm::WriteSummary() {
  cycle_->AddTimedLine(Text(kSummaryTitle));
  if (!plateau_.IsComplete()) {
    cycle_->AddTimedLine(Text(kSummaryError));
    return;
  }
  const std::string format = Text(IDS_PARSER_FORMAT_START);
  // IsComplete() above guarantees both values, so the dereferences hold. A plateau reached at
  // second 2 and left at second 4 gives a duration of 00:00:02.
  const COleDateTime& start = *plateau_.Start();
  const COleDateTime& end = *plateau_.End();
  cycle_->AddTimedLine(WithNumber(Text(kSummaryTemperature), static_cast<std::uint32_t>(plateau_.Degrees())));
  cycle_->AddTimedLine(Text(kSummaryStart) + start.Format(format.c_str()).GetString());
  cycle_->AddTimedLine(Text(kSummaryEnd) + end.Format(format.c_str()).GetString());
  cycle_->AddTimedLine(Text(kSummaryDuration) +
                       (end - start).Format(Text(IDS_PARSER_FORMAT_TIME).c_str()).GetString());
}

}  // namespace kelo::parsers::sm

/*
 * Turns the tokens of the packet stream into calls on the running cycle. OnTokenValues passes each
 * data or report token on by its kind; an empty result keeps the recording going, and the result
 * of EndCycle finishes it. TakeData writes head, stage and sample before it looks at the running
 * flag, so the values of the end packet are recorded too. started_ and waiting_for_report_ carry
 * the progress from one packet to the next.
 */
#include "parsers/zared_printout/states_zared.h"

#include "parsers/framework/store_sensors.h"
#include "parsers/zared_printout/token_zared.h"
#include "parsers/zared_printout/zared_printout_family.h"

namespace kelo::parsers::zared {

namespace {

using namespace kelo::parsers::stream;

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

constexpr StreamCycleSpec kCycle = {.initial_stage = 3, .sample_interval = 0, .start_from_data = false};

// The position of drying, counted from 0, in the stage names of string 1104.
constexpr int kStageDrying = 15;

// 35 hyphens between the counter table and the event log.
constexpr const char* kReportSeparator = "\n-----------------------------------\n\n";

}  // namespace

const StreamRecordSpec& RecordSpec() { return kRecord; }
const StreamCycleSpec& CycleSpec() { return kCycle; }

bool ZaredPrfStates::Connects(CToken* token) {
  return token != nullptr && token->GetKind() >= kKindRubbish && token->GetKind() <= kKindReport;
}

bool ZaredPrfStates::StartsCycle(CToken* token) {
  // The kind must be tested before the cast, which is valid for a data token only.
  return token != nullptr && token->GetKind() == kKindData && static_cast<CTokenZaredPrfData&>(*token).IsRunning();
}

CStatePtr CStateRecordingZaredPrf::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !cycle_) return {};
  switch (token->GetKind()) {
    case kKindData: return TakeData(parser, host, static_cast<CTokenZaredPrfData&>(*token));
    case kKindReport: return OnReport(parser, host, static_cast<CTokenZaredPrfReport&>(*token));
    default: return {};
  }
}

CStatePtr CStateRecordingZaredPrf::OnReport(CComParser* parser, IUnknown* host, const CTokenZaredPrfReport& token) {
  cycle_->AddLine(kReportSeparator, false);
  cycle_->AddLine(token.FormatReport().c_str(), false);
  return EndCycle(parser, host);
}

CStatePtr CStateRecordingZaredPrf::TakeData(CComParser* parser, IUnknown* host, const CTokenZaredPrfData& token) {
  // Device, program and start time come from the first data packet alone; start_ then stays the
  // reference time for each sample that follows.
  if (!started_) {
    started_ = true;
    start_ = token.GetDateTime();
    cycle_->SetDeviceId(token.GetDeviceId().c_str());
    cycle_->SetProgramName(token.GetProgramName().c_str(), false);
  }
  const int code = token.GetStageCode();
  cycle_->OnStageChange(static_cast<ULONG>(code));
  cycle_->SetStage(static_cast<ULONG>(code), false);
  // last_a0_stage_ makes this a single switch: further drying packets find 15 there and leave the
  // value alone.
  if (code == kStageDrying && last_a0_stage_ != kStageDrying) {
    cycle_->SetCalculatedValue(kCalculatedA0, false);
    last_a0_stage_ = kStageDrying;
  }
  cycle_->AddSampleAtTime(token.Samples(), token.GetDateTime(), start_);
  if (token.IsRunning()) {
    // A new program has begun: the cycle whose report never came ends.
    if (waiting_for_report_) return EndCycle(parser, host);
    return {};
  }
  // A further end packet while the report is awaited adds its stage and sample only; the verdict
  // and the counter table are written once.
  if (waiting_for_report_) return {};
  // A service program counts as succeeded whatever its fulfilled flag says, gets no result text,
  // and ends below without waiting for a report.
  const bool service = token.IsServiceProgram();
  if (service) {
    cycle_->SetSucceeded(true);
  } else {
    cycle_->SetSucceeded(token.IsParameterFulfilled());
    cycle_->SetResult(token.GetResultText().c_str());
  }
  cycle_->AddLine(token.FormatCounters().c_str(), false);
  if (service) {
    waiting_for_report_ = false;
    return EndCycle(parser, host);
  }
  waiting_for_report_ = true;
  return {};
}

}  // namespace kelo::parsers::zared

/*
 * Decides how the tokens of the HV stream drive a cycle and what they leave in the record.
 * HvStates chooses the token that opens a cycle; from then on CStateRecordingHv passes each token
 * to the cycle until a data line without the running status ends it. An empty state pointer means
 * that recording goes on.
 */
#include "parsers/hmc_hv/states_hv.h"

#include "platform/atl/coledatetime.h"
#include "parsers/framework/com_parser.h"
#include "parsers/hmc_hv/hmc_hv_family.h"
#include "parsers/hmc_hv/token_hv.h"

namespace kelo::parsers::hmc {

namespace {

using namespace kelo::parsers::stream;

constexpr ULONG kStageRunning = kSensorModuleStageRunning;

constexpr StreamSensor kHvSensors[] = {{"Sensor01", kHvSensor01}};

constexpr StreamRecordSpec kRecord = SensorModuleRecordSpec(kHvSensors);

}  // namespace

const StreamRecordSpec& HvRecordSpec() { return kRecord; }

CProcessHv::CProcessHv(CComParser* parser) : CProcessSensorModule(parser, kRecord) {}

bool HvStates::Connects(CToken* token) { return token != nullptr; }

// A data line counts only with status 1, so the closing line of a finished program opens no new
// record.
bool HvStates::StartsCycle(CToken* token) {
  if (token == nullptr) return false;
  if (token->GetKind() == kHvInformation) return true;
  return token->GetKind() == kHvData && static_cast<CTokenHvData*>(token)->GetStatus() == HvStatus::kRunning;
}

// Information lines leave the time-out alone, so the long wait holds until the first data line.
CStatePtr CStateRecordingHv::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !cycle_) return {};
  switch (token->GetKind()) {
    case kHvInformation:
      // Only information that the cycle reports as taken marks it as seen; a refused line leaves
      // the flag as it was.
      if (cycle_->TakeInformation(static_cast<const CTokenSensorModuleInfo&>(*token))) cycle_seen_ = true;
      return {};
    case kHvData: return OnDataLine(parser, host, static_cast<const CTokenHvData&>(*token));
    default: cycle_->AddTimedLine(static_cast<const CTokenStream&>(*token).GetText()); return {};
  }
}

// The sample is added before the status is looked at, so the line that ends the program still
// contributes its value, and the stage can start with the newest sample.
CStatePtr CStateRecordingHv::OnDataLine(CComParser* parser, IUnknown* host, const CTokenHvData& token) {
  timeout_ms_ = kHvRecordingTimeoutMs;
  cycle_seen_ = true;
  cycle_->AddSample(token.Samples());
  if (token.GetStatus() == HvStatus::kRunning) {
    cycle_->SetStage(kStageRunning, CProcess::StageStart::kWithNewestSample);
    return {};
  }
  // The stream carries no verdict: an ended program is never documented as
  // a completed cycle.
  cycle_->SetSucceeded(false);
  return EndCycle(parser, host);
}

}  // namespace kelo::parsers::hmc

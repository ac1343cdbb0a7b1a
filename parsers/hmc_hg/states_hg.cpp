/*
 * Leads an HG printout through three states and writes its values into the record. The
 * disconnected state gives way to the connected one on any token, and the connected one to
 * recording on a device name or model. Recording passes header values, samples and stages to
 * cycle_, which CreateProcess has to make first; without it OnTokenValues drops the token. A
 * status token closes the cycle through EndCycle, and NextState names connected as the state that
 * follows.
 */
#include "parsers/hmc_hg/states_hg.h"

#include "parsers/framework/store_sensors.h"
#include "parsers/hmc_hg/hmc_hg_family.h"
#include "parsers/hmc_hg/parser_strings.h"
#include "parsers/hmc_hg/token_hg.h"

namespace kelo::parsers::hmc {

using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr StreamSensor kHgSensors[] = {{"Sensor01", kHgSensor01}, {"Sensor02", kHgSensor02}, {"Sensor03", kHgSensor03}};

constexpr StreamRecordSpec kRecord = {
    .process_data = kStart | kEnd | kDuration | kStage | kParameters | kChargeNumber | kProgramName | kResult,
    .device_id = true,
    .cycle_counter = true,
    .sections = kSensors | kStreamData | kStages | kStatistics,
    .sampling = CStoreSensorsExt::kSamplingInterval,
    .sensors = kHgSensors,
    .cycle_counter_name = kHgCaptionCycleCounter,
};

constexpr StreamCycleSpec kCycle = {.initial_stage = kHgRunning, .sample_interval = 1};

}  // namespace

// The spec has static lifetime, so the reference stays valid for stores and cycles alike.
const StreamRecordSpec& HgRecordSpec() { return kRecord; }

CStatePtr CStatesHg::CreateInitialState() { return MakeManagedAs<CState, CStateDisconnectedHg>(); }

// Rubbish tokens count as well; the kind of a token matters only from the connected state on.
bool CStateDisconnectedHg::AcceptToken(CComParser*, IUnknown*, CToken* token) { return token != nullptr; }

CStatePtr CStateDisconnectedHg::NextState(CComParser*, IUnknown*) { return MakeManagedAs<CState, CStateConnectedHg>(); }

bool CStateConnectedHg::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  // The kind has to be checked before the cast below, because data and rubbish tokens are of other
  // classes.
  if (token == nullptr || token->GetKind() != kHgInformation) return false;
  const HgInformation information = static_cast<CTokenHgInfo*>(token)->GetInformation();
  return information == kHgDeviceName || information == kHgModel;
}

CStatePtr CStateConnectedHg::NextStateOnTimeout(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateDisconnectedHg>();
}

CStatePtr CStateConnectedHg::NextStateRecording(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateRecordingHg>();
}

CStatePtr CStateRecordingHg::NextState(CComParser*, IUnknown*) { return MakeManagedAs<CState, CStateConnectedHg>(); }

bool CStateRecordingHg::CreateProcess(CComParser* parser) {
  // A second call keeps the running cycle and its samples.
  if (!cycle_) cycle_ = MakeManaged<CProcessStream>(parser, kRecord, kCycle);
  return static_cast<bool>(cycle_);
}

CStatePtr CStateRecordingHg::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !cycle_) return {};
  switch (token->GetKind()) {
    case kHgInformation: return OnInformation(parser, host, static_cast<const CTokenHgInfo&>(*token));
    case kHgData: OnMeasurement(static_cast<const CTokenHgData&>(*token)); return {};
    default: return {};
  }
}

CStatePtr CStateRecordingHg::OnInformation(CComParser* parser, IUnknown* host, const CTokenHgInfo& token) {
  const VARIANT* value = token.Values().Find(token.GetInformation());
  // Device name, model, temperature and time fall to the default, so a header repeated within a
  // cycle neither changes the record nor starts another one.
  switch (token.GetInformation()) {
    case kHgSerialNumber:
      if (value != nullptr) cycle_->SetDeviceId(*value);
      return {};
    case kHgCycleCounter:
      if (value != nullptr) cycle_->SetCycleCounter(*value);
      return {};
    case kHgProgram:
      if (value != nullptr) cycle_->SetProgramName(*value, false);
      return {};
    case kHgStatus:
      // A status line without a value leaves the result unset but still ends the cycle, as not
      // succeeded.
      if (value != nullptr) cycle_->SetResult(*value);
      cycle_->SetSucceeded(token.IsSuccess());
      return EndCycle(parser, host);
    default:
      return {};
  }
}

// The line's readings count for the stage it names.
void CStateRecordingHg::OnMeasurement(const CTokenHgData& token) {
  // The sample goes in before the stage because kWithNewestSample ties the stage to the latest
  // sample; in the other order a new stage would begin at the previous line's reading.
  cycle_->AddSample(token.Samples());
  cycle_->SetStage(token.GetStage(), CProcess::StageStart::kWithNewestSample);
}

}  // namespace kelo::parsers::hmc

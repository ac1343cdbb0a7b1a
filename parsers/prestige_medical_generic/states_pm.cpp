/*
 * Defines the record layout and the decisions that take a cycle from its first line to its end.
 * PmStates judges which tokens connect the parser and start a cycle; the recording state then
 * sends name, event and result lines to OnInformation and measurement lines to the samples. Both
 * paths write to the cycle held in cycle_ and share the flag for the first measurement.
 */
#include "parsers/prestige_medical_generic/states_pm.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "parsers/framework/store_sensors.h"
#include "parsers/prestige_medical_generic/prestige_medical_generic_family.h"
#include "parsers/prestige_medical_generic/token_pm.h"

namespace kelo::parsers::prestige {

namespace {

using namespace kelo::parsers::stream;

constexpr StreamSensor kPmSensors[] = {{"Sensor01", kSensor01}, {"Sensor02", kSensor02}};

constexpr StreamRecordSpec kRecord = {
    .process_data = kStart | kEnd | kDuration | kStage | kParameters | kProgramName,
    .device_id = true,
    .cycle_counter = true,
    .sections = kSensors | kStreamData | kStages | kStatistics,
    .sampling = CStoreSensorsExt::kSamplingInterval,
    .sensors = kPmSensors,
};

bool IsPassed(std::string text) {
  // The cast to unsigned char matters because Latin-1 letters pass the filter, and toupper is
  // undefined for negative values.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  return text == "PASSED";
}

}  // namespace

const StreamRecordSpec& RecordSpec() { return kRecord; }

bool PmStates::Connects(CToken* token) { return token != nullptr; }

bool PmStates::StartsCycle(CToken* token) {
  // The kind is checked first because the static_cast below relies on it.
  if (token == nullptr || token->GetKind() != kPmInformation) return false;
  const PmInformation information = static_cast<CTokenPmInfo*>(token)->GetInformation();
  return information == kPmSystemLeakTest || information == kPmSerialNumber;
}

CStatePtr CStateRecordingPm::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !cycle_) return {};
  if (token->GetKind() == kPmInformation) return OnInformation(parser, host, static_cast<const CTokenPmInfo&>(*token));
  if (token->GetKind() != kPmData) return {};
  // Only a cycle with no stage event yet moves to program running here. After "Air Leak Test" the
  // flag is already false, so the readings stay in that stage. The stage changes before the sample
  // is added, so the first reading counts towards the new stage.
  if (first_measurement_pending_) {
    first_measurement_pending_ = false;
    ChangeStage(kPmProgramRunning);
  }
  cycle_->AddSample(static_cast<const CTokenStream&>(*token).Samples());
  return {};
}

CStatePtr CStateRecordingPm::OnInformation(CComParser* parser, IUnknown* host, const CTokenPmInfo& token) {
  const std::string& text = token.GetText();
  switch (token.GetInformation()) {
    case kPmSystemLeakTest:
    case kPmCycleType:
      if (!text.empty()) cycle_->SetProgramName(text.c_str(), false);
      return {};
    case kPmSerialNumber:
      cycle_->SetDeviceId(text.c_str());
      return {};
    case kPmCycleNumber:
      // A cycle number that is not printed is no cycle number 0.
      if (!text.empty() && std::isdigit(static_cast<unsigned char>(text.front())) != 0) {
        cycle_->SetCycleCounter(text.c_str());
      }
      return {};
    case kPmCycleResult:
      // Any other result leaves the success flag as it was, and the stage still changes through
      // the fall-through.
      if (IsPassed(text)) cycle_->SetSucceeded(true);
      [[fallthrough]];
    case kPmHoldTime:
    case kPmAirLeakTest:
    case kPmSterilisationStart:
    case kPmSterilisationFinish:
      // An event line has set the stage, so the next measurement must not replace it with program
      // running.
      first_measurement_pending_ = false;
      ChangeStage(token.GetStage());
      return {};
    case kPmCycleEnd:
    case kPmLeakTest:
      return EndCycle(parser, host);
    default:
      return {};
  }
}

CStatePtr CStateRecordingPm::OnTimeout(CComParser* parser, IUnknown* host) {
  // An earlier "PASSED" may have set success, so it is withdrawn before the base class handles the
  // time-out.
  if (cycle_) cycle_->SetSucceeded(false);
  return CStateRecording::OnTimeout(parser, host);
}

// Needs a cycle: OnTokenValues returns early without one, and each call here comes through it.
void CStateRecordingPm::ChangeStage(ULONG stage) {
  cycle_->OnStageChange(stage);
  cycle_->SetStage(stage, false);
}

}  // namespace kelo::parsers::prestige

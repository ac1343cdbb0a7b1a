/*
 * Turns recognised lines into the cycle record: CreateProcess opens the process object, and
 * OnTokenValues then sends each token by its kind to the stage, sample, identity, program or
 * result it fills. The first readable sample time is shared between the paths, because OnSample
 * sets it and OnStatus writes no stage and sends no request before it is valid. Two flags remember
 * which answers have arrived and so choose the next request.
 */
#include "parsers/thermo_ims/states_ims.h"

#include "parsers/framework/store_sensors.h"
#include "parsers/thermo_ims/thermo_ims_family.h"

namespace kelo::parsers::ims {

using kelo::corelib::MakeManaged;

namespace {

using namespace kelo::parsers::stream;

constexpr StreamSensor kSensors[] = {{"Sensor01", kSensor01}, {"Sensor02", kSensor02}, {"Sensor03", kSensor03}};

// The sections use the qualified stream::kSensors because plain kSensors here names the array
// above.
constexpr StreamRecordSpec kRecord = {
    .process_data = kStart | kEnd | kDuration | kStage | kParameters | kChargeNumber | kProgramName | kResult,
    .device_id = true,
    .cycle_counter = true,
    .sections = stream::kSensors | kStreamData | kStages | kStatistics,
    .sampling = CStoreSensorsExt::kSamplingTimeLine,
    .sensors = kSensors};

// Counted from zero in the state names, stage 3 is Start; it holds until a running status arrives
// after the first timed sample.
constexpr StreamCycleSpec kCycle = {.initial_stage = 3, .sample_interval = 0};

}  // namespace

const StreamRecordSpec& RecordSpec() { return kRecord; }

// An identity, Daten or Error line does not connect by itself.
bool ImsStates::Connects(CToken* token) {
  if (token == nullptr) return false;
  const int kind = token->GetKind();
  return kind == CTokenStream::kKindRubbish || kind == kKindStatus || kind == kKindAdd;
}

bool ImsStates::StartsCycle(CToken* token) {
  return token != nullptr && token->GetKind() == kKindStatus && static_cast<CTokenImsStatus*>(token)->IsRunning();
}

bool CStateRecordingIms::CreateProcess(CComParser* parser) {
  // A second call keeps the process that already exists.
  if (!cycle_) cycle_ = MakeManaged<CProcessStream>(parser, kRecord, kCycle);
  return static_cast<bool>(cycle_);
}

CStatePtr CStateRecordingIms::OnStatus(CComParser* parser, IUnknown* host, const CTokenImsStatus& token) {
  // A Status line without a readable code changes nothing and does not end the cycle.
  if (!token.GetCode()) return {};
  const std::uint32_t code = *token.GetCode();
  if (first_sample_.GetStatus() == COleDateTime::valid) {
    // The readings of a stage come after its status line.
    if (const std::optional<ULONG> stage = StageOfStatus(code)) {
      // The device repeats its status, so only a change is written: a second code 4 leaves stage 6
      // as it is.
      if (*stage != cycle_->GetStage()) cycle_->SetStage(*stage, CProcess::StageStart::kAfterNewestSample);
    }
    // A request the device does not answer is asked again with the next
    // status; the transport reports its own failures.
    if (!has_identity_) {
      (void)SendText(kRequestIdentity, host);
    } else if (!has_cycle_data_) {
      (void)SendText(kRequestCycleData, host);
    }
  }
  if (token.IsRunning()) return {};
  // This also runs for code 13, which marks the cycle as not succeeded until a later code 10 sets
  // it again.
  cycle_->SetSucceeded(code == kStatusComplete);
  if (code == kStatusGoesOn) return {};
  return EndCycle(parser, host);
}

void CStateRecordingIms::OnSample(const CTokenImsAdd& token) {
  COleDateTime time = token.GetTime();
  if (time.GetStatus() != COleDateTime::valid) return;
  if (first_sample_.GetStatus() != COleDateTime::valid) first_sample_ = time;
  // Times of day only: one before the first lies on the next day.
  if (static_cast<DATE>(time) < static_cast<DATE>(first_sample_)) time = COleDateTime(static_cast<DATE>(time) + 1);
  // With a first time of 23:59:50 (0.99988 of a day), a sample at 00:00:10 (0.00012) arrives here
  // as 1.00012, 20 s after the first.
  cycle_->AddSampleAtTime(token.Samples(), time, first_sample_);
}

CStatePtr CStateRecordingIms::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !cycle_) return {};
  switch (token->GetKind()) {
    case kKindStatus: return OnStatus(parser, host, static_cast<const CTokenImsStatus&>(*token));
    case kKindAdd: OnSample(static_cast<const CTokenImsAdd&>(*token)); return {};
    case kKindId: {
      const std::string& identity = static_cast<const CTokenImsText&>(*token).GetText();
      // An empty identity leaves the flag unset, so the next status asks again.
      if (identity.empty()) return {};
      cycle_->SetDeviceId(identity.c_str());
      has_identity_ = true;
      return {};
    }
    case kKindData: {
      const auto& data = static_cast<const CTokenImsData&>(*token);
      if (data.GetCycle()) cycle_->SetCycleCounter(static_cast<ULONG>(*data.GetCycle()));
      cycle_->SetProgramName(data.GetProgram().c_str(), false);
      // Set for a Daten line even without a readable cycle number, so "D" is not sent again.
      has_cycle_data_ = true;
      return {};
    }
    case kKindError:
      cycle_->SetResult(static_cast<const CTokenImsText&>(*token).GetText().c_str());
      return EndCycle(parser, host);
    default: return {};
  }
}

}  // namespace kelo::parsers::ims

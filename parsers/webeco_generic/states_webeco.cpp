#include "parsers/webeco_generic/states_webeco.h"

#include <string>

#include "parsers/framework/store_sensors.h"
#include "parsers/webeco_generic/parser_strings.h"
#include "parsers/webeco_generic/token_webeco.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/module_resources.h"

namespace kelo::parsers::webeco {

namespace {

using namespace kelo::parsers::stream;

constexpr StreamSensor kWebecoSensors[] = {{"Sensor01", kWebecoSensor01}, {"Sensor02", kWebecoSensor02}};

constexpr StreamRecordSpec kRecord = {
    .process_data = kStart | kEnd | kDuration | kStage | kParameters | kChargeNumber | kProgramName | kResult,
    .device_id = true,
    .cycle_counter = true,
    .sections = kSensors | kStreamData | kStages | kStatistics,
    .sampling = CStoreSensorsExt::kSamplingTimeLine,
    .sensors = kWebecoSensors};

struct ProgramName {
  ULONG number;
  UINT text;
};
constexpr ProgramName kProgramNames[] = {{1, kIdsLeakTest},
                                         {2, kIdsInstruments134},
                                         {3, kIdsTextiles134},
                                         {4, kIdsThermolabile121},
                                         {5, kIdsDisinfection105}};

// The program's own name, or the numbered one for a program without.
std::u16string ProgramText(ULONG number) {
  for (const ProgramName& known : kProgramNames) {
    if (known.number == number) return kelo::com::LoadString(known.text);
  }
  std::u16string text = kelo::com::LoadString(kIdsNumberedProgram);
  const std::size_t at = text.find(u"%u");
  if (at == std::u16string::npos) return text;
  const std::string digits = std::to_string(number);
  return text.replace(at, 2, std::u16string(digits.begin(), digits.end()));
}

}  // namespace

const StreamRecordSpec& WebecoRecordSpec() { return kRecord; }

bool WebecoStates::Connects(CToken* token) { return token != nullptr && token->GetKind() == kWebecoData; }

bool WebecoStates::StartsCycle(CToken* token) {
  if (token == nullptr || token->GetKind() != kWebecoData) return false;
  const std::optional<BYTE>& running = static_cast<const CTokenWebecoData&>(*token).Running();
  return running.has_value() && *running != 0;
}

CStatePtr CStateRecordingWebeco::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !cycle_ || token->GetKind() != kWebecoData) return {};
  const auto& data = static_cast<const CTokenWebecoData&>(*token);
  if (!first_time_counter_) first_time_counter_ = data.GetTimeCounter();
  if (!program_named_) NameProgram(data);
  cycle_->OnStageChange(kWebecoRunning);
  cycle_->SetStage(kWebecoRunning, false);
  // Unsigned arithmetic: the 32-bit counter may wrap during a cycle.
  if (!data.Samples().IsEmpty()) cycle_->AddSampleAt(data.Samples(), data.GetTimeCounter() - *first_time_counter_);
  const std::optional<BYTE>& running = data.Running();
  if (running.has_value() && *running != 0) return {};
  cycle_->SetSucceeded(true);
  return EndCycle(parser, host);
}

void CStateRecordingWebeco::NameProgram(const CTokenWebecoData& token) {
  if (!token.Program()) return;
  program_named_ = true;
  cycle_->SetProgramName(CComVariant(ProgramText(*token.Program()).c_str()), false);
}

}  // namespace kelo::parsers::webeco

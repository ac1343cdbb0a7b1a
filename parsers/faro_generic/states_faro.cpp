#include "parsers/faro_generic/states_faro.h"

#include <string>

#include "parsers/faro_generic/token_faro.h"

namespace kelo::parsers::faro {

namespace {

using namespace kelo::parsers::stream;

constexpr StreamRecordSpec kRecord = {
    .process_data = kStart | kEnd | kDuration | kStage | kParameters | kChargeNumber | kProgramName,
    .device_id = true,
    .cycle_counter = true,
    .sections = kStreamData | kStages | kStatistics,
};

bool IsMakerLine(CToken* token) {
  return token != nullptr && token->GetKind() == kFaroInformation &&
         static_cast<CTokenFaroInfo*>(token)->GetInformation() == kFaroMaker;
}

}  // namespace

const StreamRecordSpec& GenericRecordSpec() { return kRecord; }

bool FaroStates::Connects(CToken* token) { return token != nullptr; }

bool FaroStates::StartsCycle(CToken* token) { return IsMakerLine(token); }

CStatePtr CStateRecordingFaro::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !cycle_) return {};
  if (token->GetKind() != kFaroInformation) {
    cycle_->AddLine(static_cast<const CTokenStream&>(*token).GetText().c_str(), false);
    return {};
  }
  const auto& line = static_cast<const CTokenFaroInfo&>(*token);
  const bool ends = OnLine(line);
  if (!keep_tokens_) cycle_->AddLine(line.GetText().c_str(), false);
  if (line.GetInformation() != kFaroOther) last_kind_ = line.GetInformation();
  return ends ? EndCycle(parser, host) : CStatePtr();
}

bool CStateRecordingFaro::OnLine(const CTokenFaroInfo& token) {
  const CProcessValueMap& values = token.Values();
  switch (token.GetInformation()) {
    case kFaroMaker:
      if (last_kind_ == -1) return false;
      // A new printout has begun: this one lost its closing line. The maker
      // line stays unhandled and starts the next cycle.
      keep_tokens_ = true;
      cycle_->SetSucceeded(false);
      return true;
    case kFaroPassed:
      cycle_->SetSucceeded(true);
      return true;
    case kFaroReset:
      cycle_->SetSucceeded(false);
      return true;
    case kFaroCycleNumber:
      if (const VARIANT* counter = values.Find(kFaroCycleCounter)) cycle_->SetCycleCounter(*counter);
      return false;
    case kFaroSerialNumber:
      if (const VARIANT* serial = values.Find(kFaroSerialLine)) cycle_->SetDeviceId(*serial);
      return false;
    case kFaroOther:
      if (last_kind_ == kFaroSerialNumber) AppendToProgramName(TrimmedText(token.GetText()));
      return false;
  }
  return false;
}

void CStateRecordingFaro::AppendToProgramName(const std::string& line) {
  if (line.empty()) return;
  std::string name = cycle_->GetProgramName().GetString();
  if (!name.empty()) name += ' ';
  name += line;
  cycle_->SetProgramName(name.c_str(), false);
}

}  // namespace kelo::parsers::faro

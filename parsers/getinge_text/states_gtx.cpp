#include "parsers/getinge_text/states_gtx.h"

namespace kelo::parsers::gtx {

namespace {

using namespace kelo::parsers::stream;

CTokenGtxInfo* AsInfo(CToken* token) {
  return token != nullptr && token->GetKind() == kKindInfo ? static_cast<CTokenGtxInfo*>(token) : nullptr;
}

}  // namespace

const StreamRecordSpec& RecordSpec() { return kPrintedTextRecord; }

bool GtxFamily::Connects(CToken* token) {
  return token != nullptr && (token->GetKind() == kKindRubbish || token->GetKind() == kKindInfo);
}

bool GtxFamily::StartsCycle(CToken* token) {
  const CTokenGtxInfo* info = AsInfo(token);
  return info != nullptr && info->GetLineType() == kLineProgram;
}

bool CStateRecordingGtx::CreateProcess(CComParser* parser) {
  if (!cycle_) cycle_ = new CProcessStream(parser, kPrintedTextRecord, kClockedPrintoutCycle);
  return static_cast<bool>(cycle_);
}

CStatePtr CStateRecordingGtx::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !cycle_) return {};
  if (CTokenGtxInfo* info = AsInfo(token)) return OnLine(parser, host, *info);
  if (const auto* line = dynamic_cast<CTokenStream*>(token)) cycle_->AddLine(line->GetText().c_str(), true);
  return {};
}

CStatePtr CStateRecordingGtx::OnLine(CComParser* parser, IUnknown* host, CTokenGtxInfo& token) {
  cycle_->AddLine(token.GetText().c_str(), false);
  const CProcessValueMap& values = token.Values();
  const int previous = previous_type_;
  previous_type_ = token.GetLineType();
  switch (token.GetLineType()) {
    case kLineProgram:
      if (const VARIANT* name = values.Find(kProgramLine)) cycle_->SetProgramName(*name, false);
      break;
    case kLineMachineId:
      if (const VARIANT* id = values.Find(kMachineId)) cycle_->SetDeviceId(*id);
      break;
    case kLineProcessTime: cycle_->SetSucceeded(true); break;
    case kLineFaultCode: cycle_->SetSucceeded(false); break;
    case kLineOther:
      if (previous == kLineProcessTime || previous == kLineFaultCode) return EndCycle(parser, host);
      break;
    default: break;
  }
  return {};
}

}  // namespace kelo::parsers::gtx

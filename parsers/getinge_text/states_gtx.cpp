#include "parsers/getinge_text/states_gtx.h"

namespace kelo::parsers::gtx {

using namespace kelo::parsers::stream;

const StreamRecordSpec& RecordSpec() { return kPrintedTextRecord; }

bool GtxFamily::StartsCycle(CToken* token) {
  const CTokenGtxInfo* info = AsInfo(token);
  return info != nullptr && info->GetLineType() == kLineProgram;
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

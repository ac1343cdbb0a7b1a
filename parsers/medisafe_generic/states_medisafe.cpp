/*
 * Decides when a MediSafe cycle begins and fills its record. StartsCycle picks out the
 * washer-number line; OnLine then adds each line to the record's text, copies the value its token
 * carries into the cycle, and ends the cycle at a period or abort line.
 */
#include "parsers/medisafe_generic/states_medisafe.h"

namespace kelo::parsers::medisafe {

namespace {

using namespace kelo::parsers::stream;

constexpr StreamRecordSpec kRecord = [] {
  StreamRecordSpec spec = kPrintedTextRecord;
  // Clears just this bit; the other settings stay those of the printed-text record.
  spec.process_data &= ~static_cast<ULONG>(stream::kResult);
  return spec;
}();

}  // namespace

const StreamRecordSpec& RecordSpec() { return kRecord; }

bool MediSafeFamily::StartsCycle(CToken* token) {
  const CTokenMediSafeInfo* info = AsInfo(token);
  return info != nullptr && info->GetLineType() == kLineWasherNumber;
}

CStatePtr CStateRecordingMediSafe::OnLine(CComParser* parser, IUnknown* host, CTokenMediSafeInfo& token) {
  // Comes before the switch so that the closing line is in the text when EndCycle runs.
  cycle_->AddLine(token.GetText().c_str(), true);
  const CProcessValueMap& values = token.Values();
  switch (token.GetLineType()) {
    case kLineWasherNumber:
      // Find gives null when the label had no usable field; the cycle then keeps what it had.
      if (const VARIANT* washer = values.Find(kWasherNumber)) cycle_->SetDeviceId(*washer);
      break;
    case kLineCycleNumber:
      if (const VARIANT* number = values.Find(kCycleNumber)) cycle_->SetCycleCounter(*number);
      break;
    case kLineCycleStart:
      if (const VARIANT* program = values.Find(kProgram)) cycle_->SetProgramName(*program, false);
      break;
    case kLineCyclePeriod:
    case kLineAborted:
      cycle_->SetSucceeded(token.GetLineType() == kLineCyclePeriod);
      return EndCycle(parser, host);
    default: break;
  }
  return {};
}

}  // namespace kelo::parsers::medisafe

/*
 * Recognises the line that opens a cycle, then feeds each recorded line into the cycle until a
 * closing pair of lines ends it.
 */
#include "parsers/satelec_text/states_sax.h"

namespace kelo::parsers::sax {

using namespace kelo::parsers::stream;

const StreamRecordSpec& RecordSpec() { return kPrintedTextRecord; }

bool SaxFamily::StartsCycle(CToken* token) {
  const CTokenSaxInfo* info = AsInfo(token);
  return info != nullptr && info->GetLineType() == kLineSeparator;
}

CStatePtr CStateRecordingSax::OnLine(CComParser* parser, IUnknown* host, CTokenSaxInfo& token) {
  // Added before the type is looked at, so the line that ends the cycle is still in its text.
  cycle_->AddLine(token.GetText().c_str(), false);
  const CProcessValueMap& values = token.Values();
  const int previous = previous_type_;
  // Only the line directly before counts: closing then separator ends the cycle, but closing,
  // serial, separator does not, since the serial line has replaced the remembered type.
  previous_type_ = token.GetLineType();
  switch (token.GetLineType()) {
    case kLineSeparator:
    case kLineOther:
      if (previous == kLineClosing) return EndCycle(parser, host);
      break;
    case kLineSerial:
      if (const VARIANT* serial = values.Find(kSerialNumber)) cycle_->SetDeviceId(*serial);
      break;
    case kLineCycleNumber:
      if (const VARIANT* number = values.Find(kCycleNumber)) cycle_->SetCycleCounter(*number);
      break;
    case kLineProgram:
      if (const VARIANT* name = values.Find(kProgramName)) cycle_->SetProgramName(*name, false);
      break;
    case kLineCorrect: cycle_->SetSucceeded(true); break;
    default: break;
  }
  return {};
}

}  // namespace kelo::parsers::sax

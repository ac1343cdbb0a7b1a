#include "parsers/satelec_text/states_sax.h"

namespace kelo::parsers::sax {

namespace {

using namespace kelo::parsers::stream;

CTokenSaxInfo* AsInfo(CToken* token) {
  return token != nullptr && token->GetKind() == kKindInfo ? static_cast<CTokenSaxInfo*>(token) : nullptr;
}

}  // namespace

const StreamRecordSpec& RecordSpec() { return kPrintedTextRecord; }

bool SaxFamily::Connects(CToken* token) {
  return token != nullptr && (token->GetKind() == kKindRubbish || token->GetKind() == kKindInfo);
}

bool SaxFamily::StartsCycle(CToken* token) {
  const CTokenSaxInfo* info = AsInfo(token);
  return info != nullptr && info->GetLineType() == kLineSeparator;
}

bool CStateRecordingSax::CreateProcess(CComParser* parser) {
  if (!cycle_) cycle_ = new CProcessStream(parser, kPrintedTextRecord, kClockedPrintoutCycle);
  return static_cast<bool>(cycle_);
}

CStatePtr CStateRecordingSax::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !cycle_) return {};
  if (CTokenSaxInfo* info = AsInfo(token)) return OnLine(parser, host, *info);
  if (const auto* line = dynamic_cast<CTokenStream*>(token)) cycle_->AddLine(line->GetText().c_str(), true);
  return {};
}

CStatePtr CStateRecordingSax::OnLine(CComParser* parser, IUnknown* host, CTokenSaxInfo& token) {
  cycle_->AddLine(token.GetText().c_str(), false);
  const CProcessValueMap& values = token.Values();
  const int previous = previous_type_;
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

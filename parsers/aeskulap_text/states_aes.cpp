/*
 * Takes a cycle from its opening line to its verdict. StartsCycle picks the line that opens it,
 * OnLine files each later line in the record and decides whether it ends the cycle, and OnTimeout
 * ends it as failed. An empty state pointer from OnLine means that recording goes on.
 */
#include "parsers/aeskulap_text/states_aes.h"

#include "platform/atl/ccomvariant.h"

namespace kelo::parsers::aes {

namespace {

using namespace kelo::parsers::stream;

bool IsTrue(const VARIANT* value) { return value != nullptr && value->vt == VT_BOOL && value->boolVal != VARIANT_FALSE; }

}  // namespace

const StreamRecordSpec& RecordSpec() { return kPrintedTextRecord; }

bool AesFamily::StartsCycle(CToken* token) {
  const CTokenAesInfo* info = AsInfo(token);
  return info != nullptr && info->GetLineType() == kLineDeviceName;
}

CStatePtr CStateRecordingAes::OnTimeout(CComParser* parser, IUnknown* host) {
  if (cycle_) cycle_->SetSucceeded(false);
  return EndCycle(parser, host);
}

CStatePtr CStateRecordingAes::OnLine(CComParser* parser, IUnknown* host, CTokenAesInfo& token) {
  cycle_->AddLine(token.GetText().c_str(), false);
  const CProcessValueMap& values = token.Values();
  const LineType type = token.GetLineType();
  switch (type) {
    case kLineDeviceId:
      if (const VARIANT* id = values.Find(kDeviceId)) cycle_->SetDeviceId(*id);
      break;
    case kLineChargeNumber:
      if (const VARIANT* number = values.Find(kChargeNumber)) cycle_->SetCycleCounter(*number);
      break;
    case kLineProgram:
      if (const VARIANT* name = values.Find(kProgramName)) cycle_->SetProgramName(*name, false);
      break;
    case kLineVacuumDrying:
      // Three outcomes: "ja" waits for drying, "NEIN" for sterilisation, and a line without an
      // answer for the vacuum test.
      if (const VARIANT* drying = values.Find(kVacuumDrying)) {
        closing_phase_ = IsTrue(drying) ? kLineDrying : kLineSterilisation;
      } else {
        closing_phase_ = kLineVacuumTest;
      }
      break;
    case kLineAirRemoval:
    case kLineSterilisation:
    case kLineDrying:
    case kLineEqualisation:
    case kLineVacuumTest:
      // A missing verdict counts as a failure too: "Ausgleichsphase   2 min" ends the cycle as
      // aborted.
      if (IsTrue(values.Find(kPhasePassed))) break;
      // Failed air removal does not end the cycle; a sterilisation that passes afterwards still
      // closes it as succeeded.
      if (type == kLineAirRemoval) {
        closing_phase_ = kLineSterilisation;
        break;
      }
      cycle_->SetSucceeded(false);
      return EndCycle(parser, host);
    default: break;
  }
  // A phase line that matches here has passed, since failed ones returned above and air removal is
  // never the closing phase.
  if (type != closing_phase_) return {};
  cycle_->SetSucceeded(IsTrue(values.Find(kPhasePassed)));
  return EndCycle(parser, host);
}

}  // namespace kelo::parsers::aes

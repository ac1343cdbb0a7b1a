#include "protocols/poll_simple/protocol_state_poll_generic.h"

#include "platform/atl/ccomvariant.h"

namespace kelo::poll_simple {

using kelo::protocols::CContainerTelegramVector;
using kelo::protocols::CDumpNg;
using kelo::protocols::COutputNg;
using kelo::protocols::CProtocolState;
using kelo::protocols::CProtocolStateNg;
using kelo::protocols::CTelegramNg;
using kelo::protocols::kMarkReceived;
using kelo::protocols::kReasonError;
using kelo::protocols::kReasonStart;
using kelo::protocols::kReasonTimeout;
using kelo::protocols::kResultKeyRequestKind;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CProtocolStatePollGeneric::CProtocolStatePollGeneric(bool withDump) : telegrams_(MakeManaged<CContainerTelegramVector>()) {
  if (withDump) SetDump(MakeManaged<CDumpNg>(~0u, ~0u));
}

CManagedObjectPtr<CTelegramNg> CProtocolStatePollGeneric::NextTelegram(int reason) {
  CTelegramNg* telegram = ChooseTelegram(reason);
  OnTelegramChosen(telegram);
  return telegram;
}

CTelegramNg* CProtocolStatePollGeneric::ChooseTelegram(int reason) {
  switch (reason) {
    case kReasonStart: return telegrams_->First();
    case kReasonTimeout: return telegrams_->Next();
    case kReasonError: return GetTelegram();
    default: return nullptr;
  }
}

void CProtocolStatePollGeneric::OnTelegramChosen(CTelegramNg* telegram) {
  if (telegram == nullptr || telegram == GetTelegram()) return;
  if (time_control_) time_control_->Mark(kMarkReceived);
  COutputNg* request = telegram->GetRequest();
  CComVariant bytes;
  if (request != nullptr && result_ && request->GetBytes(&bytes))
    result_->GetData()->SetVariant(kResultKeyRequestKind, bytes);
}

void CProtocolStatePollGeneric::OnStep() {
  if (!GetTelegram()) {
    input_.Clear();
    return;
  }
  CProtocolStateNg::OnStep();
}

CProtocolState* CProtocolStatePollExtended::OnControl(VARIANT* hint, VARIANT* in, VARIANT*) {
  if (hint == nullptr || in == nullptr) return this;
  CComVariant h, line;
  if (FAILED(h.ChangeType(VT_I4, hint)) || h.lVal != 1) return this;
  if (FAILED(line.ChangeType(VT_I4, in))) return this;
  BYTE active = line.lVal != 0 ? 1 : 0;
  if (line_state_ == kLineUnknown || line_state_ != active) {
    line_state_ = active;
    OnControlLine(active != 0);
  }
  return this;
}

}  // namespace kelo::poll_simple

#include "protocols/poll_simple/protocol_state_poll_generic.h"

#include "platform/atl/ccomvariant.h"

CProtocolStatePollGeneric::CProtocolStatePollGeneric(bool withDump) : m_telegrams(new CContainerTelegramVector) {
  if (withDump) SetDump(new CDumpNg(~0u, ~0u));
}

CTelegramNg* CProtocolStatePollGeneric::NextTelegram(int reason) {
  CTelegramNg* telegram = ChooseTelegram(reason);
  OnTelegramChosen(telegram);
  return telegram;
}

CTelegramNg* CProtocolStatePollGeneric::ChooseTelegram(int reason) {
  switch (reason) {
    case kReasonStart: return m_telegrams->First();
    case kReasonTimeout: return m_telegrams->Next();
    case kReasonError: return GetTelegram();
    default: return nullptr;
  }
}

void CProtocolStatePollGeneric::OnTelegramChosen(CTelegramNg* telegram) {
  if (telegram == nullptr || telegram == GetTelegram()) return;
  if (m_timeControl) m_timeControl->Mark(kMarkReceived);
  COutputNg* request = telegram->GetRequest();
  CComVariant bytes;
  if (request != nullptr && m_result && request->GetBytes(&bytes))
    m_result->GetData()->SetVariant(kResultKeyRequestKind, bytes);
}

void CProtocolStatePollGeneric::OnStep() {
  if (!GetTelegram()) {
    m_input.Clear();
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
  if (m_lineState == kLineUnknown || m_lineState != active) {
    m_lineState = active;
    OnControlLine(active != 0);
  }
  return this;
}

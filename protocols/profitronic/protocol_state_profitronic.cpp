#include "protocols/profitronic/protocol_state_profitronic.h"

CProtocolState* CProtocolStateProfitronic::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  AppendInputBytes(m_buffer, input);
  if (m_buffer.GetLength() > kMaxReceive) m_buffer.Consume(m_buffer.GetLength() - kMaxReceive);
  if (!m_workingSet) m_workingSet = MakeManaged<CWorkingSet>();
  if (!m_telegram) m_telegram = new CTelegramSendId(m_workingSet);
  // The telegram stays held while it steps: it may answer itself.
  CManagedObjectPtr<CTelegram> current = m_telegram;
  m_telegram = current->Step(m_buffer, output, result);
  return this;
}

#include "protocols/sirona/protocol_state_sirona.h"

#include "corelib/variants/com_safe_array_ext.h"
#include "platform/sys/clock.h"

using namespace kelo::sirona;

CProtocolState* CProtocolStateSirona::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  AppendInputBytes(m_buffer, input);
  Step(output, result);
  return this;
}

void CProtocolStateSirona::Step(VARIANT* output, VARIANT* result) {
  ULONGLONG now = GetTickCount64();
  // Read on every call, so the up-time sees each wrap of the 32-bit tick.
  m_uptime.GetMilliseconds();
  if (m_requestDue) return SendRequest(output);
  if (m_buffer.GetLength() < 2) {
    if (now - m_lastRequest >= kRepeatAfterMs) SendRequest(output);
    return;
  }
  const ValueCode& asked = kValueCodes[m_index];
  const BYTE* answer = m_buffer.GetData();
  // A wrong check byte or an answer to another code: the same code again.
  if (answer[0] != AnswerCheckByte(asked.code, answer[1])) return SendRequest(output);
  m_record[asked.record_offset] = answer[1];
  if (++m_index < kValueCodes.size()) return SendRequest(output);
  m_index = 0;
  m_buffer.Clear();
  DeliverRecord(result);
  m_requestDue = true;
}

void CProtocolStateSirona::SendRequest(VARIANT* output) {
  // Surplus bytes answer nothing that is asked now.
  m_buffer.Clear();
  m_requestDue = false;
  m_lastRequest = GetTickCount64();
  WORD code = kValueCodes[m_index].code;
  const BYTE request[2] = {static_cast<BYTE>(code >> 8), static_cast<BYTE>(code)};
  CComSafeArrayExt::FromBytes(output, request, sizeof request);
}

void CProtocolStateSirona::DeliverRecord(VARIANT* result) {
  m_record[0] = 0xED;
  m_record[1] = 0xFE;
  m_record[2] = static_cast<BYTE>(kRecordSize);
  m_record[3] = 0;
  m_record[4] = 0;
  ULONGLONG hundredths = m_uptime.GetHundredths();
  for (int i = 0; i < 8; ++i) m_record[5 + i] = static_cast<BYTE>(hundredths >> (8 * i));
  m_record[13] = 1;
  BYTE sum = 0;
  for (ULONG i = 0; i + 1 < kRecordSize; ++i) sum = static_cast<BYTE>(sum + m_record[i]);
  m_record[kRecordSize - 1] = sum;
  CComSafeArrayExt::FromBytes(result, m_record.data(), kRecordSize);
  m_record.fill(0);
}

#include "protocols/sirona/protocol_state_sirona.h"

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/sys/clock.h"

namespace kelo::sirona {

using kelo::protocols::AppendInputBytes;
using kelo::protocols::CProtocolState;
using kelo::corelib::CComSafeArrayExt;

CProtocolState* CProtocolStateSirona::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  AppendInputBytes(buffer_, input);
  Step(output, result);
  return this;
}

void CProtocolStateSirona::Step(VARIANT* output, VARIANT* result) {
  ULONGLONG now = GetTickCount64();
  // Read on every call, so the up-time sees each wrap of the 32-bit tick.
  uptime_.GetMilliseconds();
  if (request_due_) return SendRequest(output);
  if (buffer_.GetLength() < 2) {
    if (now - last_request_ >= kRepeatAfterMs) SendRequest(output);
    return;
  }
  const ValueCode& asked = kValueCodes[index_];
  const BYTE* answer = buffer_.GetData();
  // A wrong check byte or an answer to another code: the same code again.
  if (answer[0] != AnswerCheckByte(asked.code, answer[1])) return SendRequest(output);
  record_[asked.record_offset] = answer[1];
  if (++index_ < kValueCodes.size()) return SendRequest(output);
  index_ = 0;
  buffer_.Clear();
  DeliverRecord(result);
  request_due_ = true;
}

void CProtocolStateSirona::SendRequest(VARIANT* output) {
  // Surplus bytes answer nothing that is asked now.
  buffer_.Clear();
  request_due_ = false;
  last_request_ = GetTickCount64();
  WORD code = kValueCodes[index_].code;
  const BYTE request[2] = {static_cast<BYTE>(code >> 8), static_cast<BYTE>(code)};
  CComSafeArrayExt::FromBytes(output, request, sizeof request);
}

void CProtocolStateSirona::DeliverRecord(VARIANT* result) {
  record_[0] = 0xED;
  record_[1] = 0xFE;
  record_[2] = static_cast<BYTE>(kRecordSize);
  record_[3] = 0;
  record_[4] = 0;
  ULONGLONG hundredths = uptime_.GetHundredths();
  for (int i = 0; i < 8; ++i) record_[5 + i] = static_cast<BYTE>(hundredths >> (8 * i));
  record_[13] = 1;
  BYTE sum = 0;
  for (ULONG i = 0; i + 1 < kRecordSize; ++i) sum = static_cast<BYTE>(sum + record_[i]);
  record_[kRecordSize - 1] = sum;
  CComSafeArrayExt::FromBytes(result, record_.data(), kRecordSize);
  record_.fill(0);
}

}  // namespace kelo::sirona

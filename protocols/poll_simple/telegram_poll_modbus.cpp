#include "protocols/poll_simple/telegram_poll_modbus.h"

#include "platform/atl/ccomvariant.h"

namespace kelo::poll_simple {

using kelo::protocols::CBuffer;
using kelo::protocols::CCrc16ModBus;
using kelo::protocols::CDataNg;
using kelo::protocols::COutputNg;
using kelo::protocols::CResultNg;
using kelo::protocols::CTelegramPollBinary;
using kelo::protocols::kResultKeyAnswer;
using kelo::protocols::kResultKeyAnswerKind;
using kelo::protocols::kResultKeyRequest;
using kelo::protocols::kResultKeyRequestKind;
using kelo::protocols::kTelegramComplete;
using kelo::protocols::kTelegramError;
using kelo::protocols::kTelegramIncomplete;

namespace {
constexpr BYTE kExceptionBit = 0x80;

WORD HighFirst(const BYTE* p) { return static_cast<WORD>((p[0] << 8) | p[1]); }

void AppendHighFirst(CBuffer& buffer, WORD value) {
  buffer.AppendByte(static_cast<BYTE>(value >> 8));
  buffer.AppendByte(static_cast<BYTE>(value));
}

// The read functions answer a byte count and that many bytes.
bool IsReadFunction(BYTE function) { return function >= 1 && function <= 4; }
}  // namespace

WORD CTelegramPollModbusRtu::CheckSum(const BYTE* data, ULONG length) const {
  CCrc16ModBus crc;
  crc.UpdateBlock(data, length, true);
  return crc.GetValue();
}

int CTelegramPollModbusRtu::GetState(CBuffer& input) const {
  int base = CTelegramPollBinary::GetState(input);
  if (base != kTelegramComplete) return base;
  if (input.GetLength() < 3) return kTelegramIncomplete;
  const BYTE* p = input.GetData();
  if (p[1] & kExceptionBit) return input.GetLength() < 5 ? kTelegramIncomplete : kTelegramError;
  if (input.GetLength() < AnswerLength(input)) return kTelegramIncomplete;
  ULONG data = p[2];
  WORD sent = static_cast<WORD>(p[data + 3] | (p[data + 4] << 8));
  if (sent != CheckSum(p, data + 3)) return kTelegramError;
  if (p[0] != GetAddress() || p[1] != GetFunction()) return kTelegramError;
  int expected = GetExpectedDataLength();
  if (expected >= 0 && static_cast<ULONG>(expected) != data) return kTelegramError;
  return kTelegramComplete;
}

bool CTelegramPollModbusRtu::Evaluate(CBuffer& input, CResultNg* result) {
  if (result != nullptr && input.HasAtLeast(3) && input.GetLength() >= AnswerLength(input)) {
    CDataNg* data = result->GetData();
    CComVariant request;
    COutputNg* output = GetRequest();
    if (output != nullptr && output->GetBytes(&request)) {
      data->SetByte(kResultKeyRequestKind, 2);
      data->SetVariant(kResultKeyRequest, request);
    }
    data->SetByte(kResultKeyAnswerKind, 1);
    // Only the answer itself: what trails it is not the device's reply.
    data->SetBytes(kResultKeyAnswer, input.GetData(), AnswerLength(input));
  }
  input.Clear();
  return true;
}

COutputNg* CTelegramPollModbusRtu::GetRequest() {
  CBuffer frame;
  frame.AppendByte(GetAddress());
  frame.AppendByte(GetFunction());
  AppendPayload(frame);
  frame.AppendWord(CheckSumOf(frame));  // low byte first
  COutputNg* request = CTelegramPollBinary::GetRequest();
  request->SetBytes(frame.GetData(), frame.GetLength());
  return request;
}

void CTelegramPollModbusRtuSimple::AppendValue(WORD value) { AppendHighFirst(payload_, value); }

CTelegramPollModbusRtuSimpleReadHoldingRegisters::CTelegramPollModbusRtuSimpleReadHoldingRegisters(WORD start,
                                                                                                   WORD count)
    : count_(count) {
  SetFunction(3);
  AppendValue(start);
  AppendValue(count);
}

int CTelegramPollModbusTcp::GetState(CBuffer& input) const {
  int base = CTelegramPollBinary::GetState(input);
  if (base != kTelegramComplete) return base;
  const BYTE* p = input.GetData();
  if (input.GetLength() >= 6) {
    WORD length = HighFirst(p + 4);
    if (length < 2 || length > kMaxLengthField) return kTelegramError;
  }
  if (input.GetLength() <= 7) return kTelegramIncomplete;
  WORD length = HighFirst(p + 4);
  if (input.GetLength() < length + 6u) return kTelegramIncomplete;
  if (HighFirst(p) != GetTransaction() || HighFirst(p + 2) != GetProtocol() || p[6] != GetUnit() ||
      p[7] != GetFunction())
    return kTelegramError;
  if (IsReadFunction(p[7]) && (length < 3 || p[8] + 3u != length)) return kTelegramError;
  return kTelegramComplete;
}

bool CTelegramPollModbusTcp::Evaluate(CBuffer& input, CResultNg* result) {
  if (result != nullptr && input.HasAtLeast(6)) {
    ULONG length = HighFirst(input.GetData() + 4) + 6u;
    if (input.GetLength() >= length) result->GetData()->SetBytes(kResultKeyAnswer, input.GetData(), length);
  }
  input.Clear();
  return true;
}

COutputNg* CTelegramPollModbusTcp::GetRequest() {
  CBuffer payload;
  AppendPayload(payload);
  CBuffer frame;
  AppendHighFirst(frame, GetTransaction());
  AppendHighFirst(frame, GetProtocol());
  AppendHighFirst(frame, static_cast<WORD>(payload.GetLength() + 2));
  frame.AppendByte(GetUnit());
  frame.AppendByte(GetFunction());
  frame.AppendFrom(payload);
  COutputNg* request = CTelegramPollBinary::GetRequest();
  request->SetBytes(frame.GetData(), frame.GetLength());
  return request;
}

void CTelegramPollModbusTcpSimple::AppendValue(WORD value) { AppendHighFirst(payload_, value); }

CTelegramPollModbusTcpSimpleReadCoilStatus::CTelegramPollModbusTcpSimpleReadCoilStatus(WORD start, WORD count) {
  SetFunction(1);
  AppendValue(start);
  AppendValue(count);
}

}  // namespace kelo::poll_simple

#include "protocols/poll_simple/protocol_state_poll_shp_laboklav.h"

#include "protocols/ng/crc16.h"

namespace kelo::poll_simple {

using kelo::protocols::CBuffer;
using kelo::protocols::CCrc16ModBus;
using kelo::protocols::COutputNg;
using kelo::protocols::CResultNg;
using kelo::protocols::CTelegramNg;
using kelo::protocols::CTelegramPollBinary;
using kelo::protocols::TraceRecord;
using kelo::protocols::kMarkRequest;
using kelo::protocols::kReasonError;
using kelo::protocols::kReasonTimeout;
using kelo::protocols::kResultKeyAnswer;
using kelo::protocols::kResultKeyAnswerKind;
using kelo::protocols::kTelegramComplete;
using kelo::protocols::kTelegramError;
using kelo::protocols::kTelegramIncomplete;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr ULONG kHead = 14;   // up to and with the data length
constexpr ULONG kCheck = 2;
constexpr ULONG kRecord = 6;

WORD CheckSum(const BYTE* data, ULONG length) {
  CCrc16ModBus crc;
  crc.UpdateBlock(data, length, true);
  return crc.GetValue();
}

ULONG DataLength(const BYTE* p) { return static_cast<ULONG>((p[12] << 8) | p[13]); }

ULONGLONG Position(const BYTE* p) {
  ULONGLONG position = 0;
  for (int i = 2; i < 8; ++i) position = (position << 8) | p[i];
  return position;
}

}  // namespace

int CTelegramPollShpLaboklav::GetState(CBuffer& input) const {
  if (!input.HasAtLeast(kHead)) return kTelegramIncomplete;
  const BYTE* p = input.GetData();
  if (p[0] != GetAddress() || p[1] != GetFunction()) return kTelegramError;
  ULONG d = DataLength(p);
  if (input.GetLength() < kHead + d + kCheck) return kTelegramIncomplete;
  WORD sent = static_cast<WORD>(p[kHead + d] | (p[kHead + d + 1] << 8));
  if (sent != CheckSum(p, kHead + d) || d % kRecord != 0) return kTelegramError;
  position_ = (Position(p) + d) & kPositionMask;
  return kTelegramComplete;
}

bool CTelegramPollShpLaboklav::Evaluate(CBuffer& input, CResultNg* result) {
  if (result != nullptr && input.HasAtLeast(kHead)) {
    ULONG length = kHead + DataLength(input.GetData()) + kCheck;
    if (input.GetLength() >= length) {
      result->GetData()->SetByte(kResultKeyAnswerKind, TraceRecord::kKindAnswer);
      // The block alone: what trails it is not part of the answer.
      result->GetData()->SetBytes(kResultKeyAnswer, input.GetData(), length);
    }
  }
  input.Clear();
  return true;
}

COutputNg* CTelegramPollShpLaboklav::GetRequest() {
  CBuffer frame;
  frame.AppendByte(GetAddress());
  frame.AppendByte(GetFunction());
  ULONGLONG position = GetPosition() & kPositionMask;
  for (int shift = 40; shift >= 0; shift -= 8) frame.AppendByte(static_cast<BYTE>(position >> shift));
  frame.AppendWord(GetCount());  // low byte first
  frame.AppendWord(CheckSum(frame.GetData(), frame.GetLength()));
  COutputNg* request = CTelegramPollBinary::GetRequest();
  request->SetBytes(frame.GetData(), frame.GetLength());
  return request;
}

CProtocolStatePollShpLaboklav::CProtocolStatePollShpLaboklav() : poll_telegram_(MakeManaged<CTelegramPollShpLaboklavTest>()) {
  SetPacingPeriod(1000);
  SetAnswerTimeout(5000);
  SetPacingIndex(kMarkRequest);
  SetAnswerIndex(kMarkRequest);
}

CManagedObjectPtr<CTelegramNg> CProtocolStatePollShpLaboklav::NextTelegram(int reason) {
  if (reason == kReasonTimeout || reason == kReasonError) poll_telegram_->Restart();
  return poll_telegram_.Get();
}

}  // namespace kelo::poll_simple

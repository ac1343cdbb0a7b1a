#include "protocols/poll_simple/protocol_state_poll_euronda_next_e9.h"

#include "protocols/ng/crc16.h"

namespace kelo::poll_simple {

using kelo::protocols::CBuffer;
using kelo::protocols::CCrc16ModBus;
using kelo::protocols::COutputNg;
using kelo::protocols::CResultNg;
using kelo::protocols::CTelegramNg;
using kelo::protocols::CTelegramPollBinary;
using kelo::protocols::kMarkRequest;
using kelo::protocols::kReasonAnswered;
using kelo::protocols::kReasonStart;
using kelo::protocols::kResultKeyAnswer;
using kelo::protocols::kTelegramComplete;
using kelo::protocols::kTelegramError;
using kelo::protocols::kTelegramIncomplete;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr BYTE kSoh = 0x01, kStx = 0x02, kEtx = 0x03, kNak = 0x15;
constexpr BYTE kStation = 1;
constexpr ULONGLONG kPacingShort = 100, kPacingLong = 1000;

struct FrameScan {
  int state = kTelegramIncomplete;
  ULONG end = 0;  // one past the last ETX
};

FrameScan Scan(const CBuffer& input) {
  FrameScan scan;
  bool start = false, end = false;
  for (ULONG i = 0; i < input.GetLength(); ++i) {
    BYTE b = input.GetData()[i];
    if (b == kNak || (b == kSoh && start) || (b == kEtx && !start)) {
      scan.state = kTelegramError;
      return scan;
    }
    if (b == kSoh) start = true;
    if (b == kEtx) {
      end = true;
      scan.end = i + 1;
    }
  }
  scan.state = start && end ? kTelegramComplete : kTelegramIncomplete;
  return scan;
}

}  // namespace

int CTelegramPollEurondaNextE9::GetState(CBuffer& input) const {
  if (input.IsEmpty()) return kTelegramIncomplete;
  return Scan(input).state;
}

bool CTelegramPollEurondaNextE9::Evaluate(CBuffer& input, CResultNg* result) {
  // The frame with what came before it; what trails its end is not part
  // of the answer.
  FrameScan scan = Scan(input);
  if (result != nullptr && scan.state == kTelegramComplete)
    result->GetData()->SetBytes(kResultKeyAnswer, input.GetData(), scan.end);
  input.Clear();
  return true;
}

COutputNg* CTelegramPollEurondaNextE9::GetRequest() {
  CString body;
  body.Format("%02X%04X", static_cast<unsigned>(kStation), static_cast<unsigned>(command_.GetLength()));
  body += GetCommand();
  CCrc16ModBus crc;
  crc.UpdateBlock(body.GetString(), static_cast<ULONG>(body.GetLength()), true);
  body.AppendFormat("%04X", static_cast<unsigned>(crc.GetValue()));
  CBuffer frame;
  frame.AppendByte(kStx);
  frame.AppendString(body);
  frame.AppendByte(kEtx);
  COutputNg* request = CTelegramPollBinary::GetRequest();
  request->SetBytes(frame.GetData(), frame.GetLength());
  return request;
}

CProtocolStatePollEurondaNextE9::CProtocolStatePollEurondaNextE9()
    : setup_(MakeManaged<CTelegramPollEurondaNextE9SetupData>()),
      status_(MakeManaged<CTelegramPollEurondaNextE9StatusMachine>()),
      sensors_(MakeManaged<CTelegramPollEurondaNextE9AnalogSensors>()) {
  SetPacingPeriod(kPacingShort);
  SetAnswerTimeout(5000);
  SetPacingIndex(kMarkRequest);
  SetAnswerIndex(kMarkRequest);
}

CTelegramNg* CProtocolStatePollEurondaNextE9::Choose(CTelegramNg* telegram, ULONGLONG pacing) {
  SetPacingPeriod(pacing);
  return telegram;
}

CManagedObjectPtr<CTelegramNg> CProtocolStatePollEurondaNextE9::NextTelegram(int reason) {
  CTelegramNg* current = GetTelegram();
  if (reason == kReasonStart) return Choose(setup_.Get(), kPacingShort);
  if (reason != kReasonAnswered) return Choose(current, kPacingLong);
  CString name = current != nullptr ? current->GetName() : CString();
  if (name == setup_->GetName()) return Choose(status_.Get(), kPacingShort);
  if (name == status_->GetName()) return Choose(sensors_.Get(), kPacingShort);
  if (name == sensors_->GetName()) return Choose(status_.Get(), kPacingLong);
  return nullptr;
}

}  // namespace kelo::poll_simple

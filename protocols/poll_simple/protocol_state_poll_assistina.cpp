/*
 * Builds and checks the XOR-protected frames and walks the dialogue from connect to the end of the
 * log. OnControlLine records a line change and sets line_active_; NextTelegram consults that flag
 * at the start and when the idle telegram ends in an error, so a change to active takes effect
 * there. The mode and the log index are kept in the telegrams' own data, written by OnAnswer and
 * read when the next telegram is chosen.
 */
#include "protocols/poll_simple/protocol_state_poll_assistina.h"

#include "platform/sys/clock.h"

namespace kelo::poll_simple {

using kelo::protocols::CBuffer;
using kelo::protocols::CDataNg;
using kelo::protocols::COutputNg;
using kelo::protocols::COutputNgDummy;
using kelo::protocols::CResultNg;
using kelo::protocols::CTelegramNg;
using kelo::protocols::CTelegramPollBinary;
using kelo::protocols::TraceRecord;
using kelo::protocols::kReasonAnswered;
using kelo::protocols::kReasonError;
using kelo::protocols::kReasonStart;
using kelo::protocols::kReasonTimeout;
using kelo::protocols::kResultKeyAnswer;
using kelo::protocols::kResultKeyAnswerKind;
using kelo::protocols::kResultKeyRequest;
using kelo::protocols::kResultKeyRequestKind;
using kelo::protocols::kTelegramComplete;
using kelo::protocols::kTelegramError;
using kelo::protocols::kTelegramIncomplete;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr ULONG kHead = 3;  // start, length, command

// Start and length bytes stay outside the check. Command 0x18 with payload 00 04 gives 0x1C, so
// the whole frame is 58 02 18 00 04 1C.
BYTE CheckOf(BYTE command, const BYTE* payload, ULONG length) {
  BYTE check = command;
  for (ULONG i = 0; i < length; ++i) check ^= payload[i];
  return check;
}

// The length of the frame at the front of input (its head must be there).
ULONG FrameLength(const CBuffer& input) { return input.GetData()[1] + kHead + 1; }

}  // namespace

int CTelegramPollAssistina::GetState(CBuffer& input) const {
  if (!input.HasAtLeast(kHead)) return kTelegramIncomplete;
  const BYTE* p = input.GetData();
  // A wrong start or command byte fails at once, without waiting for the rest of the frame.
  if (p[0] != kStart || p[2] != GetCommand()) return kTelegramError;
  ULONG length = p[1];
  // A payload length of 2 needs 3 + 2 + 1 = 6 bytes. Only then may the check byte at index kHead +
  // length be read.
  if (input.GetLength() < FrameLength(input)) return kTelegramIncomplete;
  return p[kHead + length] == CheckOf(p[2], p + kHead, length) ? kTelegramComplete : kTelegramError;
}

// Looks only at the length; start, command and check byte are judged by GetState. Input too short
// for a frame is dropped without a record.
bool CTelegramPollAssistina::Evaluate(CBuffer& input, CResultNg* result) {
  if (input.HasAtLeast(kHead) && input.GetLength() >= FrameLength(input)) {
    // Runs even without a result, so the mode and the log index advance whether or not the answer
    // is recorded.
    OnAnswer(input);
    if (result != nullptr) {
      result->GetData()->SetByte(kResultKeyAnswerKind, TraceRecord::kKindAnswer);
      // The frame alone: bytes behind it are not part of this answer.
      result->GetData()->SetBytes(kResultKeyAnswer, input.GetData(), FrameLength(input));
    }
  }
  input.Clear();
  return true;
}

// The payload is built first because its length precedes it in the frame. The frame is made anew
// on each call, so a log request carries the current index. The length field is one byte, which
// limits a payload to 255 bytes.
COutputNg* CTelegramPollAssistina::GetRequest() {
  CBuffer payload;
  AppendPayload(payload);
  CBuffer frame;
  frame.AppendByte(kStart);
  frame.AppendByte(static_cast<BYTE>(payload.GetLength()));
  frame.AppendByte(GetCommand());
  frame.AppendFrom(payload);
  frame.AppendByte(CheckOf(GetCommand(), payload.GetData(), payload.GetLength()));
  COutputNg* request = CTelegramPollBinary::GetRequest();
  request->SetBytes(frame.GetData(), frame.GetLength());
  return request;
}

BYTE CTelegramPollAssistinaConnect::GetMode() {
  BYTE mode = 0;
  return GetData()->GetByte(kDataKey, &mode) ? mode : 0;
}

void CTelegramPollAssistinaConnect::OnAnswer(const CBuffer& answer) {
  // Without a payload this is the check byte; the dialogue still takes it.
  if (answer.HasAtLeast(kHead + 1)) GetData()->SetByte(kDataKey, answer.GetData()[kHead]);
}

// A missing data object or value counts as index 0, so the first log request reads from the
// beginning.
WORD CTelegramPollAssistinaLog::GetIndex() const {
  SHORT index = 0;
  if (data_ && data_->GetShort(kDataKey, &index)) return static_cast<WORD>(index);
  return 0;
}

void CTelegramPollAssistinaLog::SetIndex(WORD index) { GetData()->SetShort(kDataKey, static_cast<SHORT>(index)); }

// The index goes out high byte first: 0x0104 becomes 01 04.
void CTelegramPollAssistinaLog::AppendPayload(CBuffer& target) const {
  WORD index = GetIndex();
  target.AppendByte(static_cast<BYTE>(index >> 8));
  target.AppendByte(static_cast<BYTE>(index));
}

// Only an answer moves the index, so a request repeated after a time-out asks for the same entries
// again.
void CTelegramPollAssistinaLog::OnAnswer(const CBuffer&) { SetIndex(static_cast<WORD>(GetIndex() + kStep)); }

COutputNg* CTelegramPollAssistinaNop::GetRequest() {
  if (!request_) request_ = MakeManaged<COutputNgDummy>();
  return request_.Get();
}

// Each telegram is made once and kept, because NextTelegram recognises the current step by
// comparing pointers.
CProtocolStatePollAssistina::CProtocolStatePollAssistina()
    : connect_(MakeManaged<CTelegramPollAssistinaConnect>()),
      app_run_(MakeManaged<CTelegramPollAssistinaAppRun>()),
      cycle_counter_(MakeManaged<CTelegramPollAssistinaCycleCounter>()),
      version_(MakeManaged<CTelegramPollAssistinaVersionInfo>()),
      log_(MakeManaged<CTelegramPollAssistinaLog>()),
      idle_(MakeManaged<CTelegramPollAssistinaNop>()) {}

CManagedObjectPtr<CTelegramNg> CProtocolStatePollAssistina::NextTelegram(int reason) {
  CTelegramNg* current = GetTelegram();
  CTelegramNg* ready = line_active_ ? static_cast<CTelegramNg*>(connect_.Get()) : idle_.Get();
  switch (reason) {
    case kReasonStart: return ready;
    case kReasonAnswered:
      if (current == connect_.Get())
        return connect_->GetMode() == CTelegramPollAssistinaConnect::kModeLogs ? cycle_counter_.Get()
                                                                                 : app_run_.Get();
      if (current == app_run_.Get()) return connect_.Get();
      if (current == cycle_counter_.Get()) return version_.Get();
      if (current == version_.Get()) return log_.Get();
      if (current == log_.Get()) {
        // OnAnswer has already added the step here: after the request for 0x1FFC the index is
        // 0x2000 and the loop ends. A full readout takes 0x2000 / 4 = 2048 requests.
        if (log_->GetIndex() < CTelegramPollAssistinaLog::kEnd) return log_.Get();
        log_->SetIndex(0);
        // Without this the idle telegram would lead straight back to connect and the log would be
        // read again.
        line_active_ = false;
        return idle_.Get();
      }
      return nullptr;
    case kReasonTimeout: return current;
    // An error inside the dialogue reconnects but leaves the log index alone, so an interrupted
    // readout continues where it stopped.
    case kReasonError: return current == idle_.Get() ? ready : connect_.Get();
    default: return current;
  }
}

// The record holds the new line state, then day, month, year with the low byte first, hour, minute
// and second in local time. A year of 2000 is stored as D0 07.
void CProtocolStatePollAssistina::OnControlLine(bool active) {
  if (result_) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const BYTE record[8] = {static_cast<BYTE>(active ? 1 : 0), static_cast<BYTE>(now.wDay),
                            static_cast<BYTE>(now.wMonth),     static_cast<BYTE>(now.wYear),
                            static_cast<BYTE>(now.wYear >> 8), static_cast<BYTE>(now.wHour),
                            static_cast<BYTE>(now.wMinute),    static_cast<BYTE>(now.wSecond)};
    CDataNg* data = result_->GetData();
    data->SetByte(kResultKeyRequestKind, TraceRecord::kKindRequest);
    data->SetBytes(kResultKeyRequest, record, sizeof record);
  }
  // Set even when there is no result to record into, as the dialogue depends on it.
  line_active_ = active;
}

}  // namespace kelo::poll_simple

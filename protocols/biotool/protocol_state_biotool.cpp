/*
 * Runs the dialogue one step per call: OnData adds the received bytes to the buffer, and Step
 * either sends the command that is due or checks the buffer for the awaited answer. A Due state
 * sends and moves to its Awaited partner; OnAnswer turns a valid frame into a record and picks the
 * next Due state, so the next command goes out on a later call. Time is only looked at inside a
 * call, so the caller must keep calling, with or without bytes, for pauses and time-outs to end.
 */
#include "protocols/biotool/protocol_state_biotool.h"

#include <algorithm>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/sys/clock.h"

namespace kelo::biotool {

using kelo::protocols::AppendInputBytes;
using kelo::protocols::CProtocolState;
using kelo::corelib::CComSafeArrayExt;

CProtocolState* CProtocolStateBiotool::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  AppendInputBytes(buffer_, input);
  if (buffer_.GetLength() > kMaxReceive) buffer_.Consume(buffer_.GetLength() - kMaxReceive);
  Step(output, result);
  return this;
}

void CProtocolStateBiotool::Step(VARIANT* output, VARIANT* result) {
  ULONGLONG now = GetTickCount64();
  // Read on every call, so the up-time sees each wrap of the 32-bit tick.
  uptime_.GetMilliseconds();
  if (now < pause_until_) {
    // The silence time-out counts from the end of a pause.
    state_tick_ = now;
    return;
  }
  // The comparison is strict: 10000 ms after the last step the answer is still awaited, at 10001
  // the dialogue restarts, and Send then drops even bytes that came with this call.
  if (now - state_tick_ > kSilenceTimeoutMs) SetState(StateStart);
  switch (state_) {
    case StateStart:
    case StateIdentifyDue:
      return Send(kIdentify, StateIdentifyAwaited, output);
    case StateReadDue:
      return Send(kRead, StateReadAwaited, output);
    case StateProtocolDue:
      return Send(kProtocol, StateProtocolAwaited, output);
    case StateNextReadDue:
      return Send(kRead, StateNextReadAwaited, output);
    default:
      break;
  }
  std::span<const BYTE> bytes(buffer_.GetData(), buffer_.GetLength());
  AnswerCheck check = CheckAnswer(bytes);
  if (check.status == AnswerStatus::kIncomplete) return;
  if (check.status == AnswerStatus::kWrong) {
    // Never recorded: the same command is asked again, and the silence
    // time-out still runs from the last real step of the dialogue.
    ULONGLONG state_tick = state_tick_;
    Send(AwaitedCommand(), state_, output);
    state_tick_ = state_tick;
    return;
  }
  // The frame is a view into the buffer, so the buffer may be cleared only after OnAnswer has
  // copied it into the record; the clear also drops surplus behind the frame.
  OnAnswer(bytes.first(check.length), result, now);
  buffer_.Clear();
}

void CProtocolStateBiotool::OnAnswer(std::span<const BYTE> frame, VARIANT* result, ULONGLONG now) {
  ULONGLONG hundredths = uptime_.GetHundredths();
  switch (state_) {
    case StateIdentifyAwaited:
      // Without a byte 19 the state stays as it is, and the silence time-out brings the next
      // identify.
      if (frame.size() <= kIdentifyActivityAt) return;
      if (frame[kIdentifyActivityAt] != 0) {
        BuildRecord(result, KindIdentify, hundredths, frame);
        SetState(StateReadDue);
      } else {
        SetState(StateIdentifyDue);
        pause_until_ = now + kIdlePauseMs;
      }
      return;
    case StateReadAwaited:
      BuildRecord(result, KindRead, hundredths, frame);
      return SetState(StateProtocolDue);
    case StateProtocolAwaited:
      BuildRecord(result, KindProtocol, hundredths, frame);
      return SetState(StateNextReadDue);
    case StateNextReadAwaited:
      BuildRecord(result, KindRead, hundredths, frame);
      // The record is already built here, so a frame too short for the flag is still passed on.
      if (frame.size() <= kReadActivityAt) return;
      if (frame[kReadActivityAt] != 0) {
        SetState(StateNextReadDue);
        pause_until_ = now + kReadPauseMs;
      } else {
        SetState(StateIdentifyDue);
        pause_until_ = now + kIdlePauseMs;
      }
      return;
    default:
      return;
  }
}

CommandCode CProtocolStateBiotool::AwaitedCommand() const {
  switch (state_) {
    case StateIdentifyAwaited:
      return kIdentify;
    case StateProtocolAwaited:
      return kProtocol;
    default:
      return kRead;
  }
}

void CProtocolStateBiotool::Send(CommandCode code, DWORD next_state, VARIANT* output) {
  buffer_.Clear();
  std::array<BYTE, 6> command = Command(code);
  // The step stays due if the output array could not be made, and the next call sends it again.
  if (CComSafeArrayExt::FromBytes(output, command.data(), static_cast<ULONG>(command.size()))) SetState(next_state);
}

void CProtocolStateBiotool::SetState(DWORD state) {
  state_ = state;
  state_tick_ = GetTickCount64();
}

}  // namespace kelo::biotool

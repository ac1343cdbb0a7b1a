// CProtocolStateBiotool: asks a Biotool device who it is once a second until
// it reports activity, then reads its data, its protocol and its data again
// every 800 ms while the device stays active. Every accepted answer goes to
// the parser as a record (magic 0xFEED, length, 1, up-time in 10 ms, answer
// kind, the answer frame).
#pragma once

#include <span>

#include "protocols/framework/protocol_state.h"
#include "protocols/records/biotool_frame.h"
#include "protocols/records/biotool_record.h"
#include "platform/corelib/system/uptime.h"

namespace kelo::biotool {

class CProtocolStateBiotool : public kelo::protocols::CProtocolState {
 public:
  enum DialogueState : DWORD {
    StateStart = 0,
    StateIdentifyDue = 1,
    StateIdentifyAwaited = 2,
    StateReadDue = 3,
    StateReadAwaited = 4,
    StateProtocolDue = 5,
    StateProtocolAwaited = 6,
    StateNextReadDue = 7,
    StateNextReadAwaited = 8,
  };
  using AnswerKind = kelo::biotool::AnswerKind;
  using enum kelo::biotool::AnswerKind;

  static constexpr ULONGLONG kSilenceTimeoutMs = 10000;
  static constexpr ULONGLONG kIdlePauseMs = 1000;
  static constexpr ULONGLONG kReadPauseMs = 800;
  // The activity flags: byte 19 of an identify answer, byte 21 of a read answer.
  static constexpr ULONG kIdentifyActivityAt = 19;
  static constexpr ULONG kReadActivityAt = 21;
  // Holds the longest frame a record can carry and a read behind it; what a
  // noisy line brings beyond it is dropped from the front.
  static constexpr ULONG kMaxReceive = 0x10000 + 4096;

  kelo::protocols::CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override;

  DWORD GetDialogueState() const { return state_; }
  ULONG GetReceiveLength() const { return buffer_.GetLength(); }

 private:
  void Step(VARIANT* output, VARIANT* result);
  void Send(kelo::biotool::CommandCode code, DWORD next_state, VARIANT* output);
  void OnAnswer(std::span<const BYTE> frame, VARIANT* result, ULONGLONG now);
  kelo::biotool::CommandCode AwaitedCommand() const;
  void SetState(DWORD state);

  kelo::protocols::CBuffer buffer_;
  DWORD state_ = StateStart;
  // 64-bit ticks: the comparisons stay right across the 32-bit tick wrap.
  ULONGLONG state_tick_ = 0;
  ULONGLONG pause_until_ = 0;
  kelo::corelib::CUptime uptime_;
};

}  // namespace kelo::biotool

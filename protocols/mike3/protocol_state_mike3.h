// CProtocolStateMike3: the poll of a Mike3 washer controller. Operating data
// once, then the operating state every 3 s; while a programme runs a round
// of the input/output groups 1, 2 and 7 before each operating-state poll,
// and once the programme has ended the error states and the statistics.
// Without a complete answer within the time-out the dialogue starts over.
#pragma once

#include "protocols/framework/protocol_state.h"
#include "protocols/mike3/telegram.h"
#include "protocols/mike3/working_set.h"

namespace kelo::mike3 {

class CProtocolStateMike3 : public kelo::protocols::CProtocolState {
 public:
  static constexpr ULONGLONG kStartTimeoutMs = 2000;
  static constexpr ULONGLONG kTimeoutMs = 10000;
  static constexpr ULONGLONG kPollPauseMs = 3000;
  // A rejected answer (bad header, stuffing or check byte) is asked again
  // this many times before the dialogue moves on without it.
  static constexpr int kMaxRepeats = 2;
  // Far above the longest answer (3 + 2 * 33 + 1 bytes); what a noisy line
  // brings beyond it is dropped from the front.
  static constexpr ULONG kMaxReceive = 4096;

  CProtocolStateMike3();

  kelo::protocols::CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override;

  const CTelegram* GetTelegram() const { return telegram_.Get(); }
  const CWorkingSet& GetWorkingSet() const { return *working_set_; }
  ULONG GetReceiveLength() const { return buffer_.GetLength(); }
  ULONGLONG GetTimeout() const { return timeout_; }

 private:
  void Step(VARIANT* output, VARIANT* result);
  void ChooseNext(ULONGLONG now);
  void Begin(kelo::corelib::CManagedObjectPtr<CTelegram> telegram, ULONGLONG now, ULONGLONG pause);

  kelo::protocols::CBuffer buffer_;
  // 64-bit ticks: the comparisons stay right across the 32-bit tick wrap.
  ULONGLONG last_activity_ = 0;
  ULONGLONG pause_until_ = 0;
  kelo::corelib::CManagedObjectPtr<CTelegram> telegram_;
  kelo::corelib::CManagedObjectPtr<CWorkingSet> working_set_;
  BYTE in_out_read_ = 0;
  ULONGLONG timeout_ = kStartTimeoutMs;
  int repeats_ = 0;
  bool last_rejected_ = false;
};

}  // namespace kelo::mike3

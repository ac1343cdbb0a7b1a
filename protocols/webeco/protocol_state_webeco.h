// CProtocolStateWebeco: the register poll of a Webeco controller. Two flags
// and eight registers are read one by one into a 93-byte record (magic
// 0xFEED, length, 1, up-time in 10 ms, the flag and register entries, an
// 8-bit sum), which goes to the parser; then the poll rests 500 ms and
// starts again. An answer is taken only with its exact length and a good
// CRC; anything else is dropped and the step asked again.
#pragma once

#include <array>

#include "protocols/framework/protocol_state.h"
#include "platform/corelib/system/uptime.h"
#include "protocols/webeco/webeco_telegram.h"

namespace kelo::webeco {

class CProtocolStateWebeco : public kelo::protocols::CProtocolState {
 public:
  enum State : DWORD { StateIdle = 0, StateReady = 1, StateRequestOut = 2 };
  static constexpr BYTE kStationAddress = 0x29;
  static constexpr ULONGLONG kAnswerTimeoutMs = 10000;
  static constexpr ULONGLONG kPauseMs = 500;
  static constexpr size_t kRecordSize = 93;
  // No answer is longer than a few bytes: more than this is noise.
  static constexpr ULONG kMaxReceive = 1024;

  struct PollStep {
    bool flag;
    WORD address;
  };
  static constexpr PollStep kSequence[] = {{true, 531},   {true, 444},   {false, 800}, {false, 801}, {false, 960},
                                           {false, 963},  {false, 961},  {false, 962}, {false, 964}, {false, 965}};
  static constexpr WORD kFinishStep = static_cast<WORD>(std::size(kSequence));

  kelo::protocols::CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override;

  DWORD GetDialogueState() const { return state_; }
  WORD GetStepIndex() const { return step_; }
  ULONG GetReceiveLength() const { return receive_.GetLength(); }

 private:
  // Record offsets; entries are 16-bit address and value bytes.
  static constexpr size_t kFlagCountAt = 13, kFlagEntriesAt = 15, kFlagEntrySize = 3, kFlagEntries = 5;
  static constexpr size_t kRegisterCountAt = 30, kRegisterEntriesAt = 32, kRegisterEntrySize = 6,
                          kRegisterEntries = 10;

  void Step(VARIANT* output, VARIANT* result);
  void SendStep(const PollStep& step, VARIANT* output);
  void TakeAnswer();
  bool SendRequest(const kelo::webeco::CTelegram& telegram, VARIANT* output);
  void FinishRecord(VARIANT* result);
  void ClearRecord();
  // The record entry of the step's kind that its answer fills, or null when
  // the record has no room left for one.
  BYTE* CurrentEntry(bool flag);
  WORD Count(size_t at) const { return static_cast<WORD>(record_[at] | (record_[at + 1] << 8)); }
  void PutWord(size_t at, WORD value);
  void SetState(DWORD state);

  kelo::protocols::CBuffer receive_;
  DWORD state_ = StateIdle;
  // 64-bit ticks: time-out and pause stay right across the 32-bit tick wrap.
  ULONGLONG state_tick_ = 0;
  ULONGLONG pause_until_ = 0;
  kelo::corelib::CUptime uptime_;
  kelo::corelib::CManagedObjectPtr<kelo::webeco::CTelegram> telegram_;
  WORD step_ = 0;
  std::array<BYTE, kRecordSize> record_{};
};

}  // namespace kelo::webeco

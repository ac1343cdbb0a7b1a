// CProtocolStateEuronda: polls an Euronda autoclave. One machine-information
// request and the names of sensors 0 to 3 and 5 fill the status record,
// which then goes to the parser; the poll rests 500 ms and starts over.
// An unusable or wrong answer has its step asked again at once; without an
// answer for 10000 ms the step is asked again.
#pragma once

#include "protocols/euronda/euronda_telegram.h"
#include "protocols/records/euronda_status_record.h"
#include "protocols/framework/protocol_state.h"
#include "platform/corelib/system/uptime.h"

namespace kelo::euronda {

class CProtocolStateEuronda : public kelo::protocols::CProtocolState {
 public:
  enum State : DWORD { StateReady = 0, StateAnswered = 1, StateRequestOut = 2 };
  static constexpr ULONGLONG kAnswerTimeoutMs = 10000;
  static constexpr ULONGLONG kRestMs = 500;
  static constexpr BYTE kStationAddress = 1;
  // Step 0 asks the machine, steps 1 to 5 the sensors, step 6 hands the record over.
  static constexpr WORD kFinishStep = 6;

  CProtocolStateEuronda();

  kelo::protocols::CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override;

  DWORD GetDialogueState() const { return state_; }
  WORD GetStepIndex() const { return step_index_; }
  ULONG GetReceiveLength() const { return receive_.GetLength(); }

 private:
  void Step(VARIANT* output, VARIANT* result);
  bool SendRequest(const kelo::euronda::CTelegram& telegram, VARIANT* output);
  void FinishRecord(VARIANT* result);
  kelo::corelib::CManagedObjectPtr<kelo::euronda::CTelegram> CreateTelegram(WORD step) const;
  void SetState(DWORD state);

  kelo::protocols::CBuffer receive_;
  DWORD state_ = StateReady;
  // 64-bit ticks: the time-out and the rest stay right across the 32-bit tick wrap.
  ULONGLONG state_tick_ = 0;
  ULONGLONG pause_until_ = 0;
  kelo::corelib::CUptime uptime_;
  kelo::corelib::CManagedObjectPtr<kelo::euronda::CTelegram> telegram_;
  BYTE address_ = kStationAddress;
  WORD step_index_ = 0;
  kelo::euronda::CStatusRecord record_;
};

}  // namespace kelo::euronda

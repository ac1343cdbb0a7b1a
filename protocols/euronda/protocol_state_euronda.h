// CProtocolStateEuronda: polls an Euronda autoclave. One machine-information
// request and the names of sensors 0 to 3 and 5 fill the status record,
// which then goes to the parser; the poll rests 500 ms and starts over.
// An unusable or wrong answer has its step asked again at once; without an
// answer for 10000 ms the step is asked again.
#pragma once

#include "protocols/euronda/euronda_telegram.h"
#include "protocols/records/euronda_status_record.h"
#include "protocols/framework/protocol_state.h"
#include "corelib/system/uptime.h"

class CProtocolStateEuronda : public CProtocolState {
 public:
  enum State : DWORD { StateReady = 0, StateAnswered = 1, StateRequestOut = 2 };
  static constexpr ULONGLONG kAnswerTimeoutMs = 10000;
  static constexpr ULONGLONG kRestMs = 500;
  static constexpr BYTE kStationAddress = 1;
  // Step 0 asks the machine, steps 1 to 5 the sensors, step 6 hands the record over.
  static constexpr WORD kFinishStep = 6;

  CProtocolStateEuronda();

  CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override;

  DWORD GetDialogueState() const { return m_state; }
  WORD GetStepIndex() const { return m_stepIndex; }
  ULONG GetReceiveLength() const { return m_receive.GetLength(); }

 private:
  void Step(VARIANT* output, VARIANT* result);
  bool SendRequest(const kelo::euronda::CTelegram& telegram, VARIANT* output);
  void FinishRecord(VARIANT* result);
  kelo::euronda::CTelegram* CreateTelegram(WORD step) const;
  void SetState(DWORD state);

  CBuffer m_receive;
  DWORD m_state = StateReady;
  // 64-bit ticks: the time-out and the rest stay right across the 32-bit tick wrap.
  ULONGLONG m_stateTick = 0;
  ULONGLONG m_pauseUntil = 0;
  CUptime m_uptime;
  CManagedObjectPtr<kelo::euronda::CTelegram> m_telegram;
  BYTE m_address = kStationAddress;
  WORD m_stepIndex = 0;
  kelo::euronda::CStatusRecord m_record;
};

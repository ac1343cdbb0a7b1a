// CProtocolStateMike3: the poll of a Mike3 washer controller. Operating data
// once, then the operating state every 3 s; while a programme runs a round
// of the input/output groups 1, 2 and 7 before each operating-state poll,
// and once the programme has ended the error states and the statistics.
// Without a complete answer within the time-out the dialogue starts over.
#pragma once

#include "protocols/framework/protocol_state.h"
#include "protocols/mike3/telegram.h"
#include "protocols/mike3/working_set.h"

class CProtocolStateMike3 : public CProtocolState {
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

  CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override;

  const CTelegram* GetTelegram() const { return m_telegram.Get(); }
  const CWorkingSet& GetWorkingSet() const { return *m_workingSet; }
  ULONG GetReceiveLength() const { return m_buffer.GetLength(); }
  ULONGLONG GetTimeout() const { return m_timeout; }

 private:
  void Step(VARIANT* output, VARIANT* result);
  void ChooseNext(ULONGLONG now);
  void Begin(CTelegram* telegram, ULONGLONG now, ULONGLONG pause);

  CBuffer m_buffer;
  // 64-bit ticks: the comparisons stay right across the 32-bit tick wrap.
  ULONGLONG m_lastActivity = 0;
  ULONGLONG m_pauseUntil = 0;
  CManagedObjectPtr<CTelegram> m_telegram;
  CManagedObjectPtr<CWorkingSet> m_workingSet;
  BYTE m_inOutRead = 0;
  ULONGLONG m_timeout = kStartTimeoutMs;
  int m_repeats = 0;
  bool m_lastRejected = false;
};

// CProtocolStatePollGeneric: a poll over a list of telegrams with set
// pacing. The first telegram starts, a time-out moves to the next, an
// invalid answer repeats; an answer keeps the telegram current, so further
// bytes count as more of its answer until the time-out.
#pragma once

#include "protocols/ng/protocol_state_ng.h"

class CProtocolStatePollGeneric : public CProtocolStateNg {
 public:
  explicit CProtocolStatePollGeneric(bool withDump = false);

  CTelegramNg* NextTelegram(int reason) override;
  CResultNg* CreateResult() override { return new CResultPollText; }
  bool OnTimeout(int kind) override { return m_timing.IsOver(m_timeControl.Get(), kind); }
  // Without a telegram nothing will ever take the bytes.
  void OnStep() override;
  virtual CTelegramNg* ChooseTelegram(int reason);
  virtual void OnTelegramChosen(CTelegramNg* telegram);

  CContainerTelegram& GetTelegrams() { return *m_telegrams; }
  void SetPacingPeriod(ULONGLONG ms) { m_timing.pacingPeriod = ms; }
  void SetAnswerTimeout(ULONGLONG ms) { m_timing.answerTimeout = ms; }
  void SetPacingIndex(int index) { m_timing.pacingIndex = index; }
  void SetAnswerIndex(int index) { m_timing.answerIndex = index; }

 private:
  NgTiming m_timing;
  CManagedObjectPtr<CContainerTelegram> m_telegrams;
};

// A state that follows the CTS line the transport reports (hint 1).
class CProtocolStatePollExtended : public CProtocolStateNg {
 public:
  static constexpr BYTE kLineUnknown = 255;

  CProtocolState* OnControl(VARIANT* hint, VARIANT* in, VARIANT* out) override;
  virtual void OnControlLine(bool) {}

 private:
  BYTE m_lineState = kLineUnknown;
};

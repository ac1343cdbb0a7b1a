// CProtocolStatePollGeneric: a poll over a list of telegrams with set
// pacing. The first telegram starts, a time-out moves to the next, an
// invalid answer repeats; an answer keeps the telegram current, so further
// bytes count as more of its answer until the time-out.
#pragma once

#include "protocols/ng/protocol_state_ng.h"

namespace kelo::poll_simple {

class CProtocolStatePollGeneric : public kelo::protocols::CProtocolStateNg {
 public:
  explicit CProtocolStatePollGeneric(bool withDump = false);

  kelo::corelib::CManagedObjectPtr<kelo::protocols::CTelegramNg> NextTelegram(int reason) override;
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CResultNg> CreateResult() override { return kelo::corelib::MakeManaged<kelo::protocols::CResultPollText>(); }
  bool OnTimeout(int kind) override { return timing_.IsOver(time_control_.Get(), kind); }
  // Without a telegram nothing will ever take the bytes.
  void OnStep() override;
  virtual kelo::protocols::CTelegramNg* ChooseTelegram(int reason);
  virtual void OnTelegramChosen(kelo::protocols::CTelegramNg* telegram);

  kelo::protocols::CContainerTelegram& GetTelegrams() { return *telegrams_; }
  void SetPacingPeriod(ULONGLONG ms) { timing_.pacingPeriod = ms; }
  void SetAnswerTimeout(ULONGLONG ms) { timing_.answerTimeout = ms; }
  void SetPacingIndex(int index) { timing_.pacingIndex = index; }
  void SetAnswerIndex(int index) { timing_.answerIndex = index; }

 private:
  kelo::protocols::NgTiming timing_;
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CContainerTelegram> telegrams_;
};

// A state that follows the CTS line the transport reports (hint 1).
class CProtocolStatePollExtended : public kelo::protocols::CProtocolStateNg {
 public:
  static constexpr BYTE kLineUnknown = 255;

  kelo::protocols::CProtocolState* OnControl(VARIANT* hint, VARIANT* in, VARIANT* out) override;
  virtual void OnControlLine(bool) {}

 private:
  BYTE line_state_ = kLineUnknown;
};

}  // namespace kelo::poll_simple

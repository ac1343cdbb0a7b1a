// CProtocolStateNg: the second-generation dialogue machine. A family says
// which telegram comes next (NextTelegram) and what result it collects
// (CreateResult); the machine buffers received bytes, paces requests,
// detects time-outs, evaluates answers and delivers results.
//
// Each call: choose a telegram when there is none; examine the answer of
// the telegram in Receive; send the request of the telegram in Send; hand
// out a valid result. A request and a result can leave in the same call.
#pragma once

#include "protocols/framework/protocol_state.h"
#include "protocols/ng/container_telegram.h"
#include "protocols/ng/dump_ng.h"
#include "protocols/ng/result_ng.h"
#include "protocols/ng/telegram_ng.h"
#include "protocols/ng/time_control_ng.h"

namespace kelo::protocols {

// Why a family is asked for the next telegram.
enum eNextReason : int {
  kReasonStart = 0,
  kReasonAnswered = 1,
  kReasonTimeout = 2,
  kReasonError = 3,
};

enum ePhase : int {
  kPhaseReceive = 1,
  kPhaseSend = 2,
};

// Time-out kinds of OnTimeout: may the request leave; is the answer late.
enum eTimeoutKind : int {
  kTimeoutPacing = 0,
  kTimeoutAnswer = 1,
};

class CProtocolStateNg : public CProtocolState {
 public:
  // Bytes no telegram takes are not kept beyond this: an answer this long
  // is not one any device of these dialogues gives.
  static constexpr ULONG kMaxInput = 16384;

  ~CProtocolStateNg() override = default;

  CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override;
  void Reset() override;
  virtual void Step(VARIANT* output, VARIANT* result);
  virtual kelo::corelib::CManagedObjectPtr<CTelegramNg> NextTelegram(int reason) = 0;
  virtual kelo::corelib::CManagedObjectPtr<CResultNg> CreateResult() = 0;
  virtual void OnStep();
  virtual void SendRequest(VARIANT* output);
  virtual void DeliverResult(VARIANT* result);
  virtual kelo::corelib::CManagedObjectPtr<CTimeControlNg> CreateTimeControl() { return kelo::corelib::MakeManaged<CTimeControlNg>(); }
  virtual bool OnTimeout(int kind);
  virtual bool KeepInputOnError() { return false; }
  // The most received bytes kept while no telegram takes them.
  virtual ULONG GetMaxInput() const { return kMaxInput; }

  void SetTelegram(kelo::corelib::CManagedObjectPtr<CTelegramNg> telegram);
  bool CheckTimeout(int kind);

  CTelegramNg* GetTelegram() const { return telegram_.Get(); }
  CBuffer& GetInput() { return input_; }
  int GetPhase() const { return phase_; }
  CResultNg* GetResult() const { return result_.Get(); }
  CTimeControlNg* GetTimeControl() const { return time_control_.Get(); }
  void SetDump(kelo::corelib::CManagedObjectPtr<CDumpNg> dump) { dump_ = std::move(dump); }
  CDumpNg* GetDump() const { return dump_.Get(); }
  void SetSendNewAtOnce(bool value) { send_new_at_once_ = value; }

 protected:
  void TraceText(const CString& text);
  CString TelegramName() const;
  void DropInputBeforeRequest(const VARIANT& sent);

  kelo::corelib::CManagedObjectPtr<CTelegramNg> telegram_;
  CBuffer input_;
  kelo::corelib::CManagedObjectPtr<CDumpNg> dump_;
  int phase_ = kPhaseSend;
  kelo::corelib::CManagedObjectPtr<CResultNg> result_;
  kelo::corelib::CManagedObjectPtr<CTimeControlNg> time_control_;
  bool new_telegram_ = true;
  bool send_new_at_once_ = false;
};

// The four timing fields shared by the families with set pacing.
struct NgTiming {
  ULONGLONG pacingPeriod = 400;
  ULONGLONG answerTimeout = 5000;
  int pacingIndex = kMarkRequest;
  int answerIndex = kMarkRequest;

  bool IsOver(CTimeControlNg* control, int kind) const;
};

class CProtocolStateNgExt : public CProtocolStateNg {
 public:
  bool OnTimeout(int kind) override { return timing_.IsOver(time_control_.Get(), kind); }
  void SetPacingPeriod(ULONGLONG ms) { timing_.pacingPeriod = ms; }
  void SetAnswerTimeout(ULONGLONG ms) { timing_.answerTimeout = ms; }
  void SetPacingIndex(int index) { timing_.pacingIndex = index; }
  void SetAnswerIndex(int index) { timing_.answerIndex = index; }
  const NgTiming& GetTiming() const { return timing_; }

 private:
  NgTiming timing_;
};

// The variant whose pacing and answer time-out are the periods of the time
// control (index 1 and index 0), set by the family; an answer time-out on
// index 0 runs from the request or the last received bytes, whichever is
// later. Its phase changes are traced.
class CProtocolStateFx : public CProtocolStateNg {
 public:
  void SendRequest(VARIANT* output) override;
  bool OnTimeout(int kind) override;

  void SetPhase(int phase);
  void SetTelegramFx(kelo::corelib::CManagedObjectPtr<CTelegramNg> telegram);
  bool CheckTimeoutFx(int kind);
  void OnStep() override;
};

}  // namespace kelo::protocols

// CProtocolStatePollAssistina: reads a W&H Assistina whose CTS line tells
// when it is ready. Idle while the line is inactive; once it is active:
// connect, learn the mode, then either follow the running application or
// read the counters, the version and the whole log memory, and fall idle
// until the line changes again. Answers and line changes go to the parser
// as records.
#pragma once

#include "protocols/poll_simple/protocol_state_poll_generic.h"

namespace kelo::poll_simple {

// Frame, both ways: 'X', the payload length L, the command, L payload
// bytes, then the XOR of the command and the payload.
class CTelegramPollAssistina : public kelo::protocols::CTelegramPollBinary {
 public:
  static constexpr BYTE kStart = 0x58;
  static constexpr DWORD kDataKey = 1;

  explicit CTelegramPollAssistina(BYTE command) : command_(command) {}

  int GetState(kelo::protocols::CBuffer& input) const override;
  bool Evaluate(kelo::protocols::CBuffer& input, kelo::protocols::CResultNg* result) override;
  kelo::protocols::COutputNg* GetRequest() override;
  virtual BYTE GetCommand() const { return command_; }
  virtual void AppendPayload(kelo::protocols::CBuffer&) const {}

 protected:
  // What a telegram keeps of its answer before it is passed on.
  virtual void OnAnswer(const kelo::protocols::CBuffer&) {}

 private:
  BYTE command_;
};

class CTelegramPollAssistinaConnect : public CTelegramPollAssistina {
 public:
  static constexpr BYTE kModeLogs = 0x22;
  CTelegramPollAssistinaConnect() : CTelegramPollAssistina(0xFD) {}
  CString GetName() const override { return "CTelegramPollAssistinaConnect"; }
  // The mode of the last answer; 0 before any.
  BYTE GetMode();

 protected:
  void OnAnswer(const kelo::protocols::CBuffer& answer) override;
};

class CTelegramPollAssistinaAppRun : public CTelegramPollAssistina {
 public:
  CTelegramPollAssistinaAppRun() : CTelegramPollAssistina(0x02) {}
  CString GetName() const override { return "CTelegramPollAssistinaAppRun"; }
};

class CTelegramPollAssistinaCycleCounter : public CTelegramPollAssistina {
 public:
  CTelegramPollAssistinaCycleCounter() : CTelegramPollAssistina(0x14) {}
  CString GetName() const override { return "CTelegramPollAssistinaCycleCounter"; }
};

class CTelegramPollAssistinaVersionInfo : public CTelegramPollAssistina {
 public:
  CTelegramPollAssistinaVersionInfo() : CTelegramPollAssistina(0x1B) {}
  CString GetName() const override { return "CTelegramPollAssistinaVersionInfo"; }
};

class CTelegramPollAssistinaLog : public CTelegramPollAssistina {
 public:
  // The log memory ends here; each request reads four entries.
  static constexpr WORD kEnd = 0x2000;
  static constexpr WORD kStep = 4;

  CTelegramPollAssistinaLog() : CTelegramPollAssistina(0x18) {}
  CString GetName() const override { return "CTelegramPollAssistinaLog"; }
  void AppendPayload(kelo::protocols::CBuffer& target) const override;
  WORD GetIndex() const;
  void SetIndex(WORD index);

 protected:
  void OnAnswer(const kelo::protocols::CBuffer& answer) override;
};

// Writes nothing, yet counts as sent; whatever comes meanwhile is invalid,
// so the state looks at the line again on every call.
class CTelegramPollAssistinaNop : public kelo::protocols::CTelegramNg {
 public:
  CString GetName() const override { return "CTelegramPollAssistinaNop"; }
  int GetState(kelo::protocols::CBuffer&) const override { return kelo::protocols::kTelegramError; }
  kelo::protocols::COutputNg* GetRequest() override;

 private:
  kelo::corelib::CManagedObjectPtr<kelo::protocols::COutputNg> request_;
};

class CProtocolStatePollAssistina : public CProtocolStatePollExtended {
 public:
  CProtocolStatePollAssistina();

  kelo::corelib::CManagedObjectPtr<kelo::protocols::CTelegramNg> NextTelegram(int reason) override;
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CResultNg> CreateResult() override { return kelo::corelib::MakeManaged<kelo::protocols::CResultPollBinary>(0); }
  void OnControlLine(bool active) override;
  bool IsLineActive() const { return line_active_; }

 private:
  kelo::corelib::CManagedObjectPtr<CTelegramPollAssistinaConnect> connect_;
  kelo::corelib::CManagedObjectPtr<CTelegramPollAssistina> app_run_, cycle_counter_, version_;
  kelo::corelib::CManagedObjectPtr<CTelegramPollAssistinaLog> log_;
  kelo::corelib::CManagedObjectPtr<CTelegramPollAssistinaNop> idle_;
  bool line_active_ = false;
};

}  // namespace kelo::poll_simple

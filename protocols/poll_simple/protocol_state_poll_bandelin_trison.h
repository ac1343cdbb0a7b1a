// CProtocolStatePollBandelinTrison: reads the process logs of a Bandelin
// Trison through its text commands: list the log store, read the first
// log when there is one, delete it once read, start over. An answer is
// complete once one of the device's closing texts has come; it goes to the
// parser behind a line feed and the command that produced it.
#pragma once

#include <string>

#include "protocols/ng/protocol_state_ng.h"

namespace kelo::poll_simple {

class CTelegramPollBandelinTrison : public kelo::protocols::CTelegramPollTextGeneric {
 public:
  // Flags of the last complete answer.
  static constexpr DWORD kFlagNoData = 1;   // a read found no data
  static constexpr DWORD kFlagHasLog = 2;   // a listing shows a log

  using kelo::protocols::CTelegramPollTextGeneric::CTelegramPollTextGeneric;
  int GetState(kelo::protocols::CBuffer& input) const override;
  bool Evaluate(kelo::protocols::CBuffer& input, kelo::protocols::CResultNg* result) override;
  DWORD GetFlags() const { return flags_; }

 protected:
  // Sets the flags a complete answer gives; lowerText is the answer in
  // lower case up to its first zero byte.
  virtual void OnComplete(const std::string& lowerText) const { (void)lowerText; }
  mutable DWORD flags_ = 0;
};

class CTelegramPollBandelinTrisonLst : public CTelegramPollBandelinTrison {
 public:
  CTelegramPollBandelinTrisonLst() : CTelegramPollBandelinTrison("listdir") {}

 protected:
  void OnComplete(const std::string& lowerText) const override;
};

class CTelegramPollBandelinTrisonGet : public CTelegramPollBandelinTrison {
 public:
  CTelegramPollBandelinTrisonGet() : CTelegramPollBandelinTrison("read file log_1") {}

 protected:
  void OnComplete(const std::string& lowerText) const override;
};

class CTelegramPollBandelinTrisonDel : public CTelegramPollBandelinTrison {
 public:
  CTelegramPollBandelinTrisonDel() : CTelegramPollBandelinTrison("delete file log_1") {}
};

class CProtocolStatePollBandelinTrison : public kelo::protocols::CProtocolStateFx {
 public:
  // A log is read as one answer; it may be far longer than the answers of
  // the other polls, and is still held to this.
  static constexpr ULONG kMaxLogAnswer = 1 << 20;

  CProtocolStatePollBandelinTrison();

  void Reset() override;
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CTelegramNg> NextTelegram(int reason) override;
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CResultNg> CreateResult() override { return kelo::corelib::MakeManaged<kelo::protocols::CResultPollText>(); }
  ULONG GetMaxInput() const override { return kMaxLogAnswer; }

 private:
  kelo::protocols::CTelegramNg* Choose(kelo::protocols::CTelegramNg* telegram, ULONGLONG pacing);

  kelo::corelib::CManagedObjectPtr<CTelegramPollBandelinTrison> list_, get_, delete_;
};

}  // namespace kelo::poll_simple

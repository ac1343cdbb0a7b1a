// CTelegram: one Profitronic exchange. The host sends a 5-byte command
// (four bytes and their 8-bit sum), the controller answers one status byte
// (0 accepted, 1 busy, others errors) and, where data is asked for, blocks of
// up to 4 data bytes and their 8-bit sum, each answered by the host with
// 0x00 (taken) or 0x01 (refused: the whole command is repeated).
#pragma once

#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "platform/oleaut/oleaut_types.h"
#include "protocols/framework/buffer.h"
#include "protocols/profitronic/working_set.h"

namespace kelo::profitronic {

class CTelegram : public kelo::corelib::CManagedObject {
 public:
  enum Phase : DWORD { kCommandDue = 0, kStatusAwaited = 1, kDataAwaited = 2 };
  // Reasons handed to NextTelegram; any other value is the status byte sent.
  enum Reason : int { kFinished = 0, kBusy = 1 };
  enum RecordType : BYTE { kRecordProtocol = 5, kRecordProcessData = 6 };
  static constexpr ULONGLONG kPhaseTimeoutMs = 5000;
  static constexpr DWORD kMaxTimeouts = 6;
  static constexpr ULONGLONG kBusyPauseMs = 4000;
  static constexpr ULONG kBlockData = 4;
  static constexpr DWORD kLinkUp = 0;
  static constexpr DWORD kLinkLost = 0xFFFFFFFF;

  explicit CTelegram(CWorkingSet* workingSet) : working_set_(workingSet) {}
  ~CTelegram() override = default;

  // Answers the telegram current afterwards (this one, another, or none).
  virtual kelo::corelib::CManagedObjectPtr<CTelegram> Step(kelo::protocols::CBuffer& buffer, VARIANT* output, VARIANT* result);
  virtual BYTE GetParameterByte() const { return 0; }
  virtual BYTE GetDataCount() const { return 0; }
  virtual BYTE GetCommand() const = 0;
  virtual BYTE GetSubCommand() const { return 0; }
  virtual bool SendRequest(VARIANT* output);
  // One checked data block.
  virtual void OnData(const BYTE* data, ULONG count, VARIANT* result);
  virtual ULONG GetRemaining() const { return expected_; }
  virtual void OnAccepted(VARIANT* result);
  virtual kelo::corelib::CManagedObjectPtr<CTelegram> NextTelegram(int reason) = 0;

  // The record: magic 0xFEED, total length, 2, the type, the data.
  static void PassOn(VARIANT* result, const BYTE* data, ULONG count, BYTE type);
  static void SetLinkStatus(VARIANT* result, DWORD code);

  void SetPause(ULONGLONG ms);
  DWORD GetPhase() const { return phase_; }
  DWORD GetRetries() const { return retries_; }

 protected:
  CWorkingSet* WorkingSet() const { return working_set_.Get(); }
  // The exchange begins again from its command, with its retries counted anew.
  void Restart();
  // The command goes out (again): what an earlier attempt collected is void.
  virtual void OnCommandSent() {}

 private:
  kelo::corelib::CManagedObjectPtr<CTelegram> StepStatus(kelo::protocols::CBuffer& buffer, VARIANT* result);
  kelo::corelib::CManagedObjectPtr<CTelegram> StepBlock(kelo::protocols::CBuffer& buffer, VARIANT* output, VARIANT* result,
                                         ULONGLONG now);

  DWORD phase_ = kCommandDue;
  // 64-bit ticks: the comparisons stay right across the 32-bit tick wrap.
  ULONGLONG pause_until_ = 0;
  ULONGLONG phase_start_ = 0;
  bool paused_ = false;
  bool phase_start_set_ = false;
  DWORD retries_ = 0;
  ULONG expected_ = 0;
  kelo::corelib::CManagedObjectPtr<CWorkingSet> working_set_;
};

class CTelegramSendId : public CTelegram {
 public:
  using CTelegram::CTelegram;
  BYTE GetCommand() const override { return 0x11; }
  BYTE GetDataCount() const override { return 2; }
  void OnAccepted(VARIANT* result) override { SetLinkStatus(result, kLinkUp); }
  kelo::corelib::CManagedObjectPtr<CTelegram> NextTelegram(int reason) override;
};

class CTelegramExternEnable : public CTelegram {
 public:
  using CTelegram::CTelegram;
  BYTE GetCommand() const override { return 0x21; }
  kelo::corelib::CManagedObjectPtr<CTelegram> NextTelegram(int reason) override;
};

class CTelegramReset : public CTelegram {
 public:
  using CTelegram::CTelegram;
  BYTE GetCommand() const override { return 0x10; }
  kelo::corelib::CManagedObjectPtr<CTelegram> NextTelegram(int reason) override;
};

// Reads an array of the controller with command 0x82 and collects it.
class CTelegramReadArray : public CTelegram {
 public:
  CTelegramReadArray(CWorkingSet* workingSet, BYTE array, ULONG total)
      : CTelegram(workingSet), array_(array), total_(total) {}
  BYTE GetCommand() const override { return 0x82; }
  BYTE GetSubCommand() const override { return array_; }
  void OnData(const BYTE* data, ULONG count, VARIANT* result) override;

 protected:
  // All bytes are in.
  virtual void OnComplete(VARIANT* result) = 0;
  // Bytes collected before the current read.
  virtual ULONG ReadStart() const { return 0; }
  void OnCommandSent() override { collected_.resize(ReadStart()); }
  const std::vector<BYTE>& Collected() const { return collected_; }
  std::vector<BYTE>& Collected() { return collected_; }
  ULONG Total() const { return total_; }

 private:
  BYTE array_;
  ULONG total_;
  std::vector<BYTE> collected_;
};

class CTelegramProcessData : public CTelegramReadArray {
 public:
  static constexpr ULONG kSize = 154;
  static constexpr ULONG kStateOffset = 3;
  static constexpr ULONG kTextOffset = 106;

  explicit CTelegramProcessData(CWorkingSet* workingSet) : CTelegramReadArray(workingSet, 0x06, kSize) {}
  BYTE GetDataCount() const override { return kSize; }
  kelo::corelib::CManagedObjectPtr<CTelegram> NextTelegram(int reason) override;

 protected:
  void OnComplete(VARIANT* result) override;
};

class CTelegramProtocols : public CTelegramReadArray {
 public:
  static constexpr ULONG kSize = 336;
  static constexpr ULONG kReadSize = 255;
  static constexpr ULONG kCheckFirst = 3;
  static constexpr ULONG kCheckByte = 332;
  static constexpr BYTE kCheckSeed = 0x55;

  // In discard mode the bytes are read and dropped.
  CTelegramProtocols(CWorkingSet* workingSet, bool discard)
      : CTelegramReadArray(workingSet, 0x05, kSize), discard_(discard) {}
  BYTE GetParameterByte() const override { return static_cast<BYTE>(offset_ / kReadSize); }
  BYTE GetDataCount() const override;
  kelo::corelib::CManagedObjectPtr<CTelegram> NextTelegram(int reason) override;
  bool IsDiscarding() const { return discard_; }
  ULONG GetOffset() const { return offset_; }
  static bool CheckHolds(const std::vector<BYTE>& protocol);

 protected:
  void OnComplete(VARIANT* result) override;
  ULONG ReadStart() const override { return offset_; }

 private:
  ULONG offset_ = 0;
  bool discard_;
};

}  // namespace kelo::profitronic

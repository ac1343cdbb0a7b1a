// CTelegram: one Profitronic exchange. The host sends a 5-byte command
// (four bytes and their 8-bit sum), the controller answers one status byte
// (0 accepted, 1 busy, others errors) and, where data is asked for, blocks of
// up to 4 data bytes and their 8-bit sum, each answered by the host with
// 0x00 (taken) or 0x01 (refused: the whole command is repeated).
#pragma once

#include <vector>

#include "corelib/system/managed_object.h"
#include "platform/oleaut/oleaut_types.h"
#include "protocols/framework/buffer.h"
#include "protocols/profitronic/working_set.h"

class CTelegram : public CManagedObject {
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

  explicit CTelegram(CWorkingSet* workingSet) : m_workingSet(workingSet) {}
  ~CTelegram() override = default;

  // Answers the telegram current afterwards (this one, another, or none).
  virtual CTelegram* Step(CBuffer& buffer, VARIANT* output, VARIANT* result);
  virtual BYTE GetParameterByte() const { return 0; }
  virtual BYTE GetDataCount() const { return 0; }
  virtual BYTE GetCommand() const = 0;
  virtual BYTE GetSubCommand() const { return 0; }
  virtual bool SendRequest(VARIANT* output);
  // One checked data block.
  virtual void OnData(const BYTE* data, ULONG count, VARIANT* result);
  virtual ULONG GetRemaining() const { return m_expected; }
  virtual void OnAccepted(VARIANT* result);
  virtual CTelegram* NextTelegram(int reason) = 0;

  // The record: magic 0xFEED, total length, 2, the type, the data.
  static void PassOn(VARIANT* result, const BYTE* data, ULONG count, BYTE type);
  static void SetLinkStatus(VARIANT* result, DWORD code);

  void SetPause(ULONGLONG ms);
  DWORD GetPhase() const { return m_phase; }
  DWORD GetRetries() const { return m_retries; }

 protected:
  CWorkingSet* WorkingSet() const { return m_workingSet.Get(); }
  // The exchange begins again from its command, with its retries counted anew.
  void Restart();
  // The command goes out (again): what an earlier attempt collected is void.
  virtual void OnCommandSent() {}

 private:
  CTelegram* StepStatus(CBuffer& buffer, VARIANT* result);
  CTelegram* StepBlock(CBuffer& buffer, VARIANT* output, VARIANT* result, ULONGLONG now);

  DWORD m_phase = kCommandDue;
  // 64-bit ticks: the comparisons stay right across the 32-bit tick wrap.
  ULONGLONG m_pauseUntil = 0;
  ULONGLONG m_phaseStart = 0;
  bool m_paused = false;
  bool m_phaseStartSet = false;
  DWORD m_retries = 0;
  ULONG m_expected = 0;
  CManagedObjectPtr<CWorkingSet> m_workingSet;
};

class CTelegramSendId : public CTelegram {
 public:
  using CTelegram::CTelegram;
  BYTE GetCommand() const override { return 0x11; }
  BYTE GetDataCount() const override { return 2; }
  void OnAccepted(VARIANT* result) override { SetLinkStatus(result, kLinkUp); }
  CTelegram* NextTelegram(int reason) override;
};

class CTelegramExternEnable : public CTelegram {
 public:
  using CTelegram::CTelegram;
  BYTE GetCommand() const override { return 0x21; }
  CTelegram* NextTelegram(int reason) override;
};

class CTelegramReset : public CTelegram {
 public:
  using CTelegram::CTelegram;
  BYTE GetCommand() const override { return 0x10; }
  CTelegram* NextTelegram(int reason) override;
};

// Reads an array of the controller with command 0x82 and collects it.
class CTelegramReadArray : public CTelegram {
 public:
  CTelegramReadArray(CWorkingSet* workingSet, BYTE array, ULONG total)
      : CTelegram(workingSet), m_array(array), m_total(total) {}
  BYTE GetCommand() const override { return 0x82; }
  BYTE GetSubCommand() const override { return m_array; }
  void OnData(const BYTE* data, ULONG count, VARIANT* result) override;

 protected:
  // All bytes are in.
  virtual void OnComplete(VARIANT* result) = 0;
  // Bytes collected before the current read.
  virtual ULONG ReadStart() const { return 0; }
  void OnCommandSent() override { m_collected.resize(ReadStart()); }
  const std::vector<BYTE>& Collected() const { return m_collected; }
  std::vector<BYTE>& Collected() { return m_collected; }
  ULONG Total() const { return m_total; }

 private:
  BYTE m_array;
  ULONG m_total;
  std::vector<BYTE> m_collected;
};

class CTelegramProcessData : public CTelegramReadArray {
 public:
  static constexpr ULONG kSize = 154;
  static constexpr ULONG kStateOffset = 3;
  static constexpr ULONG kTextOffset = 106;

  explicit CTelegramProcessData(CWorkingSet* workingSet) : CTelegramReadArray(workingSet, 0x06, kSize) {}
  BYTE GetDataCount() const override { return kSize; }
  CTelegram* NextTelegram(int reason) override;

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
      : CTelegramReadArray(workingSet, 0x05, kSize), m_discard(discard) {}
  BYTE GetParameterByte() const override { return static_cast<BYTE>(m_offset / kReadSize); }
  BYTE GetDataCount() const override;
  CTelegram* NextTelegram(int reason) override;
  bool IsDiscarding() const { return m_discard; }
  ULONG GetOffset() const { return m_offset; }
  static bool CheckHolds(const std::vector<BYTE>& protocol);

 protected:
  void OnComplete(VARIANT* result) override;
  ULONG ReadStart() const override { return m_offset; }

 private:
  ULONG m_offset = 0;
  bool m_discard;
};

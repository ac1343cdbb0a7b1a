// CTokenAssemblyAssistina: what the polling protocol hands on of a W&H
// Assistina (CTelegramRecord): the device's answers (role 0 or 1) and the
// computer's time when the device's ready line changed (role 2), turned
// into one whole record for each cycle the device's log shows finished.
//
// An answer's payload: 'X', the data length n, the command (20 counters,
// 24 log, 27 versions), n data bytes, the check byte the protocol tested;
// numbers little-endian. A log holds 8-byte entries: kind, cycle counter,
// three data bytes. Only whole entries are read: an entry that would reach
// past the record is not there.
//
// The log is polled again and again; an entry of the current cycle counter
// is recorded once, when its counter is not the one seen last. The first
// entry after the start has none seen before: it is recorded when the
// device storage's last recorded counter says it finished while the
// program was down, else it only sets the reference (and says so in the
// log).
//
// Not thread-safe; runs on the thread that calls PutData.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "parsers/telegram_data/token_assembly_binary_cct.h"

namespace kelo::parsers::assistina {

class CTokenAssemblyAssistina final : public CTokenAssemblyBinaryCct {
 public:
  explicit CTokenAssemblyAssistina(CComParser* parser = nullptr) : CTokenAssemblyBinaryCct(parser) {}

 protected:
  void OnTelegram(const CTelegramRecord& record) override;

 private:
  void OnAnswer(const BYTE* payload, unsigned length);
  void OnCycleCounters(const BYTE* data, unsigned n);
  void OnVersionInfo(const BYTE* data, unsigned n);
  void OnLog(const BYTE* data, unsigned n, unsigned whole_entries);
  void OnDateTime(const BYTE* payload, unsigned length);
  // Whether the entry of `counter` is a cycle not recorded yet.
  bool IsNewEntry(std::uint32_t counter);
  void EmitCycle(const BYTE* entry, std::uint32_t counter);
  void EmitLogEntry(const BYTE* entry);
  void EmitErrorEntry(unsigned kind);
  void EmitFillEntry(const BYTE* entry);
  void EmitProcessEntry(const BYTE* entry);
  void EmitText(const std::string& text);
  // The time line of the report: the time, when the protocol sent one,
  // then the text.
  std::string TimeLine(DATE time, unsigned text) const;

  std::array<std::uint32_t, 7> counters_ = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                            0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
  std::string software_version_;
  std::string hardware_version_;
  std::uint32_t hardware_serial_ = 0;
  std::uint32_t device_serial_ = 0;
  std::uint32_t article_number_ = 0;
  DATE start_ = 0;
  DATE end_ = 0;
  std::uint32_t last_seen_ = 0;
};

}  // namespace kelo::parsers::assistina

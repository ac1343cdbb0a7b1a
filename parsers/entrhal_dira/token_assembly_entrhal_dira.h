// CTokenAssemblyEntrhalDira: the Modbus RTU exchange with the Entrhal Dira,
// as the polling protocol wraps it: each request (role 2) and each answer
// (role 1) of function 3 (read holding registers) in a telegram record
// with a plain head, the request before its answer.
//
// A request is read only when it holds its first register and count
// (record length 12 or more). An answer is read only when its byte count c
// covers the registers asked (c >= 2n) and the record holds them (length
// >= c + 11); the pending request is then used up, also when the answer is
// not read. An answer of another function (an exception, 0x83) is ignored
// and leaves the request pending. The check sum is not verified.
//
// The latest value of each of the six table registers is kept for the
// parser's lifetime (one register: its 16 bits; two: the second as the
// high word). When the read of the reference temperature completes and the
// sequence counter grew since the last such read, one token is the row:
// the three temperatures in hundredths of a degree (the difference as its
// absolute value), service counter and operating time as "%08.0f" texts,
// the computer's date and time (the sealer sends none), end of row and
// Running = true. A sequence counter that did not grow becomes the next
// comparison base all the same.
//
// Every record gives one token: the row, or a Nop. Not thread-safe; the
// assembly runs on the thread that calls PutData.
#pragma once

#include <cstdint>
#include <map>

#include "parsers/telegram_data/token_assembly_binary_cct.h"

namespace kelo::parsers::entrhal_dira {

class CTokenAssemblyEntrhalDira : public CTokenAssemblyBinaryCct {
 public:
  explicit CTokenAssemblyEntrhalDira(CComParser* parser = nullptr) : CTokenAssemblyBinaryCct(parser) {}

 protected:
  void OnTelegram(const CTelegramRecord& record) override;

 private:
  void OnRequest(const CTelegramRecord& record);
  void OnAnswer(const CTelegramRecord& record);
  // The registers first..first+count-1, 2 bytes each (big-endian) at data.
  void OnRegisters(WORD first, WORD count, const BYTE* data);
  void AddRow();
  bool Has(WORD reg) const { return registers_.count(reg) != 0; }
  float FloatAt(WORD reg) const;

  WORD pending_first_ = 0;
  WORD pending_count_ = 0;
  std::map<WORD, std::uint32_t> registers_;
  std::uint32_t last_sequence_ = 0;
};

}  // namespace kelo::parsers::entrhal_dira

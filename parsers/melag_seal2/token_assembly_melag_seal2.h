// CTokenAssemblyMelagSeal2: the telegrams of the MELAseal 200, as the Melag
// protocol wraps them into telegram records. The protocol writes head kind
// 1 but no up-time: the telegram always starts at record offset 6.
//
// Telegram P (P[0] = 1, P[1] the letter), record length L:
// - "A" (L 30): the serial number, nine digit values from P[2]; kept for
//   the parser's lifetime, every later row's device identifier (an A with
//   a byte above 9 there changes nothing);
// - "S" (L 14): the seal check, P[2] not 0; it marks the next row only;
// - "B" (L 41 short, L 71 long with a 16-bit force, every later field one
//   byte further): one sealing, one token (date and time, duration,
//   temperature, force, the six programmed limits, user, counters, result,
//   seal-check marker, end of row, Running = true). A "B" of any other
//   length is no row, but still clears the seal check.
// Anything else gives only the record's Nop. Numbers are little-endian.
//
// Not thread-safe; the assembly runs on the thread that calls PutData.
#pragma once

#include <string>

#include "parsers/telegram_data/token_assembly_binary_cct.h"

namespace kelo::parsers::melag_seal2 {

class CTokenAssemblyMelagSeal2 : public CTokenAssemblyBinaryCct {
 public:
  explicit CTokenAssemblyMelagSeal2(CComParser* parser = nullptr) : CTokenAssemblyBinaryCct(parser) {}

  const std::string& Serial() const { return serial_; }

 protected:
  void BuildToken(const CTelegramRecord& record) override;

 private:
  // P and its length; `length` is the record's L.
  void AddRow(const BYTE* p, unsigned length);

  std::string serial_;
  bool seal_check_ = false;
};

}  // namespace kelo::parsers::melag_seal2

// CTokenAssemblyEnviroFalkOsmose: the answers of the EnviroFalk poll (Modbus
// TCP, one read of 16 coils per address, answered with two data bytes) in
// the telegram records of the poll, turned into the samples of seven
// sensors. The answer of the pass's last address (0x03C0) releases the
// pass: running true, then the token of the pass's values.
//
// Payload of an answer record (record offsets, plain head):
//   6  transaction: the address read, low byte first
//   8  protocol identifier, 10 length of the rest (big-endian)
//  12  unit, 13 function, 14 byte count (2), 15-16 the value (big-endian)
//
// What it decides:
// - Only an answer (role 0) whose record holds the whole frame it declares,
//   at least up to the value, with a byte count of 2 is read; anything else
//   gives a Nop.
// - A record is bounded: kPassesPerRecord passes end it (succeeded, then
//   running false), and the next pass opens the next one, so a unit polled
//   for weeks does not fill one record without end.
// - Succeeded holds only while every pass of the record answered all seven
//   addresses; a pass that lacks one leaves the record not succeeded.
//
// Not thread-safe; it runs on the thread that calls PutData.
#pragma once

#include <cstdint>

#include "parsers/telegram_data/token_assembly_binary_cct.h"

namespace kelo::parsers::envirofalk {

class CTokenAssemblyEnviroFalkOsmose final : public CTokenAssemblyBinaryCct {
 public:
  // The poll's round takes a minute: a record holds a day's passes.
  static constexpr unsigned kPassesPerRecord = 1440;
  static constexpr unsigned kLastAddress = 0x03C0;

  explicit CTokenAssemblyEnviroFalkOsmose(CComParser* parser = nullptr) : CTokenAssemblyBinaryCct(parser) {}

 protected:
  void OnTelegram(const CTelegramRecord& record) override;

 private:
  // The pass's last answer: its values released, the record ended at the
  // bound.
  void ClosePass();

  std::uint32_t answered_ = 0;  // bit per sensor answered in this pass
  unsigned passes_ = 0;         // passes closed in this record
  bool record_complete_ = true;
};

}  // namespace kelo::parsers::envirofalk

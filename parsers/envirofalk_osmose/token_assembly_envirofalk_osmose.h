// CTokenAssemblyEnviroFalkOsmose: the answers of the EnviroFalk poll (Modbus
// TCP, one read of 16 coils per address, answered with two data bytes) in
// the telegram records of the poll, turned into the samples of seven
// sensors. The answer of the pass's last address (0x03C0) releases the
// pass: running true, succeeded true, then the token of the pass's values.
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
// - A record is bounded: kPassesPerRecord passes end it (running false
//   after the last pass's values), and the next pass opens the next one.
//   The unit answers day and night, so an unbounded record would never
//   end while it runs: it would grow without end and never be there to
//   review, release or sign.
// - A pass that lacks an address has no value for that sensor; it does not
//   change the record's result.
//
// Not thread-safe; it runs on the thread that calls PutData.
#pragma once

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

  unsigned passes_ = 0;  // passes closed in this record
};

}  // namespace kelo::parsers::envirofalk

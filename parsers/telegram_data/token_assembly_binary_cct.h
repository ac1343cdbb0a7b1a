// CTokenAssemblyBinaryCct: cuts the telegram records of a polling protocol
// (see CTelegramRecord) out of the parser's buffer and hands each complete
// record to a vendor hook, which turns it into tokens in Data().
//
// Framing, for the bytes at the front of the buffer:
// - fewer than four bytes, or a record whose declared length is not yet
//   buffered: nothing is consumed (more bytes will come);
// - a record whose length field is shorter than the head its kind needs is
//   garbage: it can never be cut, and consuming fewer bytes than its head
//   would stall the token loop;
// - garbage is dropped up to the next mark; a mark byte at the very end of
//   the buffer is kept, since its second byte may be in the next delivery;
// - a complete record is consumed whole, whatever its hook makes of it: a
//   mark inside its own payload never starts another record. A hook that
//   queues no token leaves the record's Nop, so that the state engine keeps
//   its time-outs by every telegram.
//
// Not thread-safe; the assembly runs on the thread that calls PutData.
#pragma once

#include "parsers/data_tokens/token_assembly_binary.h"
#include "parsers/telegram_data/telegram_record.h"

namespace kelo::parsers {

class CTokenAssemblyBinaryCct : public CTokenAssemblyBinary {
 public:
  explicit CTokenAssemblyBinaryCct(kelo::parsers::CComParser* parser = nullptr) : CTokenAssemblyBinary(parser) {}

 protected:
  unsigned CutMessage(const char* data, unsigned length) final;

  // Routes a complete record by its head kind; a vendor whose protocol
  // writes the head kind differently overrides it.
  virtual void BuildToken(const CTelegramRecord& record);
  // The vendor hooks, for a record whose head carries the up-time and for
  // any other; the base makes no token.
  virtual void OnTelegramWithUpTime(const CTelegramRecord& record) { (void)record; }
  virtual void OnTelegram(const CTelegramRecord& record) { (void)record; }

 private:
  // The bytes before the next record's mark.
  static unsigned SkipToMark(const BYTE* bytes, unsigned length);
};

}  // namespace kelo::parsers

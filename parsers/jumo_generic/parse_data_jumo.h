// CParseDataJumo: the records the Jumo poll hands on, one per answer of the
// controller, cut from the byte buffer and evaluated into tokens here (no
// token assembly). A record is
//
//   offset 0  2 bytes  mark ED FE
//          2  2 bytes  total length, head included (little-endian)
//          4  1 byte   1
//          5  8 bytes  the poll's up-time in hundredths (little-endian)
//         13  2 bytes  the block's first register (little-endian)
//         15  the Modbus RTU answer: station, function, byte count, the
//             registers (big-endian), check sum
//
// Blocks by first register: 47 the binary inputs (register 0 bit 8 the
// program running, bits 0-5 group alarms; register 1 bits 8 and 10 general
// alarms), 53 the analog inputs (six floats from register 0, the cycle
// counter float at registers 32-33), 0 the device information (its
// identification text from register 20). A float spans two registers, low
// half first.
//
// What it guarantees:
// - Bytes that do not begin with the mark, and a record whose length field
//   cannot hold the answer's head (below 18), are garbage: dropped up to the
//   next mark, so they never open a cycle and never stall the loop.
// - A register is read only when the block's byte count and the record both
//   hold it; the identification text ends at the block's end when no zero
//   byte comes.
// - Every complete record gives exactly one token, a Nop when it adds
//   nothing, so the state engine keeps its time-outs by every answer.
//
// Not thread-safe: it runs on the thread that calls PutData.
#pragma once

#include <cstdint>

#include "parsers/binary_data/parse_data_binary.h"
#include "parsers/framework/token.h"

namespace kelo::parsers::jumo {

class CJumoRecord;

class CParseDataJumo final : public CParseDataBinary {
 public:
  static constexpr unsigned kMinRecordLength = 18;
  static constexpr unsigned kBinaryInputs = 47;
  static constexpr unsigned kAnalogInputs = 53;
  static constexpr unsigned kDeviceInformation = 0;

  // The token of the next complete record (which is consumed), none while
  // the buffer holds no complete record.
  CTokenPtr NextToken(kelo::corelib::CManagedObject* context) override;

 private:
  static constexpr std::uint32_t kRunning = 1;
  static constexpr std::uint32_t kCounterSent = 2;
  static constexpr std::uint32_t kIdentitySent = 4;

  // Adds the record's values to token; false when it added none.
  bool Evaluate(const CJumoRecord& record, CTokenGeneric& token);
  bool EvaluateAnalog(const CJumoRecord& record, CTokenGeneric& token);
  bool EvaluateBinary(const CJumoRecord& record, CTokenGeneric& token);
  bool EvaluateInformation(const CJumoRecord& record, CTokenGeneric& token);
  // The end of the cycle: up-time, result (and alarm text), running false.
  void AddEnd(const CJumoRecord& record, CTokenGeneric& token) const;

  std::uint32_t flags_ = 0;
  std::uint16_t group_alarms_ = 0;
  std::uint16_t general_alarms_ = 0;
};

}  // namespace kelo::parsers::jumo

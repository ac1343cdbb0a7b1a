// CParseDataPackets: the packet cutter of a binary family. Each call
// answers the token of the packet at the front of the buffer and consumes
// the token's unit, or none while a packet is incomplete. When nothing
// begins the buffer and no recogniser waits for more bytes, the family
// drops bytes up to its next packet start and the cut is tried again.
//
// A family that tells whole packets refused by their check from mere noise
// says, once kRefusedInARow came in a row (a line whose settings garble
// every packet), in the device message that none is recorded, until a
// packet is read again.
#pragma once

#include "parsers/binary_data/parse_data_binary.h"
#include "parsers/framework/refusal_streak.h"

namespace kelo::parsers {

class CParseDataPackets : public CParseDataBinary {
 public:
  static constexpr unsigned kRefusedInARow = 3;

  kelo::parsers::CTokenPtr NextToken(kelo::corelib::CManagedObject* context) override;

 protected:
  // The family's recognisers over the buffer: the token of the packet that
  // begins it (a CTokenStream whose unit length is above 0), or none with
  // *need_more set when more bytes could make one.
  virtual kelo::parsers::CTokenPtr Recognise(bool* need_more) const = 0;
  // Drops at least one byte: those before the next packet start, all of
  // them when there is none.
  virtual void Resynchronise() = 0;
  // Whether the cut refused a whole packet for its check (its sum, its
  // end): `token` is the token cut, null when no recogniser took the front
  // of the buffer (asked before anything is dropped). A family that tells
  // holds the text kIdsPacketsRefused of packet_texts.h.
  virtual bool IsRefusedPacket(const kelo::parsers::CToken* token) const { return false; }

 private:
  // Says once per parser that input was thrown away, so that a line that
  // garbles its packets shows in the log.
  void ReportDropped(unsigned count) const;
  // A packet read, or one refused, for the device message.
  void NoteCut(bool refused);

  CRefusalStreak refused_{kRefusedInARow};
};

}  // namespace kelo::parsers

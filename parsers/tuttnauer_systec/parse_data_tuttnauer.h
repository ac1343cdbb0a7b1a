// CParseDataTuttnauer: the packet cutter of the Tuttnauer link. A whole
// packet with a good checksum becomes the family's token; one whose
// checksum fails, or that the family cannot read whole, becomes an invalid
// token that every state ignores and that consumes the packet only up to
// the next packet start inside it, so that a corrupted length byte cannot
// swallow the packet after it. Bytes that begin no packet are dropped up to
// the next FE FE FE, a buffer without one is cleared; only a true packet
// beginning waits, never beyond the longest packet.
#pragma once

#include "parsers/binary_data/parse_data_packets.h"
#include "parsers/stream/token_stream.h"

namespace kelo::parsers::tuttnauer {

// The base of the link's tokens: the packet's length and whether the
// family could read it.
class CTokenTuttnauerPacket : public CTokenStream {
 public:
  CTokenTuttnauerPacket(unsigned length, bool valid) : CTokenStream(length), valid_(valid) {}
  bool IsValid() const override { return valid_; }

 private:
  bool valid_;
};

// A packet no state may use: one whose checksum failed, or one of the link
// the family cannot read.
class CTokenTuttnauerUnreadable : public CTokenTuttnauerPacket {
 public:
  CTokenTuttnauerUnreadable(unsigned length, bool failed_sum)
      : CTokenTuttnauerPacket(length, false), failed_sum_(failed_sum) {}
  int GetKind() const override { return kKindRubbish; }
  bool FailedSum() const { return failed_sum_; }

 private:
  bool failed_sum_;
};

class CParseDataTuttnauer : public CParseDataPackets {
 protected:
  // The shortest data field the family's packets have.
  virtual unsigned MinDataLength() const = 0;
  // The token of a whole packet whose checksum holds: null when it is no
  // packet of the family (it is then dropped up to the next start), an
  // invalid token (MakeUnreadable) when it is one the family cannot read.
  virtual CTokenPtr MakeToken(const BYTE* packet, unsigned length) const = 0;

  // Reports once that a packet was refused, and answers its invalid token.
  CTokenPtr MakeUnreadable(const BYTE* packet, unsigned length, const char* why) const;

 private:
  CTokenPtr Recognise(bool* need_more) const final;
  void Resynchronise() final;
  // Only a failed checksum is the line's fault: a packet of the link the
  // family does not read says nothing of the line.
  bool IsRefusedPacket(const CToken* token) const final;
  CTokenPtr MakeInvalid(const BYTE* packet, unsigned length, const char* why, bool failed_sum) const;
};

}  // namespace kelo::parsers::tuttnauer

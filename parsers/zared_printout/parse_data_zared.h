// CParseDataZaredPrf: the Zared packet cutter over the raw bytes. Bytes
// before a packet are dropped up to the next magic; a buffer without one is
// dropped except a last 0xED, which may begin the magic of a packet that
// the next chunk completes.
#pragma once

#include "parsers/binary_data/parse_data_packets.h"

namespace kelo::parsers::zared {

class CParseDataZaredPrf : public CParseDataPackets {
 protected:
  CTokenPtr Recognise(bool* need_more) const override;
  // Drops the bytes before the next magic at offset 1 or later.
  void Resynchronise() override;
};

}  // namespace kelo::parsers::zared

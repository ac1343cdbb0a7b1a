// CParseDataMelag: the Melag packet cutter over the raw bytes. Bytes before
// a packet start are dropped up to the next SOH once no recogniser waits
// for more bytes; a buffer without one is dropped whole. A packet whose
// check fails is cut as an invalid token, which counts as refused.
#pragma once

#include "parsers/binary_data/parse_data_packets.h"

namespace kelo::parsers::melag {

class CParseDataMelag : public CParseDataPackets {
 protected:
  // The recognisers in their order.
  CTokenPtr Recognise(bool* need_more) const override;
  void Resynchronise() override;
  bool IsRefusedPacket(const CToken* token) const override;
};

}  // namespace kelo::parsers::melag

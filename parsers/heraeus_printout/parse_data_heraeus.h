// CParseDataHeraeus: the cutter of the protocol's 23-byte records. A record
// split over several calls waits for its rest; bytes that do not begin a
// record are dropped up to the next 0xED, so every call makes progress.
#pragma once

#include "parsers/binary_data/parse_data_packets.h"

namespace kelo::parsers::heraeus {

class CParseDataHeraeus : public CParseDataPackets {
 protected:
  CTokenPtr Recognise(bool* need_more) const override;
  void Resynchronise() override;
};

}  // namespace kelo::parsers::heraeus

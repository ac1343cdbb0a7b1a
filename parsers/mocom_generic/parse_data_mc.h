// CParseDataMc: the Mocom frame cutter over the raw bytes. Only a frame's
// beginning waits for more bytes, and never beyond one frame; a start that
// does not make a sound frame (line end missing, check sum wrong) is
// dropped up to the next 'S', a buffer without one is cleared, so every
// call makes progress. A whole frame dropped so counts as refused.
#pragma once

#include "parsers/binary_data/parse_data_packets.h"

namespace kelo::parsers::mocom {

class CParseDataMc : public CParseDataPackets {
 protected:
  CTokenPtr Recognise(bool* need_more) const override;
  void Resynchronise() override;
  bool IsRefusedPacket(const CToken* token) const override;
};

}  // namespace kelo::parsers::mocom

// CParseDataCefla: the Cefla frame cutter over the raw bytes. Only a true
// beginning of a frame waits for more bytes, and never beyond the long
// frame's length; anything else is dropped up to the next 'S', a buffer
// without one is cleared, so every call makes progress. A whole long frame
// dropped so counts as refused.
#pragma once

#include "parsers/binary_data/parse_data_packets.h"

namespace kelo::parsers::cefla {

class CParseDataCefla : public CParseDataPackets {
 protected:
  CTokenPtr Recognise(bool* need_more) const override;
  void Resynchronise() override;
  bool IsRefusedPacket(const CToken* token) const override;
};

}  // namespace kelo::parsers::cefla

// CParseDataWnH: the W&H packet cutter over the raw bytes. Only a true
// beginning of a packet waits for more bytes, and never beyond the longest
// packet; anything else is dropped up to the next 'C', a buffer without one
// is cleared, so every call makes progress.
#pragma once

#include "parsers/binary_data/parse_data_packets.h"

namespace kelo::parsers::wnh {

class CParseDataWnH : public CParseDataPackets {
 protected:
  CTokenPtr Recognise(bool* need_more) const override;
  void Resynchronise() override;
};

}  // namespace kelo::parsers::wnh

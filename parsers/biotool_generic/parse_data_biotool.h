// CParseDataBiotool: the record cutter over the raw bytes. Only the
// beginning of a record of a known kind and length waits for more; any
// other byte is dropped up to the next head, so every call makes progress,
// a length below a head's never loops and no byte beyond the buffer is read.
#pragma once

#include "parsers/binary_data/parse_data_packets.h"

namespace kelo::parsers::biotool {

class CParseDataBiotool : public CParseDataPackets {
 protected:
  CTokenPtr Recognise(bool* need_more) const override;
  void Resynchronise() override;
};

}  // namespace kelo::parsers::biotool

// CParseDataEuronda: the status-record cutter over the raw bytes. Only the
// beginning of a record whose head states 159 bytes waits for more; any
// other byte is dropped up to the next head, so every call makes progress
// and never reads beyond the buffered bytes. A whole record whose fields
// cannot be read counts as refused.
#pragma once

#include "parsers/binary_data/parse_data_packets.h"

namespace kelo::parsers::euronda {

class CParseDataEuronda : public CParseDataPackets {
 protected:
  CTokenPtr Recognise(bool* need_more) const override;
  void Resynchronise() override;
  bool IsRefusedPacket(const CToken* token) const override;
};

}  // namespace kelo::parsers::euronda

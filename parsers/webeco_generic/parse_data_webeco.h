// CParseDataWebeco: the record cutter over the bytes the protocol module
// hands on. Bytes before a record are dropped up to the next magic; a
// buffer without one is dropped except a last 0xED, which may begin the
// magic of a record that the next chunk completes.
#pragma once

#include "parsers/binary_data/parse_data_packets.h"

namespace kelo::parsers::webeco {

class CParseDataWebeco : public CParseDataPackets {
 protected:
  CTokenPtr Recognise(bool* need_more) const override;
  // Drops the bytes before the next magic at offset 1 or later.
  void Resynchronise() override;
};

}  // namespace kelo::parsers::webeco

// CParseDataSirona: the record cutter over the bytes the protocol module
// hands on. Only a true beginning of a record waits for more bytes, never
// beyond the longest length the head can state; anything else is dropped
// up to the next ED FE, so every call makes progress.
#pragma once

#include "parsers/binary_data/parse_data_packets.h"

namespace kelo::parsers::sirona {

class CParseDataSirona : public CParseDataPackets {
 protected:
  CTokenPtr Recognise(bool* need_more) const override;
  void Resynchronise() override;
};

}  // namespace kelo::parsers::sirona

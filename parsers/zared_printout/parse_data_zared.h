// CParseDataZaredPrf: the Zared packet cutter over the raw bytes. Each call
// answers the token of the packet at the front of the buffer, or none when
// a packet is still incomplete. Bytes before a packet are dropped up to the
// next magic; a buffer without one is dropped except a last 0xED, which
// may begin the magic of a packet that the next chunk completes.
#pragma once

#include "parsers/binary_data/parse_data_binary.h"

namespace kelo::parsers::zared {

class CParseDataZaredPrf : public CParseDataBinary {
 public:
  CTokenPtr NextToken(CManagedObject* context) override;

 private:
  CTokenPtr Recognise(bool* need_more) const;
  // Drops the bytes before the next magic at offset 1 or later.
  void Resynchronise();
};

}  // namespace kelo::parsers::zared

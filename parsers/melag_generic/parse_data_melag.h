// CParseDataMelag: the Melag packet cutter over the raw bytes. Each call
// answers the token of the packet at the front of the buffer, or none when
// a packet is still incomplete. Bytes before a packet start are dropped up
// to the next SOH once no recogniser waits for more bytes; a buffer without
// one is dropped whole.
#pragma once

#include "parsers/binary_data/parse_data_binary.h"

namespace kelo::parsers::melag {

class CParseDataMelag : public CParseDataBinary {
 public:
  CTokenPtr NextToken(CManagedObject* context) override;

 private:
  // The recognisers in their order; none when no packet begins the buffer.
  CTokenPtr Recognise(bool* need_more) const;
};

}  // namespace kelo::parsers::melag

/*
 * Decides which bytes of the washer's lines are kept and has each cut line turned into a token by
 * its tag.
 */
#include "parsers/hamo_modbus/parse_data_hamo.h"

#include <cstring>

#include "parsers/hamo_modbus/token_hamo.h"

namespace kelo::parsers::hamo {

bool CParseDataHamo::AcceptChar(BYTE byte) {
  if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) return true;
  // strchr also finds the terminating zero, so byte 0 needs its own check.
  return byte != 0 && std::strchr("+,-.:<>|}", byte) != nullptr;
}

CTokenPtr CParseDataHamo::MakeToken(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  return RecogniseHamo(data, length);
}

}  // namespace kelo::parsers::hamo

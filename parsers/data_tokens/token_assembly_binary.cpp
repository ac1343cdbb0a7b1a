/*
 * Hands out queued tokens first and cuts the next message only when none is left.
 */
#include "parsers/data_tokens/token_assembly_binary.h"

#include <algorithm>

namespace kelo::parsers {

using kelo::parsers::CTokenPtr;

CTokenPtr CTokenAssemblyBinary::NextToken(const char* data, unsigned length, unsigned& consumed) {
  consumed = 0;
  if (data_.GetQueuedCount() == 0 && data != nullptr && length != 0) {
    // The clamp keeps consumed within the given bytes, whatever CutMessage returns.
    consumed = std::min(CutMessage(data, length), length);
  }
  return data_.PopToken();
}

}  // namespace kelo::parsers

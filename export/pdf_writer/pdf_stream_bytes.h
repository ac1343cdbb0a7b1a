// The whole content of a storage stream, for the objects made from one.
#pragma once

#include <vector>

#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/base/wintypes.h"

namespace kelo::pdf {

// False (and `bytes` empty) when the stream is not valid or cannot be read
// from its beginning to its size.
bool ReadWholeStream(const kelo::corelib::CKeloStream& stream, std::vector<BYTE>& bytes);

}  // namespace kelo::pdf

// Whole files in and out, by paths of the file system (UTF-8). A file is
// written under a temporary
// name in its folder and renamed into place once complete, so that a
// failure never leaves a half-written file behind.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/base/hresult.h"

namespace kelo::crypto {

// The whole file; HRESULT_FROM_WIN32 of the system's error, or
// CRYPT_E_ASN1_LARGE for a file larger than `max_size`.
HRESULT ReadFileBytes(std::string_view path, std::size_t max_size, std::vector<BYTE>* bytes);
// The file gets `mode` (subject to the umask) when it is new or replaced.
HRESULT WriteFileBytes(std::string_view path, std::span<const BYTE> bytes, unsigned mode = 0644);

}  // namespace kelo::crypto

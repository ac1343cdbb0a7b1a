// The temporary folder and unique temporary file names.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

// $TMPDIR (when absolute) or /tmp, with a trailing "/". Answers the length
// written, or, when `size` is too small, the size needed (with the final
// zero) and leaves the buffer untouched.
DWORD GetTempPathW(DWORD size, LPWSTR buffer);

// Builds <path>/<prefix><hex>.TMP, with at most 3 characters of the prefix
// and up to four upper-case hexadecimal digits. With `unique` 0 it picks
// numbers until it has created a new empty file of that name (an existing
// file is never opened or overwritten) and answers the number used; with
// another `unique` it only builds the name. `temp_file_name` holds MAX_PATH
// characters. 0 on failure (ERROR_DIRECTORY when the folder is missing,
// ERROR_FILE_EXISTS when every number is taken).
UINT GetTempFileNameW(LPCWSTR path, LPCWSTR prefix, UINT unique, LPWSTR temp_file_name);

namespace kelo::sys {

std::string TempFolderPath();  // with its trailing "/"

}  // namespace kelo::sys

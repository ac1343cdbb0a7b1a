// The file of the running program, or of a loaded module.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

// A module is named by any address inside it (a function or a variable of
// that module, cast to HMODULE); null names the program itself.

// Copies the module's full path into `file_name` and answers its length.
// When the buffer is too small the path is cut to size - 1 characters, the
// answer is `size` and the last error ERROR_INSUFFICIENT_BUFFER. 0 when the
// module is not known.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR file_name, DWORD size);

namespace kelo::sys {

// The same in UTF-8; empty when unknown.
std::string ModuleFilePath(const void* address_in_module);

}  // namespace kelo::sys

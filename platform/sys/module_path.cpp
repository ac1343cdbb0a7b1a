/*
 * Finds the program's path through /proc/self/exe, or a module's through dladdr, and offers it as
 * UTF-8 or as UTF-16 in a caller's buffer.
 */
#include "platform/sys/module_path.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/base/winerror.h"
#include "platform/sys/last_error.h"
#include "platform/sys/path_text.h"

namespace kelo::sys {

std::string ModuleFilePath(const void* address) {
  if (address == nullptr) {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink cuts a long path without saying so, so a result that fills the buffer counts as
    // unknown.
    return n > 0 && n < static_cast<ssize_t>(sizeof buffer) ? std::string(buffer, n) : std::string();
  }
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr || *info.dli_fname == 0) return {};
  char resolved[PATH_MAX];
  if (realpath(info.dli_fname, resolved) != nullptr) return resolved;
  return info.dli_fname;
}

}  // namespace kelo::sys

DWORD GetModuleFileNameW(HMODULE module, LPWSTR file_name, DWORD size) {
  std::string path = kelo::sys::ModuleFilePath(module);
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (file_name == nullptr || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::u16string wide = kelo::sys::detail::PathToUtf16(path);
  // The terminator needs room too: a path of 10 units fits size 11, while size 10 gets 9 units,
  // the terminator and the answer 10.
  if (wide.size() >= size) {
    wide.copy(file_name, size - 1);
    file_name[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  wide.copy(file_name, wide.size());
  file_name[wide.size()] = 0;
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(wide.size());
}

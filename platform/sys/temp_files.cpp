/*
 * Finds the temporary folder and builds or reserves file names in it. GetTempPathW hands out
 * TempFolderPath as UTF-16. GetTempFileNameW composes names in UTF-8 through TempName, checks them
 * with Fits and only then writes them with CopyOut.
 */
#include "platform/sys/temp_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/base/winerror.h"
#include "platform/sys/clock.h"
#include "platform/sys/last_error.h"
#include "platform/sys/path_text.h"
#include "platform/sys/shell_folders.h"

namespace kelo::sys {

std::string TempFolderPath() {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = tmp && *tmp == '/' ? tmp : "/tmp";
  if (folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace kelo::sys

using kelo::sys::detail::PathToUtf16;
using kelo::sys::detail::PathToUtf8;

namespace {

// Only the low 16 bits count, so the digits fit the small buffer: "/tmp", "abc" and 0x1A2B give
// /tmp/abc1A2B.TMP.
std::string TempName(const std::string& folder, const std::string& prefix, UINT number) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%X", number & 0xFFFF);
  std::string name = folder;
  if (name.empty() || name.back() != '/') name += '/';
  return name + prefix + hex + ".TMP";
}

bool Fits(const std::string& name) { return PathToUtf16(name).size() < MAX_PATH; }

// Checks no length itself: callers must have passed the name through Fits, which leaves room for
// the zero.
void CopyOut(const std::string& name, LPWSTR out) {
  std::u16string wide = PathToUtf16(name);
  wide.copy(out, wide.size());
  out[wide.size()] = 0;
}

}  // namespace

DWORD GetTempPathW(DWORD size, LPWSTR buffer) {
  std::u16string path = PathToUtf16(kelo::sys::TempFolderPath());
  // For "/tmp/" a size of 5 answers 6 and writes nothing, while a size of 6 writes the path and
  // answers 5.
  if (buffer == nullptr || path.size() >= size) return static_cast<DWORD>(path.size() + 1);
  path.copy(buffer, path.size());
  buffer[path.size()] = 0;
  return static_cast<DWORD>(path.size());
}

UINT GetTempFileNameW(LPCWSTR path, LPCWSTR prefix, UINT unique, LPWSTR temp_file_name) {
  if (path == nullptr || temp_file_name == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string folder = PathToUtf8(path);
  std::u16string short_prefix = prefix ? std::u16string(prefix).substr(0, 3) : std::u16string();
  std::string prefix8 = PathToUtf8(short_prefix.c_str());
  // A number given by the caller touches no file: neither the folder nor the name is checked for
  // existence.
  if (unique != 0) {
    std::string name = TempName(folder, prefix8, unique);
    if (!Fits(name)) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    CopyOut(name, temp_file_name);
    return unique & 0xFFFF;
  }
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return 0;
  }
  // Numbers start from the tick count and count up, skipping 0.
  UINT number = GetTickCount() & 0xFFFF;
  // Stepping over 0 costs no try, so 0xFFFF tries visit each number from 1 to 0xFFFF once.
  for (UINT tries = 0; tries < 0xFFFF; ++tries, number = (number + 1) & 0xFFFF) {
    if (number == 0) number = 1;
    std::string name = TempName(folder, prefix8, number);
    if (!Fits(name)) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    // O_EXCL makes the check and the creation one step, so two processes cannot both get the same
    // name.
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
      close(fd);
      CopyOut(name, temp_file_name);
      SetLastError(ERROR_SUCCESS);
      return number;
    }
    // Only a taken name is worth another number; other errors end the search at once.
    if (errno != EEXIST) {
      SetLastError(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND);
      return 0;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

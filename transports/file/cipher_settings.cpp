#include "transports/file/cipher_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <sstream>

#include "platform/corelib/system/file_helpers.h"
#include "transports/file/path_guard.h"
#include "platform/sys/shell_folders.h"

namespace kelo::commfile {

using kelo::corelib::CFileHelpers;

namespace {

bool ParseBlock(const std::string& line, CipherBlock* block) {
  std::string digits;
  for (char c : line) {
    if (!std::isspace(static_cast<unsigned char>(c))) digits.push_back(c);
  }
  if (digits.size() != 32) return false;
  for (size_t i = 0; i < 16; ++i) {
    unsigned value = 0;
    for (size_t k = 0; k < 2; ++k) {
      char c = static_cast<char>(std::tolower(static_cast<unsigned char>(digits[2 * i + k])));
      if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
      value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10);
    }
    (*block)[i] = static_cast<BYTE>(value);
  }
  return true;
}

}  // namespace

std::string CipherSettingsPath() {
  std::string folder = kelo::corelib::NativePath(CFileHelpers::GetSpecialFolder(CSIDL_APPDATA).GetString());
  return folder.empty() ? std::string() : JoinPath(folder, kCipherSettingsName);
}

bool LoadCipherSettings(const std::string& path, CipherBlock* key, CipherBlock* chain, std::string* why) {
  int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    *why = "no deciphering key is set up for enciphered device files";
    return false;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0 ||
      status.st_uid != ::geteuid()) {
    ::close(fd);
    *why = "the deciphering key file may be read by others and is not used";
    return false;
  }
  char buffer[512];
  ssize_t n = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  std::istringstream lines(std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0));
  std::string first;
  std::string second;
  std::getline(lines, first);
  std::getline(lines, second);
  if (!ParseBlock(first, key) || !ParseBlock(second, chain)) {
    *why = "the deciphering key file is not readable";
    return false;
  }
  return true;
}

}  // namespace kelo::commfile

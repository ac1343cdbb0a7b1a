/*
 * Moves whole files between disk and memory and turns errno values into HRESULTs. Reading checks
 * kind and size on the open descriptor before allocating; writing fills a new file beside the
 * target, flushes it and only then renames it over the target.
 */
#include "platform/crypto/capi/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "platform/base/winerror.h"

namespace kelo::crypto {
namespace {

HRESULT FromErrno(int error) {
  switch (error) {
    case ENOENT: return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    case ENOTDIR: return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    case EACCES:
    case EPERM: return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    case ENOSPC: return HRESULT_FROM_WIN32(ERROR_DISK_FULL);
    case EISDIR: return HRESULT_FROM_WIN32(ERROR_DIRECTORY);
    default: return HRESULT_FROM_WIN32(ERROR_GEN_FAILURE);
  }
}

// A write may take only part of the bytes or be interrupted by a signal, so it is repeated until
// the span is empty.
bool WriteAll(int fd, std::span<const BYTE> bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

HRESULT ReadFileBytes(std::string_view native_path, std::size_t max_size, std::vector<BYTE>* bytes) {
  bytes->clear();
  if (native_path.empty()) return E_INVALIDARG;
  const std::string path(native_path);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FromErrno(errno);
  struct stat info {};
  HRESULT hr = S_OK;
  // Asking the descriptor and not the path ensures that the file checked is the file read.
  // Directories and devices are refused.
  if (::fstat(fd, &info) != 0) hr = FromErrno(errno);
  else if (!S_ISREG(info.st_mode)) hr = HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
  else if (static_cast<std::size_t>(info.st_size) > max_size) hr = CRYPT_E_ASN1_LARGE;
  if (SUCCEEDED(hr)) {
    bytes->resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes->size()) {
      ssize_t got = ::read(fd, bytes->data() + done, bytes->size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        hr = HRESULT_FROM_WIN32(ERROR_READ_FAULT);
        break;
      }
      if (got == 0) break;  // the file shrank meanwhile
      done += static_cast<std::size_t>(got);
    }
    // A file that shrank is returned as far as it was read, with success; one that grew is read
    // only up to the size seen at first. After a read error nothing is returned.
    bytes->resize(done);
    if (FAILED(hr)) bytes->clear();
  }
  ::close(fd);
  return hr;
}

HRESULT WriteFileBytes(std::string_view native_path, std::span<const BYTE> bytes, unsigned mode) {
  if (native_path.empty()) return E_INVALIDARG;
  const std::string path(native_path);
  // Process id and counter keep names apart between processes and threads. O_EXCL refuses a name
  // that exists, and the next attempt takes the next number.
  static std::atomic<unsigned> counter{0};
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = path + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0 && errno != EEXIST) return FromErrno(errno);
  }
  if (fd < 0) return HRESULT_FROM_WIN32(ERROR_FILE_EXISTS);
  HRESULT hr = S_OK;
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete contents.
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0)
    hr = errno == ENOSPC ? HRESULT_FROM_WIN32(ERROR_DISK_FULL) : HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
  // Closing can report a late write error, but it does not replace an earlier one.
  if (::close(fd) != 0 && SUCCEEDED(hr)) hr = HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
  if (SUCCEEDED(hr) && ::rename(temporary.c_str(), path.c_str()) != 0) hr = FromErrno(errno);
  if (FAILED(hr)) ::unlink(temporary.c_str());
  return hr;
}

}  // namespace kelo::crypto

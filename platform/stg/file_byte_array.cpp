#include "platform/stg/file_byte_array.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/stg/native_path.h"
#include "platform/stg/storage.h"
#include "platform/stg/testing/durability.h"
#include "platform/stg/write_kill_point.h"
#include "platform/sys/new_file_mode.h"
#include "platform/sys/regular_file.h"

namespace kelo::stg {
namespace {

// One byte per lock inside the range that the format reserves for locks.
enum LockByte : off_t {
  kLockRead = 0x7FFFFF80,
  kLockWrite,
  kLockDenyRead,
  kLockDenyWrite,
  kLockCommit,
};

int SetLock(int fd, short type, off_t at, off_t length, bool wait) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = at;
  fl.l_len = length;
  int rc;
  do {
    rc = fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl);
  } while (rc != 0 && errno == EINTR);
  return rc;
}

// Whether another open file description holds any lock on a byte of the
// range.
bool HeldByOthers(int fd, off_t at, off_t length) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = at;
  fl.l_len = length;
  if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return true;
  return fl.l_type != F_UNLCK;
}

// The share bytes a root takes or looks at, one bit per byte from kLockRead.
using ShareBytes = unsigned;

ShareBytes ShareByte(LockByte at) { return 1u << (at - kLockRead); }

// Calls act(at, length) for each run of adjacent bytes in the set, lowest
// first, and stops at the first that answers false: a run costs one call
// where each byte would cost one, and means the same for every other root.
template <class Act>
bool ForEachRun(ShareBytes bytes, Act act) {
  for (off_t at = 0; bytes >> at != 0;) {
    if (!(bytes >> at & 1)) {
      ++at;
      continue;
    }
    off_t length = 0;
    while (bytes >> (at + length) & 1) ++length;
    if (!act(kLockRead + at, length)) return false;
    at += length;
  }
  return true;
}

HRESULT FromErrno(int e) {
  switch (e) {
    case ENOENT: return STG_E_FILENOTFOUND;
    case ENOTDIR: return STG_E_PATHNOTFOUND;
    case EACCES: case EPERM: case EISDIR: case EROFS: return STG_E_ACCESSDENIED;
    case EEXIST: return STG_E_FILEALREADYEXISTS;
    case EMFILE: case ENFILE: return STG_E_TOOMANYOPENFILES;
    case ENOSPC: case EFBIG: return STG_E_MEDIUMFULL;
    case ENOMEM: return STG_E_INSUFFICIENTMEMORY;
    default: return STG_E_UNKNOWN;
  }
}

// Only benchmarks turn this off (testing/durability.h).
std::atomic<bool> durable_writes{true};

FILETIME ToFileTime(const timespec& ts) {
  constexpr ULONGLONG kEpochDiff = 116444736000000000ull;  // 1601 to 1970
  auto ticks = static_cast<ULONGLONG>(ts.tv_sec) * 10000000ull +
               static_cast<ULONGLONG>(ts.tv_nsec) / 100 + kEpochDiff;
  return QuadToFileTime(ticks);
}

}  // namespace

FileByteArray::FileByteArray(kelo::PassKey<FileByteArray>, int fd, std::u16string path, std::string native_path)
    : fd_(fd), path_(std::move(path)), native_path_(std::move(native_path)) {}

FileByteArray::~FileByteArray() {
  if (delete_on_release_) ::unlink(native_path_.c_str());
  ::close(fd_);
}

HRESULT FileByteArray::Open(const std::u16string& path, DWORD mode, bool create,
                            std::unique_ptr<FileByteArray>* out) {
  std::string native = NativePath(path);
  bool write = (mode & 3) != STGM_READ;
  int flags = write || create ? O_RDWR : O_RDONLY;
  if (create) flags |= O_CREAT | ((mode & STGM_CREATE) ? 0 : O_EXCL);
  // A pipe or device under the name is refused at once, never waited on.
  int fd = kelo::sys::OpenRegularFile(native.c_str(), flags, create ? kelo::sys::NewFileModeFor(native) : 0);
  if (fd < 0) return FromErrno(errno);
  auto file = std::make_unique<FileByteArray>(kelo::PassKey<FileByteArray>(), fd, path, native);
  // The status is read once the share locks are held, so that the size it
  // gives is the one no root can change now.
  if (HRESULT locked = file->TakeShareLocks(mode); FAILED(locked)) return locked;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return FromErrno(errno);
  if (!write && !create && file->deny_write_) file->fixed_size_ = static_cast<std::uint64_t>(st.st_size);
  if (create && ::ftruncate(fd, 0) != 0) return FromErrno(errno);
  *out = std::move(file);
  return S_OK;
}

HRESULT FileByteArray::TakeShareLocks(DWORD mode) {
  DWORD access = mode & 3, share = mode & 0x70;
  bool read = access != STGM_WRITE, write = access != STGM_READ;
  bool deny_read = share == STGM_SHARE_EXCLUSIVE || share == STGM_SHARE_DENY_READ;
  bool deny_write = share == STGM_SHARE_EXCLUSIVE || share == STGM_SHARE_DENY_WRITE;
  ShareBytes mine = (read ? ShareByte(kLockRead) : 0) | (write ? ShareByte(kLockWrite) : 0) |
                    (deny_read ? ShareByte(kLockDenyRead) : 0) | (deny_write ? ShareByte(kLockDenyWrite) : 0);
  ShareBytes checks = (read ? ShareByte(kLockDenyRead) : 0) | (write ? ShareByte(kLockDenyWrite) : 0) |
                      (deny_read ? ShareByte(kLockRead) : 0) | (deny_write ? ShareByte(kLockWrite) : 0);
  // Announce first, then look: of two roots that open at the same moment at
  // least one sees the other, so a conflict is never missed.
  if (!ForEachRun(mine, [&](off_t at, off_t length) { return SetLock(fd_, F_RDLCK, at, length, false) == 0; }))
    return STG_E_LOCKVIOLATION;
  if (!ForEachRun(checks, [&](off_t at, off_t length) { return !HeldByOthers(fd_, at, length); }))
    return STG_E_SHAREVIOLATION;
  deny_write_ = deny_write;
  return S_OK;
}

HRESULT FileByteArray::LockForReading(bool lock) {
  return SetLock(fd_, lock ? F_RDLCK : F_UNLCK, kLockCommit, 1, true) == 0 ? S_OK
                                                                       : STG_E_LOCKVIOLATION;
}

HRESULT FileByteArray::LockForCommit(bool lock) {
  return SetLock(fd_, lock ? F_WRLCK : F_UNLCK, kLockCommit, 1, true) == 0 ? S_OK
                                                                       : STG_E_LOCKVIOLATION;
}

HRESULT FileByteArray::ReadAt(std::uint64_t offset, void* buffer, std::size_t size,
                              std::size_t* read) {
  auto* p = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::pread(fd_, p + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      *read = done;
      return STG_E_READFAULT;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  *read = done;
  return S_OK;
}

HRESULT FileByteArray::WriteAt(std::uint64_t offset, const void* buffer, std::size_t size) {
  auto* p = static_cast<const char*>(buffer);
  std::size_t done = 0;
  const std::size_t until_kill = BytesBeforeWriteKill(native_path_, offset, size);
  while (done < until_kill) {
    ssize_t n = ::pwrite(fd_, p + done, until_kill - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno == ENOSPC || errno == EFBIG ? STG_E_MEDIUMFULL : STG_E_WRITEFAULT;
    }
    done += static_cast<std::size_t>(n);
  }
  if (until_kill < size) KillAtWritePoint();
  return S_OK;
}

HRESULT FileByteArray::GetSize(std::uint64_t* size) {
  if (fixed_size_) {
    *size = *fixed_size_;
    return S_OK;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return STG_E_READFAULT;
  *size = static_cast<std::uint64_t>(st.st_size);
  return S_OK;
}

HRESULT FileByteArray::SetSize(std::uint64_t size) {
  return ::ftruncate(fd_, static_cast<off_t>(size)) == 0 ? S_OK : FromErrno(errno);
}

HRESULT FileByteArray::Flush() {
  if (!durable_writes.load(std::memory_order_relaxed)) return S_OK;
  return ::fdatasync(fd_) == 0 ? S_OK : STG_E_WRITEFAULT;
}

void FileByteArray::Times(FILETIME* ctime, FILETIME* mtime, FILETIME* atime) const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    *ctime = *mtime = *atime = FILETIME{};
    return;
  }
  *ctime = ToFileTime(st.st_ctim);
  *mtime = ToFileTime(st.st_mtim);
  *atime = ToFileTime(st.st_atim);
}

namespace testing {

void SetDurableWrites(bool durable) { durable_writes.store(durable, std::memory_order_relaxed); }

}  // namespace testing
}  // namespace kelo::stg

/*
 * Keeps the parsed tree of one hive file in step with the disk. Refresh compares a stamp taken
 * from stat with the one of the cached tree and loads the file again when they differ; Write does
 * this under an exclusive lock on a side file, and Save replaces the hive through a temporary
 * file. Clearing stamp_ marks the tree as no longer matching the disk, so that the next Refresh
 * reads anew. Between Hold and Release, WriteHeld locks and refreshes once, and Release saves or
 * forgets the result.
 */
#include "platform/registry/hive.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/base/winerror.h"
#include "platform/registry/hive_format.h"

namespace kelo::registry {
namespace {

// Hive files above this size are not ours.
constexpr off_t kMaxHiveSize = 256 * 1024 * 1024;

// Maps errno to the Win32 codes registry callers expect. It serves the lock and save paths, hence
// ERROR_CANTWRITE for a value without a case; the read paths choose their codes themselves.
LONG ErrorOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENOMEM: return ERROR_OUTOFMEMORY;
    default: return ERROR_CANTWRITE;
  }
}

// Owns one descriptor and closes it on every way out of a scope; a negative number means none.
// release() hands the descriptor on without closing it, which LockFile needs to return a lock
// still held.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// write may accept fewer bytes than offered, so the rest is offered again. An interrupted call is
// repeated; a result of zero counts as failure, or the loop might never end.
bool WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string Directory(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

}  // namespace

Hive::Hive(std::string path, mode_t mode) : path_(std::move(path)), mode_(mode) {}

LONG Hive::Read(const std::function<LONG(const RegistryKey&)>& read) {
  kelo::MutexLock lock(mutex_);
  // During a hold the file on disk is unchanged and the stamp still matches, so the tree with its
  // unsaved changes stays and the reader sees them.
  LONG rc = Refresh(false);
  if (rc != ERROR_SUCCESS) return rc;
  return read(root_);
}

LONG Hive::Write(const std::function<LONG(RegistryKey&, bool&)>& change) {
  kelo::MutexLock lock(mutex_);
  if (holding_) return WriteHeld(change);
  int lockFd = -1;
  LONG rc = LockFile(lockFd);
  if (rc != ERROR_SUCCESS) return rc;
  Fd held(lockFd);  // closing the descriptor releases the lock
  // Must follow the lock: the change then builds on the last saved version, and no other process
  // using the lock can save in between.
  rc = Refresh(true);
  if (rc != ERROR_SUCCESS) return rc;
  bool changed = false;
  rc = change(root_, changed);
  if (rc == ERROR_SUCCESS && changed) {
    rc = Save();
    if (rc != ERROR_SUCCESS) stamp_.reset();  // the tree holds a change the file lacks
  } else if (rc != ERROR_SUCCESS && changed) {
    stamp_.reset();
  }
  return rc;
}

LONG Hive::WriteHeld(const std::function<LONG(RegistryKey&, bool&)>& change) {
  if (held_lock_ < 0) {
    int lockFd = -1;
    LONG rc = LockFile(lockFd);
    if (rc != ERROR_SUCCESS) return rc;
    rc = Refresh(true);
    // Without a current tree the lock is given back and held_lock_ stays -1, so the next change of
    // the hold tries both steps again.
    if (rc != ERROR_SUCCESS) {
      ::close(lockFd);
      return rc;
    }
    held_lock_ = lockFd;
  }
  bool changed = false;
  LONG rc = change(root_, changed);
  held_changed_ |= changed;
  // A failure that left the tree untouched does not spoil the hold. One that had already changed
  // it does, and the first such error makes Release write nothing.
  if (rc != ERROR_SUCCESS && changed && held_error_ == ERROR_SUCCESS) held_error_ = rc;
  return rc;
}

void Hive::Hold() {
  kelo::MutexLock lock(mutex_);
  holding_ = true;
}

LONG Hive::Release(bool keep) {
  kelo::MutexLock lock(mutex_);
  LONG rc = keep ? held_error_ : ERROR_SUCCESS;
  if (held_changed_) {
    if (keep && rc == ERROR_SUCCESS) rc = Save();
    if (!keep || rc != ERROR_SUCCESS) stamp_.reset();  // read the file anew
  }
  // With no change made this is -1 and nothing is closed; otherwise the lock lasts until the
  // return, past the Save above.
  Fd held(held_lock_);  // closing the descriptor releases the lock
  holding_ = false;
  held_lock_ = -1;
  held_changed_ = false;
  held_error_ = ERROR_SUCCESS;
  return rc;
}

// Locks a side file because Save replaces the hive by rename: a lock on the hive itself would stay
// with the old inode, and two processes could each hold one. Waits until the lock is free; on
// success the caller owns fd.
LONG Hive::LockFile(int& fd) {
  std::error_code ec;
  std::filesystem::create_directories(Directory(path_), ec);
  if (ec) return ErrorOf(ec.value());
  Fd lockFd(::open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, mode_));
  if (lockFd.get() < 0) return ErrorOf(errno);
  while (::flock(lockFd.get(), LOCK_EX) != 0) {
    if (errno != EINTR) return ERROR_CANTWRITE;
  }
  fd = lockFd.release();
  return ERROR_SUCCESS;
}

LONG Hive::Refresh(bool locked) {
  struct stat st;
  Stamp now;
  if (::stat(path_.c_str(), &st) == 0) {
    now = {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec,
           st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
  } else if (errno != ENOENT) {
    return errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_CANTREAD;
  }
  // A missing file leaves `now` at its default, which equals the stamp Load stores with an empty
  // tree, so a hive not yet made is not opened on each call.
  if (stamp_ && *stamp_ == now) return ERROR_SUCCESS;
  return Load(locked);
}

LONG Hive::Load(bool locked) {
  Fd fd(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno != ENOENT) return errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_CANTREAD;
    root_ = RegistryKey();
    stamp_ = Stamp();
    return ERROR_SUCCESS;
  }
  struct stat st;
  // Taken from the open descriptor and not the path, so the stamp describes the file being read
  // even when a rename puts another in its place meanwhile.
  if (::fstat(fd.get(), &st) != 0) return ERROR_CANTREAD;
  if (st.st_size > kMaxHiveSize) return locked ? SetAside() : ERROR_REGISTRY_CORRUPT;
  std::string text(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::read(fd.get(), text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ERROR_CANTREAD;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  text.resize(done);
  auto root = ParseHive(text);
  if (!root) {
    if (locked) return SetAside();
    // Decide under the lock, so that only one process sets the file aside.
    int lockFd = -1;
    LONG rc = LockFile(lockFd);
    if (rc != ERROR_SUCCESS) return ERROR_REGISTRY_CORRUPT;
    Fd held(lockFd);
    stamp_.reset();
    // Another process may have replaced or moved the file while this one waited, so it is judged
    // afresh; with `locked` true a damaged file now goes to SetAside and not through here again.
    return Refresh(true);
  }
  root_ = std::move(*root);
  stamp_ = Stamp{true, st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec,
                 st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
  return ERROR_SUCCESS;
}

// Keeps a damaged hive for inspection under a name of its own; the hive then
// starts empty. The caller learns of it through the error.
LONG Hive::SetAside() {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
  std::string aside = path_ + ".damaged-" + stamp;
  // The time has a resolution of one second; a second damaged file within it gets "-1" appended,
  // the next "-2".
  for (int n = 1; ::access(aside.c_str(), F_OK) == 0; ++n)
    aside = path_ + ".damaged-" + stamp + "-" + std::to_string(n);
  if (::rename(path_.c_str(), aside.c_str()) != 0) return ERROR_REGISTRY_CORRUPT;
  std::fprintf(stderr, "registry: damaged hive %s kept as %s\n", path_.c_str(), aside.c_str());
  root_ = RegistryKey();
  // Says that the file is missing, as it is after the rename: this call reports the damage, and a
  // later one finds an empty hive.
  stamp_ = Stamp();
  return ERROR_REGISTRY_CORRUPT;
}

// Syncs the temporary file before the rename, so that after a crash the path names the old or the
// new content and not a part of it. The process id keeps the temporary names of different
// processes apart.
LONG Hive::Save() {
  std::string text = FormatHive(root_);
  std::string temp = path_ + ".tmp." + std::to_string(::getpid());
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode_));
  if (fd.get() < 0) return ErrorOf(errno);
  struct stat st;
  bool ok = WriteAll(fd.get(), text) && ::fsync(fd.get()) == 0 && ::fstat(fd.get(), &st) == 0;
  // Kept now because unlink may overwrite errno; if the writing went well, the rename's own errno
  // is taken below.
  int error = errno;
  if (!ok || ::rename(temp.c_str(), path_.c_str()) != 0) {
    if (ok) error = errno;
    ::unlink(temp.c_str());
    return ErrorOf(error);
  }
  Fd dir(::open(Directory(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Makes the rename itself durable; the new content is already in place, so a failure here is not
  // reported.
  if (dir.get() >= 0) ::fsync(dir.get());
  // rename changes the file's ctime on some file systems: take the stamp anew.
  if (::stat(path_.c_str(), &st) != 0) {
    // The hive is written, so the answer is success; just the cache is given up.
    stamp_.reset();
    return ERROR_SUCCESS;
  }
  stamp_ = Stamp{true, st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec,
                 st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
  return ERROR_SUCCESS;
}

}  // namespace kelo::registry

#include "platform/corelib/variants/data_object_memory_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/corelib/system/file_helpers.h"

namespace kelo::corelib {

namespace {

// No other open may share the file while it is mapped.
int OpenExclusive(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

CDataObjectMemoryFile::CDataObjectMemoryFile(LPCSTR path) : path_(path ? path : "") {
  SetPointer(Allocate(-1));
}

CDataObjectMemoryFile::~CDataObjectMemoryFile() {
  // Views left behind by growth over a block the object did not own go too.
  FreeAll();
  pointer_ = nullptr;
  length_ = 0;
}

bool CDataObjectMemoryFile::SetPointer(BYTE* pointer) {
  pointer_ = pointer;
  return true;
}

bool CDataObjectMemoryFile::SetLength(LONG length) {
  length_ = length;
  return true;
}

BYTE* CDataObjectMemoryFile::Allocate(LONG size) {
  if (size == 0 || size < -1) return nullptr;
  int fd = -1;
  if (!path_.IsEmpty()) {
    fd = OpenedFile();
    if (fd < 0) return nullptr;
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_size > 0x7FFFFFFF) {
      ::close(fd);
      return nullptr;
    }
    if (size == -1) {
      size = static_cast<LONG>(st.st_size);
      length_ = size;
    }
    // A view past the end of the file would fault on its first touch: the
    // file grows to the view's size first.
    if (size > 0 && st.st_size < size && ::ftruncate(fd, size) != 0) size = 0;
    if (size <= 0) {
      ::close(fd);
      return nullptr;
    }
  } else if (size == -1) {
    return nullptr;
  }
  int flags = fd >= 0 ? MAP_SHARED : MAP_SHARED | MAP_ANONYMOUS;
  void* view = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ | PROT_WRITE, flags, fd, 0);
  if (view == MAP_FAILED) {
    if (fd >= 0) ::close(fd);
    return nullptr;
  }
  auto* bytes = static_cast<BYTE*>(view);
  views_[bytes] = View{static_cast<size_t>(size), fd};
  return bytes;
}

int CDataObjectMemoryFile::OpenedFile() const {
  // A further view shares the open (and the lock) of the views before it.
  for (const auto& entry : views_)
    if (entry.second.file >= 0) return ::fcntl(entry.second.file, F_DUPFD_CLOEXEC, 0);
  return OpenExclusive(kelo::corelib::NativePath(path_));
}

void CDataObjectMemoryFile::Free(BYTE* view) {
  auto it = views_.find(view);
  if (it == views_.end()) return;
  ::munmap(it->first, it->second.size);
  if (it->second.file >= 0) ::close(it->second.file);
  views_.erase(it);
}

void CDataObjectMemoryFile::FreeAll() {
  while (!views_.empty()) Free(views_.begin()->first);
}

}  // namespace kelo::corelib

#include "corelib/variants/data_object_memory_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "corelib/system/file_helpers.h"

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

CDataObjectMemoryFile::CDataObjectMemoryFile(LPCSTR path) : m_path(path ? path : "") {
  SetPointer(Allocate(-1));
}

CDataObjectMemoryFile::~CDataObjectMemoryFile() {
  // Views left behind by growth over a block the object did not own go too.
  FreeAll();
  m_pointer = nullptr;
  m_length = 0;
}

bool CDataObjectMemoryFile::SetPointer(BYTE* pointer) {
  m_pointer = pointer;
  return true;
}

bool CDataObjectMemoryFile::SetLength(LONG length) {
  m_length = length;
  return true;
}

BYTE* CDataObjectMemoryFile::Allocate(LONG size) {
  if (size == 0 || size < -1) return nullptr;
  int fd = -1;
  if (!m_path.IsEmpty()) {
    fd = OpenedFile();
    if (fd < 0) return nullptr;
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_size > 0x7FFFFFFF) {
      ::close(fd);
      return nullptr;
    }
    if (size == -1) {
      size = static_cast<LONG>(st.st_size);
      m_length = size;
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
  m_views[bytes] = View{static_cast<size_t>(size), fd};
  return bytes;
}

int CDataObjectMemoryFile::OpenedFile() const {
  // A further view shares the open (and the lock) of the views before it.
  for (const auto& entry : m_views)
    if (entry.second.file >= 0) return ::fcntl(entry.second.file, F_DUPFD_CLOEXEC, 0);
  return OpenExclusive(kelo::corelib::NativePath(m_path));
}

void CDataObjectMemoryFile::Free(BYTE* view) {
  auto it = m_views.find(view);
  if (it == m_views.end()) return;
  ::munmap(it->first, it->second.size);
  if (it->second.file >= 0) ::close(it->second.file);
  m_views.erase(it);
}

void CDataObjectMemoryFile::FreeAll() {
  while (!m_views.empty()) Free(m_views.begin()->first);
}

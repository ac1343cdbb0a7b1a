/*
 * Serves a file's bytes and metadata through IStream, with the position kept in the object and not
 * in a descriptor. OpenFile does the opening, checking and positional reading for the calls that
 * need the file. Read alone keeps its OpenFile in reading_ between calls; Seek, CopyTo and Stat
 * each use a local one. Since both kinds read at position_, Seek and CopyTo can move it while
 * reading_ is open and the next Read still starts at the right byte. The methods that would change
 * the file answer E_NOTIMPL.
 */
#include "frame/backup/staging/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/stg/task_string.h"
#include "platform/sys/clock.h"
#include "platform/text/code_page.h"

namespace kelo::backup {
namespace {

constexpr ULONG kCopyChunk = 1024;

}  // namespace

// The backing file, open for reading for the length of one call, or of the
// reads through to its end.
class CFileStream::OpenFile {
 public:
  // O_NONBLOCK matters before the type is known: opening a pipe with no writer would otherwise
  // hang here, ahead of the check below. O_NOCTTY keeps a terminal from becoming the controlling
  // one.
  explicit OpenFile(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {
    struct stat status;
    // Close sets fd_ to -1, so the next line does not read a status that fstat never filled, and
    // is_open covers both a failed open and a file of the wrong kind.
    if (fd_ >= 0 && (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode))) Close();
    if (fd_ >= 0) size_ = static_cast<ULONGLONG>(status.st_size);
  }
  ~OpenFile() { Close(); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  bool is_open() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // The size when the file was opened.
  ULONGLONG size() const { return size_; }

  // Reads up to count bytes at offset; the bytes read, or -1 on an error.
  std::int64_t ReadAt(ULONGLONG offset, void* buffer, ULONG count) const {
    // A larger offset would turn negative in the cast to off_t.
    if (offset > static_cast<ULONGLONG>(std::numeric_limits<off_t>::max())) return -1;
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    ULONG got = 0;
    // pread may return fewer bytes than asked, so the loop goes on until count is met or it
    // returns 0. A result below count therefore means the end of the file: 1000 bytes asked at
    // offset 9700 of a 10000-byte file give 300. An error after some bytes drops them and returns
    // -1.
    while (got < count) {
      ssize_t n = ::pread(fd_, bytes + got, count - got, static_cast<off_t>(offset + got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return -1;
      if (n == 0) break;
      got += static_cast<ULONG>(n);
    }
    return got;
  }

 private:
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  int fd_;
  ULONGLONG size_ = 0;
};

namespace {

// FILETIME counts 100 ns ticks from 1601, so half a second (500000000 ns) adds 5000000. Earlier
// times come out negative and are clamped to 0, since the cast to unsigned would make them huge.
FILETIME FileTimeOf(const struct statx_timestamp& t) {
  std::int64_t ticks = kelo::sys::UnixSecondsToFileTime(t.tv_sec) + t.tv_nsec / 100;
  return QuadToFileTime(ticks < 0 ? 0 : static_cast<ULONGLONG>(ticks));
}

}  // namespace

CFileStream::CFileStream(std::filesystem::path path) : path_(std::move(path)) {}

// Defaulted here, where OpenFile is complete, because the unique_ptr must be able to delete it.
CFileStream::~CFileStream() = default;

std::string CFileStream::ReportedName() const { return name_.empty() ? path_.filename().string() : name_; }

// At the end of the file the answer is S_OK with a count of 0 or less than cb, not S_FALSE, so a
// caller must look at the count.
HRESULT CFileStream::Read(void* pv, ULONG cb, ULONG* pcbRead) {
  if (pcbRead) *pcbRead = 0;
  if (!pv) return E_POINTER;
  if (!reading_) reading_ = std::make_unique<OpenFile>(path_);
  if (!reading_->is_open()) {
    // Dropped so that the next Read tries to open the file again.
    reading_.reset();
    return E_FAIL;
  }
  std::int64_t got = reading_->ReadAt(position_, pv, cb);
  if (got >= 0) position_ += static_cast<ULONGLONG>(got);
  // A 5000-byte file read by 2048 closes at the third read, which gets 904. One of 4096 bytes
  // closes at the second, when the position meets the size, without needing an empty read to
  // notice the end.
  if (got < 0 || static_cast<ULONGLONG>(got) < cb || position_ >= reading_->size()) reading_.reset();
  if (got < 0) return E_FAIL;
  if (pcbRead) *pcbRead = static_cast<ULONG>(got);
  return S_OK;
}

// The end is taken from the file's size now, not from when reading_ was opened: -100 from the end
// of 5000 bytes gives 4900. A position past the end is accepted, and reads there return 0 bytes.
HRESULT CFileStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* new_position) {
  if (origin > STREAM_SEEK_END) return STG_E_INVALIDFUNCTION;
  OpenFile file(path_);
  struct stat status;
  if (!file.is_open() || ::fstat(file.fd(), &status) != 0) return E_FAIL;
  std::int64_t from = 0;
  if (origin == STREAM_SEEK_CUR) from = static_cast<std::int64_t>(position_);
  if (origin == STREAM_SEEK_END) from = status.st_size;
  std::int64_t to = 0;
  if (__builtin_add_overflow(from, move.QuadPart, &to) || to < 0) return E_FAIL;
  position_ = static_cast<ULONGLONG>(to);
  if (new_position) new_position->QuadPart = position_;
  return S_OK;
}

HRESULT CFileStream::CopyTo(IStream* target, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                            ULARGE_INTEGER* pcbWritten) {
  ULONGLONG read_total = 0;
  ULONGLONG written_total = 0;
  // Captures the totals by reference, so each return through it hands out the counts reached so
  // far.
  auto report = [&](HRESULT result) {
    if (pcbRead) pcbRead->QuadPart = read_total;
    if (pcbWritten) pcbWritten->QuadPart = written_total;
    return result;
  };
  if (!target || target == static_cast<IStream*>(this)) return report(STG_E_INVALIDPOINTER);
  OpenFile file(path_);
  if (!file.is_open()) return report(E_FAIL);
  std::uint8_t chunk[kCopyChunk];
  HRESULT result = S_OK;
  ULONGLONG remaining = cb.QuadPart;
  // Asking for 3000 bytes of a 2500-byte file copies 1024, 1024 and 452, then reads 0 and ends
  // with S_OK and both counts at 2500. Running out of file is no error.
  while (remaining > 0) {
    ULONG want = remaining < kCopyChunk ? static_cast<ULONG>(remaining) : kCopyChunk;
    std::int64_t got = file.ReadAt(position_, chunk, want);
    if (got < 0) {
      result = E_FAIL;
      break;
    }
    if (got == 0) break;
    const auto chunk_size = static_cast<ULONG>(got);
    // Counted before the write, so a failed or short write leaves the position after the whole
    // chunk. If the target takes 600 of 1024, read grows by 1024 and written by 600.
    position_ += chunk_size;
    read_total += chunk_size;
    ULONG taken = 0;
    if (FAILED(target->Write(chunk, chunk_size, &taken))) {
      result = STG_E_WRITEFAULT;
      break;
    }
    // Capped in case a target reports more than it was given.
    written_total += taken < chunk_size ? taken : chunk_size;
    if (taken < chunk_size) {
      result = STG_E_MEDIUMFULL;
      break;
    }
    remaining -= chunk_size;
  }
  return report(result);
}

HRESULT CFileStream::Stat(STATSTG* st, DWORD flag) {
  if (!st) return E_POINTER;
  // Leaves pwcsName null on the paths that set no name, so a caller can free it regardless.
  std::memset(st, 0, sizeof *st);
  OpenFile file(path_);
  struct statx status;
  if (!file.is_open() ||
      ::statx(file.fd(), "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &status) != 0)
    return E_FAIL;
  std::string name = ReportedName();
  if (!(flag & STATFLAG_NONAME) && !name.empty() &&
      !(st->pwcsName = kelo::stg::TaskString(kelo::text::Utf8ToUtf16(name))))
    return E_OUTOFMEMORY;
  st->type = STGTY_STREAM;
  st->cbSize.QuadPart = status.stx_size;
  st->mtime = FileTimeOf(status.stx_mtime);
  st->atime = FileTimeOf(status.stx_atime);
  // Where the file system keeps no birth time, the last change of the
  // file's status is the nearest to a creation time it has.
  st->ctime = FileTimeOf((status.stx_mask & STATX_BTIME) ? status.stx_btime : status.stx_ctime);
  return S_OK;
}

HRESULT CFileStream::Write(const void*, ULONG, ULONG* pcbWritten) {
  if (pcbWritten) *pcbWritten = 0;
  return E_NOTIMPL;
}
HRESULT CFileStream::SetSize(ULARGE_INTEGER) { return E_NOTIMPL; }
HRESULT CFileStream::Commit(DWORD) { return E_NOTIMPL; }
HRESULT CFileStream::Revert() { return E_NOTIMPL; }
HRESULT CFileStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return E_NOTIMPL; }
HRESULT CFileStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return E_NOTIMPL; }
HRESULT CFileStream::Clone(IStream** ppstm) {
  if (ppstm) *ppstm = nullptr;
  return E_NOTIMPL;
}

// The path the stream reads from, whatever name SetName gave it. WalkTree relies on this to find
// the source.
HRESULT CFileStream::GetPath(LPOLESTR* path) {
  if (!path) return E_POINTER;
  *path = kelo::stg::TaskString(kelo::text::Utf8ToUtf16(path_.string()));
  return *path ? S_OK : E_OUTOFMEMORY;
}

}  // namespace kelo::backup

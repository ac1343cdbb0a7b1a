#include "storage/filesystem/xml_file_object.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "platform/base/winerror.h"
#include "platform/sys/regular_file.h"

namespace kelo::filesystem {

namespace {

// One stream call moves at most what its ULONG count can say.
constexpr std::size_t kMaxChunk = std::numeric_limits<ULONG>::max();

HRESULT FromErrno(int error) {
  if (error == 0) return static_cast<HRESULT>(0xFFFFFFFF);
  DWORD code = ERROR_GEN_FAILURE;
  switch (error) {
    case ENOENT: code = ERROR_FILE_NOT_FOUND; break;
    case ENOTDIR: code = ERROR_PATH_NOT_FOUND; break;
    case EACCES:
    case EPERM:
    case EROFS: code = ERROR_ACCESS_DENIED; break;
    case EBUSY:
    case ETXTBSY: code = ERROR_SHARING_VIOLATION; break;
    default: break;
  }
  return HRESULT_FROM_WIN32(code);
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

class CFdSink final : public CXmlSink {
 public:
  explicit CFdSink(int fd) : fd_(fd) {}
  bool Put(std::string_view text) override { return ok_ = ok_ && WriteAll(fd_, text); }
  bool ok() const { return ok_; }

 private:
  int fd_;
  bool ok_ = true;
};

class CStreamSink final : public CXmlSink {
 public:
  explicit CStreamSink(IStream* stream) : stream_(stream) {}
  bool Put(std::string_view text) override {
    while (ok_ && !text.empty()) {
      ULONG chunk = static_cast<ULONG>(std::min(text.size(), kMaxChunk));
      ULONG written = 0;
      ok_ = SUCCEEDED(stream_->Write(text.data(), chunk, &written)) && written == chunk;
      text.remove_prefix(chunk);
    }
    return ok_;
  }
  bool ok() const { return ok_; }

 private:
  IStream* stream_;
  bool ok_ = true;
};

}  // namespace

HRESULT CXmlFileObject::Open(const std::string&, bool) { return E_FAIL; }

CXmlPlainFile::~CXmlPlainFile() { Close(); }

void CXmlPlainFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

HRESULT CXmlPlainFile::Open(const std::string& path, bool readOnly) {
  Close();
  // A pipe or device under the name is refused at once, never waited on.
  int fd = kelo::sys::OpenRegularFile(path.c_str(), readOnly ? O_RDONLY : O_RDWR);
  if (fd < 0) return FromErrno(errno);
  fd_ = fd;
  path_ = path;
  readOnly_ = readOnly;
  return S_OK;
}

bool CXmlPlainFile::Rewind() { return fd_ >= 0 && ::lseek(fd_, 0, SEEK_SET) == 0; }

bool CXmlPlainFile::Read(char* buffer, std::size_t size, std::size_t& read) {
  read = 0;
  if (fd_ < 0) return false;
  for (;;) {
    ssize_t n = ::read(fd_, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    read = static_cast<std::size_t>(n);
    return true;
  }
}

bool CXmlPlainFile::Replace(const Producer& produce) {
  if (fd_ < 0 || readOnly_) return false;
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return false;
  // Whatever stands under the new content's name (a file left by a crash,
  // a link or a pipe someone put there) goes; the file is made afresh, so a
  // write never follows a link out of the folder or waits on a pipe.
  const std::string next = path_ + ".~new";
  ::unlink(next.c_str());
  int out = ::open(next.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, info.st_mode & 07777);
  if (out < 0) return false;
  CFdSink sink(out);
  bool ok = produce(sink) && sink.ok() && ::fsync(out) == 0;
  ok = (::close(out) == 0) && ok;
  if (!ok || ::rename(next.c_str(), path_.c_str()) != 0) {
    ::unlink(next.c_str());
    return false;
  }
  // The name now stands for the new content; follow it.
  int fd = kelo::sys::OpenRegularFile(path_.c_str(), O_RDWR);
  if (fd >= 0) {
    Close();
    fd_ = fd;
  }
  return true;
}

bool CXmlStreamFile::Rewind() {
  LARGE_INTEGER zero{};
  return stream_ && SUCCEEDED(stream_->Seek(zero, STREAM_SEEK_SET, nullptr));
}

bool CXmlStreamFile::Read(char* buffer, std::size_t size, std::size_t& read) {
  read = 0;
  if (!stream_) return false;
  ULONG got = 0;
  HRESULT hr = stream_->Read(buffer, static_cast<ULONG>(std::min(size, kMaxChunk)), &got);
  if (FAILED(hr)) return false;
  read = got;
  return true;
}

bool CXmlStreamFile::Replace(const Producer& produce) {
  if (!stream_) return false;
  ULARGE_INTEGER empty{};
  if (FAILED(stream_->SetSize(empty)) || !Rewind()) return false;
  CStreamSink sink(stream_.Get());
  return produce(sink) && sink.ok();
}

}  // namespace kelo::filesystem

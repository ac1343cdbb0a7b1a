/*
 * Copies, writes and hashes files through plain descriptors, with copy and write failures handed
 * back as errno values. CopyToNewFile gives the digest the same blocks it writes, so the source is
 * read only once. A new file counts only when its bytes, mode, requested flush and close have all
 * succeeded, and is removed otherwise; WriteWholeFile overwrites a file in place instead.
 */
#include "frame/backup/jobs/file_copy.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace kelo::backup {

namespace fs = std::filesystem;

Descriptor::~Descriptor() {
  if (fd_ >= 0) ::close(fd_);
}

int Descriptor::Close() {
  const int result = ::close(fd_);
  // Cleared even when close failed, so that the destructor does not close the number again, which
  // may belong to another file by then.
  fd_ = -1;
  return result == 0 ? 0 : errno;
}

struct Md5::Context {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  ~Context() { EVP_MD_CTX_free(context); }
};

Md5::Md5() : context_(std::make_unique<Context>()) {
  // A failed set-up is remembered in failed_, so Add and Finish answer false without touching the
  // context.
  failed_ = context_->context == nullptr || EVP_DigestInit_ex(context_->context, EVP_md5(), nullptr) != 1;
}

Md5::~Md5() = default;

bool Md5::Add(const char* data, size_t size) {
  if (!failed_) failed_ = EVP_DigestUpdate(context_->context, data, size) != 1;
  return !failed_;
}

bool Md5::Finish(std::vector<unsigned char>* digest) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> value{};
  unsigned int length = 0;
  if (failed_ || EVP_DigestFinal_ex(context_->context, value.data(), &length) != 1) return false;
  // A finished digest is spent: further calls to Add or Finish answer false.
  failed_ = true;
  digest->assign(value.begin(), value.begin() + length);
  return true;
}

std::unique_ptr<char[]> BlockFor(int fd, size_t* size) {
  // An empty file, or one whose size is unknown, counts as 0 and gets 4096 bytes. A 10000-byte
  // file gets 10001, unless kCopyBlock is smaller. The block is not initialised, so only the bytes
  // a read filled may be used.
  constexpr size_t kSmallest = 4096;
  struct stat status = {};
  const size_t file = ::fstat(fd, &status) == 0 && status.st_size > 0 ? static_cast<size_t>(status.st_size) : 0;
  *size = std::clamp(file + 1, kSmallest, kCopyBlock);
  return std::make_unique_for_overwrite<char[]>(*size);
}

namespace {

int WriteAll(int to, const char* data, size_t size) {
  // write may take less than it was given: if 1000 of 4096 bytes went out, the next turn offers
  // the other 3096.
  for (size_t put = 0; put < size;) {
    const ssize_t wrote = ::write(to, data + put, size - put);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return errno;
    put += static_cast<size_t>(wrote);
  }
  return 0;
}

// 0, or the errno that ended the copy.
int CopyBytes(int from, int to, Md5* digest) {
  size_t size = 0;
  const std::unique_ptr<char[]> block = BlockFor(from, &size);
  for (;;) {
    const ssize_t got = ::read(from, block.get(), size);
    if (got == 0) return 0;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (digest != nullptr && !digest->Add(block.get(), static_cast<size_t>(got))) return EIO;
    if (const int error = WriteAll(to, block.get(), static_cast<size_t>(got))) return error;
  }
}

}  // namespace

int CopyToNewFile(const fs::path& source, const fs::path& target, mode_t mode,
                  std::vector<unsigned char>* source_digest, Flush flush) {
  Descriptor from(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (from.get() < 0) return errno;
  // O_EXCL makes an existing target fail here, before the unlink below, so only a file created by
  // this call is ever removed. The owner alone has access until the bytes are complete and mode is
  // set.
  Descriptor to(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR));
  if (to.get() < 0) return errno;
  // The source is read once, from start to end.
  (void)::posix_fadvise(from.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
  Md5 digest;
  int error = CopyBytes(from.get(), to.get(), source_digest != nullptr ? &digest : nullptr);
  if (error == 0 && ::fchmod(to.get(), mode) != 0) error = errno;
  if (error == 0 && flush == Flush::kEach && ::fsync(to.get()) != 0) error = errno;
  // Closed by hand because a write error may show up only now; it counts only when no earlier
  // error is set.
  const int closed = to.Close();
  if (error == 0) error = closed;
  if (error == 0 && source_digest != nullptr && !digest.Finish(source_digest)) error = EIO;
  if (error != 0) ::unlink(target.c_str());
  return error;
}

int WriteWholeFile(const fs::path& path, const std::string& bytes, mode_t mode) {
  // Opened without O_TRUNC: new bytes go over the old from offset 0, and ftruncate then cuts what
  // is left, such as the last 40 bytes when 60 replace 100.
  Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (file.get() < 0) return errno;
  for (size_t put = 0; put < bytes.size();) {
    const ssize_t wrote = ::pwrite(file.get(), bytes.data() + put, bytes.size() - put, static_cast<off_t>(put));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return errno;
    put += static_cast<size_t>(wrote);
  }
  if (::ftruncate(file.get(), static_cast<off_t>(bytes.size())) != 0 || ::fchmod(file.get(), mode) != 0 ||
      ::fsync(file.get()) != 0)
    return errno;
  return file.Close();
}

}  // namespace kelo::backup

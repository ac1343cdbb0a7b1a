#include "programs/keloassign/core/download_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/sys/regular_file.h"

namespace kelo::assign {
std::optional<std::filesystem::path> PrivateDownloadFolderIn(const std::filesystem::path& base) {
  const std::filesystem::path folder = base / ("keloassign-" + std::to_string(::getuid()));
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  struct stat st {};
  // A folder someone else made, or a link, is not ours to write into.
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
      (st.st_mode & 077) != 0)
    return std::nullopt;
  return folder;
}

std::optional<std::filesystem::path> PrivateDownloadFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0')
    if (auto folder = PrivateDownloadFolderIn(runtime)) return folder;
  std::error_code error;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  if (error) return std::nullopt;
  return PrivateDownloadFolderIn(temp);
}

DownloadFile::DownloadFile(std::filesystem::path folder, std::string stem, std::string extension)
    : folder_(std::move(folder)), stem_(std::move(stem)), extension_(std::move(extension)) {
  std::string part = (folder_ / ("." + stem_ + "-XXXXXX")).string();
  fd_ = ::mkstemp(part.data());
  if (fd_ < 0) {
    failed_ = true;
    return;
  }
  part_ = part;
}

DownloadFile::~DownloadFile() { Discard(); }

void DownloadFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!part_.empty()) ::unlink(part_.c_str());
  part_.clear();
}

bool DownloadFile::Feed(std::span<const std::uint8_t> chunk) {
  if (failed_) return false;
  Bytes out;
  const StreamInflater::State state = inflater_.Feed(chunk, out);
  if (state == StreamInflater::State::kBad || state == StreamInflater::State::kTooLong ||
      !kelo::sys::WriteFully(fd_, out.data(), out.size())) {
    failed_ = true;
    Discard();
  }
  return !failed_;
}

std::optional<std::filesystem::path> DownloadFile::Finish() {
  if (failed_ || inflater_.state() != StreamInflater::State::kEnd || ::fsync(fd_) != 0) {
    Discard();
    return std::nullopt;
  }
  // Reserve the unique finished name, then put the complete file over it.
  std::string finished = (folder_ / (stem_ + "-XXXXXX" + extension_)).string();
  const int reserved = ::mkstemps(finished.data(), static_cast<int>(extension_.size()));
  if (reserved < 0) {
    Discard();
    return std::nullopt;
  }
  ::close(reserved);
  ::close(fd_);
  fd_ = -1;
  if (::rename(part_.c_str(), finished.c_str()) != 0) {
    ::unlink(finished.c_str());
    Discard();
    return std::nullopt;
  }
  part_.clear();
  return std::filesystem::path(finished);
}

}  // namespace kelo::assign

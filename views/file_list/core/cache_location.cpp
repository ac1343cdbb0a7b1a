#include "views/file_list/core/cache_location.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/crypto/hash.h"

namespace kelo::views::file_list {
namespace {

std::string TemporaryFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  return error ? std::string("/tmp") : folder.string();
}

// The user's folder exists as a real folder of this user, closed to others.
bool IsPrivateFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  const bool ok = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
                  (info.st_mode & 0077) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

std::string JoinCachePath(const std::string& folder, const std::string& name) {
  std::string path = folder;
  for (char& c : path)
    if (c == '\\') c = '/';
  if (!path.empty() && path.back() != '/' && path.back() != ':') path += '/';
  return path + name;
}

std::string AbsolutePath(const std::string& path) {
  if (path.empty()) return path;
  const std::unique_ptr<char, void (*)(void*)> real(::realpath(path.c_str(), nullptr), &std::free);
  if (real) return real.get();
  std::error_code error;
  std::string absolute = std::filesystem::absolute(path, error).lexically_normal().string();
  if (error) return path;
  while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
  return absolute;
}

bool CanHoldCache(const std::string& cache_path) {
  std::filesystem::path folder = std::filesystem::path(cache_path).parent_path();
  if (folder.empty()) folder = ".";
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return false;
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::optional<FileIdentity> ClaimFolderCache(const std::string& cache_path) {
  // An existing file is looked at, never opened: closing a descriptor of a
  // file drops every lock this process holds on it, so the database
  // connections of this process that have it open (the list's reader,
  // another list's scan) would lose theirs and could write over each other.
  // A file made here is new, so nothing holds a lock on it yet.
  const int fd = ::open(cache_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd >= 0) {
    ::close(fd);
  } else if (errno != EEXIST) {
    return std::nullopt;
  }
  struct stat file {};
  if (::lstat(cache_path.c_str(), &file) != 0) return std::nullopt;
  if (!S_ISREG(file.st_mode) || file.st_nlink != 1) return std::nullopt;
  if (file.st_uid != ::geteuid()) {
    std::filesystem::path folder = std::filesystem::path(cache_path).parent_path();
    if (folder.empty()) folder = ".";
    struct stat holder {};
    if (::stat(folder.c_str(), &holder) != 0 || holder.st_uid != file.st_uid) return std::nullopt;
  }
  return FileIdentity{file.st_dev, file.st_ino};
}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

std::string Md5Name(const std::string& text) {
  const auto digest = crypto::Md5(std::string_view(text));
  if (!digest) return {};
  std::string name;
  char hex[3];
  for (unsigned char byte : *digest) {
    std::snprintf(hex, sizeof hex, "%02X", byte);
    name += hex;
  }
  return name;
}

std::optional<std::string> FallbackCachePath(const std::string& cache_path) {
  const std::filesystem::path wanted(cache_path);
  const std::string folder_part = wanted.parent_path().empty() ? "." : wanted.parent_path().string();
  const std::string name = Md5Name(JoinCachePath(AbsolutePath(folder_part), wanted.filename().string()));
  if (name.empty()) return std::nullopt;
  const std::string folder = TemporaryFolder() + "/kelo-list-" + std::to_string(::geteuid());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  if (!IsPrivateFolder(folder)) return std::nullopt;
  return folder + "/" + name;
}

}  // namespace kelo::views::file_list

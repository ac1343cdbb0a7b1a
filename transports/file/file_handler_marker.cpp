#include "transports/file/file_handler_marker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sys/regular_file.h"
#include "transports/file/path_guard.h"

namespace kelo::commfile {

void CFileHandlerMarker::SetParameters(const FileParameterValues& values) {
  keep_extension_ = (values.properties & cfpUseMarkerFileExt) != 0;
  use_marker_folder_ = (values.properties & cfpUseMarkerFileRo) != 0;
  watch_path_ = NormalizeSeparators(values.WatchPath());
}

bool CFileHandlerMarker::IsMarker(const std::string& path) {
  return SplitPath(path).extension == kMarkerExtension;
}

std::string CFileHandlerMarker::GetMarkerName(const std::string& path) const {
  std::string moved = NormalizeSeparators(path);
  if (use_marker_folder_) {
    // A read-only source: the marker goes to the same place below the
    // marker folder, and never anywhere else.
    if (marker_folder_.empty() || !IsInsideFolder(watch_path_, moved)) return {};
    moved = JoinPath(marker_folder_, RelativePath(watch_path_, moved));
    if (!IsInsideFolder(marker_folder_, moved)) return {};
  }
  PathSplit split = SplitPath(moved);
  return split.folder + split.name + (keep_extension_ ? split.extension : "") + kMarkerExtension;
}

bool CFileHandlerMarker::IsMarkerPresent(const std::string& marker) const {
  struct stat status {};
  if (::lstat(marker.c_str(), &status) == 0) return true;
  return errno != ENOENT && errno != ENOTDIR;
}

bool CFileHandlerMarker::CreateMarker(const std::string& marker, const void* content, size_t n) const {
  if (marker.empty()) return false;
  if (use_marker_folder_ && !CreateFolders(marker, true)) return false;
  // A marker's name lies in the device's folder: a pipe put there is
  // refused at once, never waited on.
  int fd = kelo::sys::OpenRegularFile(marker.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0666);
  if (fd < 0) return false;
  bool ok = n == 0 || ::write(fd, content, n) == static_cast<ssize_t>(n);
  if (::close(fd) != 0) ok = false;
  return ok;
}

CFileHandlerMarkerDefault::~CFileHandlerMarkerDefault() { MarkPending(); }

void CFileHandlerMarkerDefault::MarkPending() {
  if (pending_.empty()) return;
  std::string marker = GetMarkerName(pending_);
  if (!CreateMarker(marker, nullptr, 0)) KeepFile(pending_, "the marker file cannot be created");
  pending_.clear();
  pending_size_ = 0;
}

bool CFileHandlerMarkerDefault::Handle(const std::string& path) {
  if (path.empty() || IsMarker(path)) return false;
  std::string marker = GetMarkerName(path);
  if (marker.empty()) {
    if (!IsKept(path)) KeepFile(path, "no marker file can be made for the file");
    return false;
  }
  if (IsMarkerPresent(marker)) return false;
  if (pending_.empty() || path != pending_) {
    if (!pending_.empty()) {
      int64_t size = 0;
      bool handled = false;
      if (GetRegularFileSize(pending_, &size) && size > pending_size_) handled = CFileHandler::Handle(pending_);
      MarkPending();
      if (handled) return true;
    }
    pending_ = path;
    Reset();
  }
  int64_t size = 0;
  if (!GetRegularFileSize(path, &size) || size <= pending_size_) return false;
  bool result = CFileHandler::Handle(path);
  if (result) GetRegularFileSize(path, &pending_size_);
  return result;
}

uint32_t CFileHandlerMarkerSize::ReadPosition(const std::string& marker) const {
  int fd = kelo::sys::OpenRegularFile(marker.c_str(), O_RDONLY | O_NOFOLLOW);
  if (fd < 0) return 0;
  BYTE content[kMarkerSize] = {};
  ssize_t n = ::read(fd, content, sizeof content);
  ::close(fd);
  if (n < static_cast<ssize_t>(kMarkerSize)) return 0;
  return content[3] | (content[4] << 8) | (content[5] << 16) | (static_cast<uint32_t>(content[6]) << 24);
}

bool CFileHandlerMarkerSize::Handle(const std::string& path) {
  if (path.empty() || IsMarker(path)) return false;
  std::string marker = GetMarkerName(path);
  if (marker.empty()) {
    if (!IsKept(path)) KeepFile(path, "no marker file can be made for the file");
    return false;
  }
  uint32_t position = ReadPosition(marker);
  int64_t size = 0;
  if (!GetRegularFileSize(path, &size) || position >= size) return false;
  if (position == 0) Reset();
  if (reader_) reader_->SetPosition((values_.extras & cfexForwardFilename) != 0 ? 0 : position);
  bool result = CFileHandler::Handle(path);
  if (result) {
    int64_t reached = reader_->GetPosition();
    if (reached < 0) GetRegularFileSize(path, &reached);
    uint32_t value = static_cast<uint32_t>(reached);
    BYTE content[kMarkerSize] = {0xED, 0xFE, 1, static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                                 static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 24)};
    CreateMarker(marker, content, sizeof content);
  }
  return result;
}

}  // namespace kelo::commfile

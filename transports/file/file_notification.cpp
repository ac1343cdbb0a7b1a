#include "transports/file/file_notification.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "transports/file/path_guard.h"
#include "platform/sys/kernel_object.h"
#include "platform/sys/waiting.h"

namespace kelo::commfile {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr DWORD kLinkNotWatched = 2;
constexpr DWORD kLinkWatched = 3;

struct Entry {
  std::string path;
  int64_t modifiedSeconds;
  bool folder;
};

bool IsFolder(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Entries of a folder the scan may take. Links are never taken, so nothing
// outside the watched place is reached; a name starting with a dot is the
// hidden attribute here, and other kinds of entries stand for system files.
std::vector<Entry> ListFolder(const std::string& folder, const std::string& mask, bool folders, DWORD properties,
                              HANDLE stopEvent) {
  std::vector<Entry> entries;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return entries;
  while (dirent* item = ::readdir(dir)) {
    if (stopEvent != nullptr && kelo::sys::SleepOrStop(stopEvent, 0)) break;
    std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    if (name[0] == '.' && (properties & cfpProcessHiddenFiles) == 0) continue;
    std::string path = JoinPath(folder, name);
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) continue;
    bool isFolder = S_ISDIR(status.st_mode);
    if (isFolder != folders) continue;
    if (!isFolder && !S_ISREG(status.st_mode)) continue;
    if (!folders && !MatchesMask(name, mask)) continue;
    entries.push_back({path, static_cast<int64_t>(status.st_mtim.tv_sec), isFolder});
  }
  ::closedir(dir);
  return entries;
}

void SortByTime(std::vector<Entry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.modifiedSeconds != b.modifiedSeconds ? a.modifiedSeconds < b.modifiedSeconds : a.path < b.path;
  });
}

}  // namespace

bool CFileNotification::Init(CLinkStateSink* link, HANDLE stopEvent, const FileParameterValues& values,
                             CFileHandler* handler) {
  if (stopEvent == nullptr || stopEvent == INVALID_HANDLE_VALUE || link == nullptr) return false;
  link_ = link;
  stop_event_ = stopEvent;
  values_ = values;
  watch_path_ = NormalizeSeparators(values.WatchPath());
  handler_ = handler;
  size_t tab = values.satellites.find('\t');
  satellite_old_ = values.satellites.substr(0, tab);
  satellite_new_ = tab == std::string::npos ? "" : values.satellites.substr(tab + 1);
  size_t second = satellite_new_.find('\t');
  if (second != std::string::npos) satellite_new_.erase(second);
  return true;
}

bool CFileNotification::IsStopped() const { return kelo::sys::SleepOrStop(stop_event_, 0); }

bool CFileNotification::Scan(const std::string& folder, DWORD depth) {
  if (!handler_ || depth > kMaxDepth) return false;
  if (depth == 0) scan_root_ = NormalizeSeparators(folder);
  bool result = false;
  if (depth >= values_.dirDepthBegin) result = ScanFiles(folder);
  if ((values_.strategy & cfsRecursive) == 0) return result;
  return ScanFolders(folder, depth);
}

bool CFileNotification::ScanFiles(const std::string& folder) {
  bool sorted = (values_.properties & cfpSortedFiles) != 0;
  std::vector<Entry> files = ListFolder(folder, values_.mask, false, values_.properties, stop_event_);
  if (sorted) SortByTime(files);
  bool result = false;
  for (const Entry& file : files) {
    if (IsStopped()) break;
    result = HandleFile(file.path);
  }
  return result;
}

bool CFileNotification::ScanFolders(const std::string& folder, DWORD depth) {
  std::vector<Entry> folders = ListFolder(folder, "*.*", true, values_.properties, stop_event_);
  if ((values_.properties & cfpSortedDirs) != 0) SortByTime(folders);
  bool result = false;
  for (const Entry& sub : folders) {
    if (IsStopped()) break;
    if (Scan(sub.path, depth + 1)) result = true;
  }
  return result;
}

bool CFileNotification::HandleFile(const std::string& path) {
  if (!values_.pathFilter.empty() && !ContainsIgnoringCase(path, values_.pathFilter)) return false;
  bool result = handler_->Handle(path);
  if (!satellite_old_.empty()) {
    std::string companion = path;
    for (size_t at = companion.find(satellite_old_); at != std::string::npos;
         at = companion.find(satellite_old_, at + satellite_new_.size())) {
      companion.replace(at, satellite_old_.size(), satellite_new_);
    }
    // The replacement comes from the settings, the name from the device:
    // together they must still name a file of the watched place.
    if (IsInsideFolder(scan_root_, companion)) result = handler_->Handle(companion);
  }
  return result;
}

void CFileNotificationDirectory::Run() {
  auto watcher = CreateFolderWatcher();
  bool recursive = (values_.strategy & cfsRecursive) != 0;
  for (;;) {
    link_->SetLinkState(kLinkNotWatched);
    if (!watch_path_.empty() && IsFolder(watch_path_) && watcher->Open(watch_path_, recursive)) {
      link_->SetLinkState(kLinkWatched);
      Scan(watch_path_, 0);
      for (;;) {
        CFolderWatcher::Wait wait = watcher->WaitForChange(stop_event_, rescan_interval_);
        if (wait == CFolderWatcher::Wait::kStopped) return;
        if (wait == CFolderWatcher::Wait::kFailed) break;
        Scan(watch_path_, 0);
      }
      watcher->Close();
      link_->SetLinkState(kLinkNotWatched);
    }
    if (kelo::sys::SleepOrStop(stop_event_, retry_delay_)) return;
  }
}

void CFileNotificationDrive::Run() {
  link_->SetLinkState(kLinkNotWatched);
  CDriveWatcher drives;
  if (!drives.Open()) return;
  link_->SetLinkState(kLinkWatched);
  for (;;) {
    CDriveWatcher::Wait wait = drives.WaitForArrival(stop_event_, rescan_interval_);
    if (wait == CDriveWatcher::Wait::kStopped || wait == CDriveWatcher::Wait::kFailed) return;
    for (std::string drive = drives.PopDrive(); !drive.empty(); drive = drives.PopDrive()) {
      if (IsStopped()) return;
      Scan(PathOnDrive(drive, watch_path_), 0);
    }
  }
}

void CFileNotificationNone::Run() {
  for (;;) {
    link_->SetLinkState(kLinkNotWatched);
    if (!watch_path_.empty() && IsFolder(watch_path_)) {
      link_->SetLinkState(kLinkWatched);
      while (IsFolder(watch_path_)) {
        if (IsStopped()) return;
        if (!Scan(watch_path_, 0) && kelo::sys::SleepOrStop(stop_event_, retry_delay_)) return;
      }
      link_->SetLinkState(kLinkNotWatched);
    }
    if (kelo::sys::SleepOrStop(stop_event_, retry_delay_)) return;
  }
}

CManagedObjectPtr<CFileNotification> CreateFileNotification(const FileParameterValues& values) {
  if ((values.strategy & cfsNoNotification) == 0) return MakeManaged<CFileNotificationDirectory>();
  if (values.type == cftDrive) return MakeManaged<CFileNotificationDrive>();
  return MakeManaged<CFileNotificationNone>();
}

}  // namespace kelo::commfile

#include "transports/file/file_notification.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "transports/file/path_guard.h"
#include "platform/sys/kernel_object.h"
#include "platform/sys/waiting.h"

namespace kelo::commfile {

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
  m_link = link;
  m_stopEvent = stopEvent;
  m_values = values;
  m_watchPath = NormalizeSeparators(values.WatchPath());
  m_handler = handler;
  size_t tab = values.satellites.find('\t');
  m_satelliteOld = values.satellites.substr(0, tab);
  m_satelliteNew = tab == std::string::npos ? "" : values.satellites.substr(tab + 1);
  size_t second = m_satelliteNew.find('\t');
  if (second != std::string::npos) m_satelliteNew.erase(second);
  return true;
}

bool CFileNotification::IsStopped() const { return kelo::sys::SleepOrStop(m_stopEvent, 0); }

bool CFileNotification::Scan(const std::string& folder, DWORD depth) {
  if (!m_handler || depth > kMaxDepth) return false;
  if (depth == 0) m_scanRoot = NormalizeSeparators(folder);
  bool result = false;
  if (depth >= m_values.dirDepthBegin) result = ScanFiles(folder);
  if ((m_values.strategy & cfsRecursive) == 0) return result;
  return ScanFolders(folder, depth);
}

bool CFileNotification::ScanFiles(const std::string& folder) {
  bool sorted = (m_values.properties & cfpSortedFiles) != 0;
  std::vector<Entry> files = ListFolder(folder, m_values.mask, false, m_values.properties, m_stopEvent);
  if (sorted) SortByTime(files);
  bool result = false;
  for (const Entry& file : files) {
    if (IsStopped()) break;
    result = HandleFile(file.path);
  }
  return result;
}

bool CFileNotification::ScanFolders(const std::string& folder, DWORD depth) {
  std::vector<Entry> folders = ListFolder(folder, "*.*", true, m_values.properties, m_stopEvent);
  if ((m_values.properties & cfpSortedDirs) != 0) SortByTime(folders);
  bool result = false;
  for (const Entry& sub : folders) {
    if (IsStopped()) break;
    if (Scan(sub.path, depth + 1)) result = true;
  }
  return result;
}

bool CFileNotification::HandleFile(const std::string& path) {
  if (!m_values.pathFilter.empty() && !ContainsIgnoringCase(path, m_values.pathFilter)) return false;
  bool result = m_handler->Handle(path);
  if (!m_satelliteOld.empty()) {
    std::string companion = path;
    for (size_t at = companion.find(m_satelliteOld); at != std::string::npos;
         at = companion.find(m_satelliteOld, at + m_satelliteNew.size())) {
      companion.replace(at, m_satelliteOld.size(), m_satelliteNew);
    }
    // The replacement comes from the settings, the name from the device:
    // together they must still name a file of the watched place.
    if (IsInsideFolder(m_scanRoot, companion)) result = m_handler->Handle(companion);
  }
  return result;
}

void CFileNotificationDirectory::Run() {
  auto watcher = CreateFolderWatcher();
  bool recursive = (m_values.strategy & cfsRecursive) != 0;
  for (;;) {
    m_link->SetLinkState(kLinkNotWatched);
    if (!m_watchPath.empty() && IsFolder(m_watchPath) && watcher->Open(m_watchPath, recursive)) {
      m_link->SetLinkState(kLinkWatched);
      Scan(m_watchPath, 0);
      for (;;) {
        CFolderWatcher::Wait wait = watcher->WaitForChange(m_stopEvent, m_rescanInterval);
        if (wait == CFolderWatcher::Wait::kStopped) return;
        if (wait == CFolderWatcher::Wait::kFailed) break;
        Scan(m_watchPath, 0);
      }
      watcher->Close();
      m_link->SetLinkState(kLinkNotWatched);
    }
    if (kelo::sys::SleepOrStop(m_stopEvent, m_retryDelay)) return;
  }
}

void CFileNotificationDrive::Run() {
  m_link->SetLinkState(kLinkNotWatched);
  CDriveWatcher drives;
  if (!drives.Open()) return;
  m_link->SetLinkState(kLinkWatched);
  for (;;) {
    CDriveWatcher::Wait wait = drives.WaitForArrival(m_stopEvent, m_rescanInterval);
    if (wait == CDriveWatcher::Wait::kStopped || wait == CDriveWatcher::Wait::kFailed) return;
    for (std::string drive = drives.PopDrive(); !drive.empty(); drive = drives.PopDrive()) {
      if (IsStopped()) return;
      Scan(PathOnDrive(drive, m_watchPath), 0);
    }
  }
}

void CFileNotificationNone::Run() {
  for (;;) {
    m_link->SetLinkState(kLinkNotWatched);
    if (!m_watchPath.empty() && IsFolder(m_watchPath)) {
      m_link->SetLinkState(kLinkWatched);
      while (IsFolder(m_watchPath)) {
        if (IsStopped()) return;
        if (!Scan(m_watchPath, 0) && kelo::sys::SleepOrStop(m_stopEvent, m_retryDelay)) return;
      }
      m_link->SetLinkState(kLinkNotWatched);
    }
    if (kelo::sys::SleepOrStop(m_stopEvent, m_retryDelay)) return;
  }
}

CManagedObjectPtr<CFileNotification> CreateFileNotification(const FileParameterValues& values) {
  if ((values.strategy & cfsNoNotification) == 0) return MakeManaged<CFileNotificationDirectory>();
  if (values.type == cftDrive) return MakeManaged<CFileNotificationDrive>();
  return MakeManaged<CFileNotificationNone>();
}

}  // namespace kelo::commfile

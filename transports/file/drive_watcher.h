// Arrival of drives. Linux has no drive letters: a drive is a mount point,
// and one arrives when the mount table (/proc/self/mounts) gains a local
// block device. A watcher belongs to the thread that opened it.
#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::commfile {

struct MountEntry {
  std::string device;
  std::string mountPoint;
  std::string type;
};

// Entries of a mount table text; the octal escapes of names are undone.
std::vector<MountEntry> ParseMountTable(const std::string& text);
// Removable and fixed drives count; network, memory and system mounts not.
bool IsLocalDrive(const MountEntry& entry);
// The place on an arrived drive: the main path's drive part ("A:", or "?:"
// for any drive) stands for the drive, the rest of it is the folder on it.
std::string PathOnDrive(const std::string& mountPoint, const std::string& mainPath);

class CDriveWatcher {
 public:
  static constexpr size_t kMaxQueued = 64;

  explicit CDriveWatcher(std::string mountTable = "/proc/self/mounts") : table_(std::move(mountTable)) {}
  ~CDriveWatcher();
  CDriveWatcher(const CDriveWatcher&) = delete;
  CDriveWatcher& operator=(const CDriveWatcher&) = delete;

  // Takes the drives present now as known; they are not reported.
  bool Open();
  enum class Wait { kArrival, kTimeout, kStopped, kFailed };
  Wait WaitForArrival(HANDLE stopEvent, DWORD timeout);
  // The oldest arrived drive's mount point; empty when none.
  std::string PopDrive();
  // Compares the table with the known drives and queues the new ones.
  bool Refresh();

 private:
  std::string table_;
  int fd_ = -1;
  std::set<std::string> known_;
  std::deque<std::string> arrived_;
};

}  // namespace kelo::commfile

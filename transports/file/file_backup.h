// Copies a read device file into the backup folder before it is deleted.
// An existing copy is never overwritten: the copy takes the first free name
// of name, name-0, name-1 ... name-58.
#pragma once

#include <string>

#include "platform/corelib/system/managed_object.h"

namespace kelo::commfile {

class CFileBackup : public kelo::corelib::CManagedObject {
 public:
  static constexpr int kAttempts = 60;

  explicit CFileBackup(std::string folder) : folder_(std::move(folder)) {}
  // False when no copy could be made; a failed copy leaves nothing behind.
  bool Backup(const std::string& path);

 private:
  std::string folder_;
};

// Copies a regular file to a new file; false when the target exists or the
// copy fails (a partial target is removed).
bool CopyToNewFile(const std::string& source, const std::string& target);
// Creates the missing folders of a path (the last part is a file when told).
bool CreateFolders(const std::string& path, bool lastIsFile);

}  // namespace kelo::commfile

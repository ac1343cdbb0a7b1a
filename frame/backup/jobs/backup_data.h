// IBackupData: what a backup job needs of the application it runs in, so
// that the jobs stay headless: the data files a backup carries, the names
// it gives the archive, the document windows it closes, and the right and
// the audit entry that removing what was backed up takes.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "frame/backup/jobs/backup_protocol.h"

namespace kelo::backup {

class IBackupData {
 public:
  virtual ~IBackupData() = default;
  // The folder the data files keep their paths below.
  virtual std::filesystem::path BaseFolder() = 0;
  // The database, user and settings files, in the order they are written.
  virtual std::vector<std::filesystem::path> DataFiles() = 0;
  // The product's base name, which names the archive.
  virtual std::string BaseName() = 0;
  // Open records must not change while they are copied.
  virtual void CloseDocumentWindows() = 0;
  // Whether the logged-in user may have backed-up records removed; asked
  // before a run that removes them starts.
  virtual bool MayRemoveBackedUp() = 0;
  // One entry per run that removed records.
  virtual bool AuditRemoval(std::time_t from, std::time_t to, const std::string& target, std::int64_t removed) = 0;
  // A new excerpt of the live audit trail, made on the job's thread once
  // per collection; none: the backup carries no audit trail.
  virtual kelo::corelib::CManagedObjectPtr<CRazuProtocol> NewAuditExcerpt() { return nullptr; }
};

}  // namespace kelo::backup

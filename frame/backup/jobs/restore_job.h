// CRazuExecuteRestore: brings a backup folder back into the live data.
// Missing records and printouts are copied into the records folder; the
// database and user files are replaced by the backup's; the backup's audit
// trail is merged with the live one by date; the backup's settings only
// raise the live device counter.
//
// A backup folder is outside input. It is read in full and planned before
// anything changes: a backup that holds a manifest must hold just the
// files it lists, each with its digest, and be marked complete; in a
// backup without one (of an earlier version, or whose manifest was lost)
// every file must read whole as its kind (its header, directory, streams
// and properties, and the class of its root), and it is restored with a
// warning. A file of another kind, a link, a record path without a device
// folder ("{...}"), or one that would leave the records folder (a ".." or
// an absolute part) fails the restore with nothing changed, and so does a
// database or user file that does not open as one, and a file the restore
// opens by its ANSI path (a database, user, audit or settings file, of
// the backup or the profile) whose name the ANSI code page cannot hold.
// Each file that cannot be taken is named.
// The plan is then carried out as a whole: the live files are kept as
// "<file>.bku" until their replacements are all in place, and a failed
// step (a full medium among them, which it names) puts back what was done
// before it and removes what it copied.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/backup/jobs/backup_job.h"
#include "frame/backup/jobs/backup_manifest.h"
#include "frame/backup/jobs/restore_data.h"
#include "store/kelo_store_protocols.h"

namespace kelo::backup {

// The place below the records folder of a record file at path in a
// backup: its part from the last "{" on, which must close with a "}" and
// hold no ".", ".." or root; empty when there is none.
std::filesystem::path RecordPlace(const std::string& path);

class CRazuExecuteRestore : public CRazuExecute {
 public:
  // data outlives the job.
  explicit CRazuExecuteRestore(IRestoreData& data);
  ~CRazuExecuteRestore() override;

  // Refuses a restore the user may not make.
  bool Trigger() override;

 protected:
  HRESULT Transfer() override;

 private:
  struct Plan {
    // Backup file → where it goes, for records that are missing.
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> records;
    // Replacement → live file, in the order of the replacements.
    std::map<std::filesystem::path, std::filesystem::path> replacements;
    std::filesystem::path audit_trail;
    std::filesystem::path settings;
    std::filesystem::path root;
    // What the backup's manifest lists and the walk has not met yet; none
    // for a backup that holds no manifest.
    std::optional<ManifestDigests> manifest;
  };

  // What a restore made in the records folder, to be removed when it
  // fails.
  struct Copied {
    std::vector<std::filesystem::path> records;
    // Each below the one before it, or beside it.
    std::vector<std::filesystem::path> folders;
  };

  // "Cannot restore [<path>]: <reason>" (no reason: none after the path).
  void Refuse(const std::filesystem::path& path, const std::string& reason);
  // Whether the ANSI code page holds the names of the live audit trail and
  // of the work folder; false, naming the first it does not.
  bool LivePathsHeld();
  // The backup's manifest into the plan; false, naming it, when it is no
  // manifest or marks the backup incomplete.
  bool ReadManifest(Plan* plan);
  // Whether the file at path is one the manifest lists, with its digest.
  bool MatchesManifest(const std::filesystem::path& path, Plan* plan);
  // Whether the walk met every file the manifest lists.
  bool AllListedFound(const Plan& plan);

  // Whether the backup's database and user file open as their engines
  // open them; false, naming the first that does not.
  bool IncomingFilesOpen(const Plan& plan);
  // The plan of the whole folder; false, naming each file that cannot be
  // taken, or on cancel.
  bool PlanFolder(const std::filesystem::path& folder, Plan* plan);
  // False, with why when that is more than the path says, when the file
  // cannot be taken.
  bool PlanFile(const std::filesystem::path& path, Plan* plan, std::string* reason);
  bool Restore(Plan& plan);
  // The live trail and the backup's, by date, into a new file of the work
  // folder; empty when they cannot be merged.
  std::filesystem::path MergeAuditTrail(const std::filesystem::path& backup_trail);
  // The entries of both lists by date into merged: the earlier first, the
  // live one first on equal dates, an entry both hold once.
  bool MergeEntries(const kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreProtocols>& live,
                    const kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreProtocols>& backup, kelo::store::CKeloStoreProtocols& merged);
  // False, saying why, at the first record that cannot be copied.
  bool CopyRecords(const Plan& plan, Copied* copied);
  bool ApplyReplacements(const std::map<std::filesystem::path, std::filesystem::path>& replacements);

  IRestoreData& data_;
};

}  // namespace kelo::backup

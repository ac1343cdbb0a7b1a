// CRazuExecuteBackup: the steps every backup shares, whatever its target.
// It collects the record files of the range, writes for each record a tree
// of the record and its printout (each at most once) to the target through
// WriteTree, keeps in the file list what went where, verifies every copy
// against its source by MD5, and, when asked, removes what was backed up.
// Each pass first writes the data files (database, user, settings). Each
// record's tree also carries the audit-trail excerpt up to the later date
// of the record and its printout, and a pass ends with the excerpt up to
// the end of the range: the excerpt's name on the target is always the
// same, so each copy replaces the one before and only the last one is
// verified. Removing what was backed up also cuts the exported entries
// out of the live audit trail.
//
// Removing what was backed up takes a right of the user, which Trigger
// asks before the run starts; a run that removed records writes one audit
// entry.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "frame/backup/jobs/backup_data.h"
#include "frame/backup/jobs/backup_job.h"
#include "frame/backup/jobs/backup_manifest.h"
#include "frame/backup/jobs/backup_protocol.h"
#include "frame/backup/jobs/file_searcher.h"
#include "platform/base/mutex.h"
#include "platform/stg/storage.h"

namespace kelo::backup {

class CFolderStorage;

inline constexpr char kRecordsFolder[] = "Records";
// Between tries to open a copy on a medium that is not ready yet.
inline constexpr DWORD kNotReadyWait = 100;

// The MD5 of a file's bytes; false when the file cannot be read. While its
// medium is not ready the open is tried again each time wait_for_medium
// answers true (none: no retry).
bool HashFile(const std::filesystem::path& path, std::vector<unsigned char>* digest,
              const std::function<bool()>& wait_for_medium = {});
// Same bytes by their MD5; copy_digest, when given, gets the copy's.
bool CompareFiles(const std::filesystem::path& source, const std::filesystem::path& copy,
                  const std::function<bool()>& wait_for_medium = {},
                  std::vector<unsigned char>* copy_digest = nullptr);

// The MD5 of the bytes that read hands, block by block, to the sink it is
// given; false when read fails.
using BlockSink = std::function<bool(const char* data, size_t size)>;
bool HashBlocks(const std::function<bool(const BlockSink&)>& read, std::vector<unsigned char>* digest);

// Each staged file of a tree with its path inside the tree, folders before
// what follows them, in the tree's order; stops at the first visit that
// answers a negative result and answers it.
template <class Visit>
HRESULT WalkTree(IStorage* tree, const std::string& prefix, Visit&& visit);

class CRazuExecuteBackup : public CRazuExecute {
 public:
  // data outlives the job.
  explicit CRazuExecuteBackup(IBackupData& data);
  ~CRazuExecuteBackup() override;

  // Refuses a run that removes what it backed up when the user may not.
  bool Trigger() override;
  // The file list of the run, while there is one: any reader may look at
  // what the run has found and written so far.
  std::string GetFileListPath();

 protected:
  bool ExitThread() override;
  HRESULT BeginJob() override;
  HRESULT CollectFiles() override;
  HRESULT Verify() override;
  HRESULT Cleanup() override;
  HRESULT CheckRemaining() override;
  void EndJob() override;

  // The folder below which written files are read back; empty here.
  virtual std::filesystem::path GetTargetRoot() { return {}; }
  // Writes one tree to the target.
  virtual HRESULT WriteTree(IStorage* tree);
  // Whether the copy at target (its path inside the backup, "/" first)
  // holds the source's bytes, and the copy's MD5; read below GetTargetRoot
  // here.
  virtual bool CompareCopy(const std::string& source, const std::string& target, std::vector<unsigned char>* digest);
  // Once every copy of the pass is verified: marks the pass's archive on
  // the target complete, with each copy's digest by its path inside the
  // archive. Nothing here.
  virtual HRESULT SealTarget(const ManifestDigests& /*digests*/) { return S_OK; }
  // "<base>.<from as %y%m%d>".
  virtual std::string GetArchiveName();

  HRESULT TransferPass();
  // A copy's path inside the archive, as its manifest lists it; target as
  // the file list gives it.
  static std::string PathInArchive(const std::string& target, const std::string& archive);
  // The files the pass wrote, for a target's full-disk decision.
  std::int64_t ProcessedCount();
  const kelo::corelib::CManagedObjectPtr<CRazuFileSearcher>& searcher() const { return searcher_; }
  IBackupData& data() { return data_; }

 private:
  HRESULT TransferOne(const std::string& source, const std::filesystem::path& base, const std::string& prefix,
                      bool is_record);
  HRESULT StageRecord(CFolderStorage& tree, const std::string& source, const std::filesystem::path& base,
                      const std::string& prefix);
  // TransferPass's copies, the data files first.
  HRESULT TransferCache();
  // The audit-trail excerpt of this collection, started at its first date;
  // E_FAIL, naming the path, when a path it hands on cannot be.
  HRESULT StartAuditExcerpt();
  void MarkTreeProcessed(IStorage* tree);
  // Stages the excerpt up to limit below the archive; staged tells whether
  // it put a file in. False when the excerpt cannot be written.
  bool AddAuditExcerpt(CFolderStorage& tree, std::time_t limit, bool* staged);
  HRESULT WriteFinalExcerpt();
  HRESULT TrimAuditTrail(const std::string& exported);
  void RemoveListCaches();
  void DropSearcher();

  IBackupData& data_;
  kelo::corelib::CManagedObjectPtr<CRazuFileSearcher> searcher_;
  // From the first pass of a collection to the next collection.
  kelo::corelib::CManagedObjectPtr<CRazuProtocol> excerpt_;
  std::int64_t removed_ = 0;
  // The application's, in their one spelling, from the start of a run.
  std::filesystem::path base_folder_;
  std::vector<std::filesystem::path> data_files_;
  kelo::Mutex list_lock_;
  std::string list_path_ KELO_GUARDED_BY(list_lock_);
};

}  // namespace kelo::backup

#include "frame/backup/jobs/tree_walk_inl.h"

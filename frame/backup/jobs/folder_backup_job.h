// CRazuExecuteFolder: the backup whose target is a folder (a local or
// network folder, a removable drive). Each tree is copied as plain files
// below the target folder, every copy read-only for its owner alone (0400,
// the manifest too: the copies hold the users' file); a file already there is
// kept aside until its new copy is complete. When the drive runs full, the
// copy that did not fit waits until another medium takes it ("Please
// insert writable disk"), and the backup goes on there under the next free
// archive name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frame/backup/jobs/file_backup_job.h"
#include "platform/base/mutex.h"

namespace kelo::backup {

// Errors of a medium that is not (yet) there to be written.
bool IsNotReady(int error);
bool IsFull(int error);

class CRazuExecuteFolder : public CRazuExecuteBackup {
 public:
  explicit CRazuExecuteFolder(IBackupData& data);
  ~CRazuExecuteFolder() override;

  void SetTargetFolder(const std::string& folder);
  std::string GetTargetFolder();

  // Copies the source to the target, read-only, keeping a target that was
  // there as "<target>.bku" until the copy is complete; source_digest,
  // when given, gets the MD5 of the bytes copied. kTargetFull when the
  // medium is full or not there.
  HRESULT CopyWithBackup(const std::filesystem::path& source, const std::filesystem::path& target,
                         std::vector<unsigned char>* source_digest = nullptr);

  // How long a full or absent medium is waited for between tries.
  static constexpr DWORD kRetryWait = 1000;

 protected:
  HRESULT PrepareTarget() override;
  HRESULT Transfer() override;
  std::filesystem::path GetTargetRoot() override { return GetTargetFolder(); }
  // Copies the tree's files under names of their own; they take their
  // names, after one flush of the medium for many, when enough are
  // waiting and before the pass is verified.
  HRESULT WriteTree(IStorage* tree) override;
  HRESULT Verify() override;
  // A copy this run made is read back once and compared with the digest
  // its source had while it was copied; any other as the base class does.
  bool CompareCopy(const std::string& source, const std::string& target, std::vector<unsigned char>* digest) override;
  std::string GetArchiveName() override;
  // Replaces the archive's manifest, marked incomplete since its pass
  // began, by the complete one.
  HRESULT SealTarget(const ManifestDigests& digests) override;

 private:
  HRESULT CopyNew(const std::filesystem::path& source, const std::filesystem::path& target,
                  std::vector<unsigned char>* source_digest);
  // The source copied beside the target under a name of its own, to take
  // the target's name in PlaceStaged; kTargetFull as CopyWithBackup.
  HRESULT StageCopy(const std::filesystem::path& source, const std::filesystem::path& target,
                    std::vector<unsigned char>* source_digest);
  // Flushes the medium, then gives every staged copy its name, keeping a
  // file that was there aside until its copy has the name; a copy that
  // cannot be placed is removed.
  HRESULT PlaceStaged();
  HRESULT PlaceCopy(const std::filesystem::path& part, const std::filesystem::path& target);
  // Removes the staged copies, which never take their names.
  void DiscardStaged();
  std::filesystem::path ManifestPath();
  // The pass's archive, marked incomplete before anything is copied there.
  HRESULT StartManifest();
  // Retries the copy that did not fit until a medium takes it, or cancel or stop.
  HRESULT WaitForMedium();

  kelo::Mutex lock_;
  std::string target_folder_ KELO_GUARDED_BY(lock_);
  // Touched on the worker alone.
  std::filesystem::path pending_source_;
  // Inside the target folder.
  std::filesystem::path pending_target_;
  unsigned long archive_number_ = 0;
  // The MD5 of each source as it was copied, by the copy's path inside the
  // target folder, until the copy is verified.
  std::map<std::filesystem::path, std::vector<unsigned char>> source_digests_;
  // Staged copy by the target it is for, and their bytes.
  std::map<std::filesystem::path, std::filesystem::path> staged_;
  std::int64_t staged_bytes_ = 0;
  // The folder the last copy went to, made in this pass.
  std::filesystem::path made_folder_;
};

}  // namespace kelo::backup

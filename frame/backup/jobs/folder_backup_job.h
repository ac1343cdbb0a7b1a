// CRazuExecuteFolder: the backup whose target is a folder (a local or
// network folder, a removable drive). Each tree is copied as plain files
// below the target folder, every copy read-only; a file already there is
// kept aside until its new copy is complete. When the drive runs full, the
// copy that did not fit waits until another medium takes it ("Please
// insert writable disk"), and the backup goes on there under the next free
// archive name.
#pragma once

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
  HRESULT WriteTree(IStorage* tree) override;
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
};

}  // namespace kelo::backup

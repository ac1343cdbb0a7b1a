// CRazuExecuteRom: the backup whose target is a recordable disc, or a disc
// image file standing in for one. The burner starts, and the recorders are
// listed, when the job's thread starts. Each pass waits for a writable
// medium in the chosen recorder ("Please insert writable disk"), stages
// tree after tree over the medium's earlier sessions, writes them as one
// new session, and verifies every written file by reading it back from
// the medium's sessions. A tree the medium has no room left for stays for
// the next medium, which must have room for it; a pass that staged nothing
// burns nothing.
//
// Each session carries the archive's manifest, with the MD5 each source had
// when it was staged; a copy verifies against that digest. A session
// replaces the earlier session's files of the same name, the manifest
// among them, so its manifest also lists the earlier sessions' files of the
// archive that it does not replace. An archive that earlier sessions left
// without a manifest (an earlier version's) gets none, and restores with a
// warning as before.
//
// The burner belongs to the job's worker; the user interface reaches only
// its own locked status, progress and cancel, and the job's copies of the
// recorder list and the selection, under the job's lock.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frame/backup/disc/disc_master.h"
#include "frame/backup/jobs/file_backup_job.h"
#include "platform/base/mutex.h"

namespace kelo::backup {

class CRazuExecuteRom : public CRazuExecuteBackup {
 public:
  explicit CRazuExecuteRom(IBackupData& data);
  ~CRazuExecuteRom() override;

  void SetCancel(bool cancel) override;
  // The burner's status texts first, then the job's own messages.
  CString PopMessage() override;
  // The burner's progress while it writes, the job's own otherwise.
  USHORT GetPercent() override;

  // The recorder the next pass writes to, by name; false for none.
  bool SelectRecorder(const std::string& name);
  // The recorders the thread found when it started, by name.
  RecorderMap GetRecorders();
  // A disc image file as a recorder (named by its path): listed when it is
  // named before the thread starts, else taken by the next pass;
  // capacity_blocks 0 leaves its room to the file system.
  void AddImageRecorder(const std::string& path, LONG capacity_blocks = 0);

  // Between looks at a recorder that holds no writable medium.
  static constexpr DWORD kMediumRetryWait = 100;

 protected:
  HRESULT Initialize() override;
  HRESULT PrepareTarget() override;
  HRESULT Transfer() override;
  HRESULT Verify() override;
  HRESULT ReleaseTarget() override;
  HRESULT Shutdown() override;
  void EndJob() override;
  std::filesystem::path GetTargetRoot() override;
  HRESULT WriteTree(IStorage* tree) override;
  bool CompareCopy(const std::string& source, const std::string& target, std::vector<unsigned char>* digest) override;

 private:
  // The image recorders handed over by the user interface.
  void TakeImages();
  // Those and the selection.
  std::string TakeSelection();
  // The prepared medium takes data and has room for the tree refused last.
  bool MediumReady();
  // What the prepared medium's earlier sessions hold of the archive's manifest.
  void ReadEarlierManifest();
  // The blocks the session's manifest may take with files more entries.
  LONG ManifestBlocks(size_t files) const;
  // Stages the session's manifest; false when it cannot be written.
  bool StageManifest();
  // The staged manifest as the burned session holds it.
  bool VerifyManifest();

  // Touched on the worker alone, but for its own locked status, progress
  // and cancel.
  CDiscMaster2 master_;
  kelo::Mutex lock_;
  std::string selected_ KELO_GUARDED_BY(lock_);
  RecorderMap recorders_ KELO_GUARDED_BY(lock_);
  std::vector<std::pair<std::string, LONG>> new_images_ KELO_GUARDED_BY(lock_);
  // Touched on the worker alone: what the prepared medium's new session
  // holds so far, and the room the tree that did not fit needs.
  LONG staged_blocks_ = 0;
  LONG needed_blocks_ = 0;
  // The MD5 of each staged source, by its target as the file list gives it.
  std::map<std::string, std::vector<unsigned char>> staged_digests_;
  // The earlier sessions' manifest of the archive, by path inside it;
  // empty when they hold no archive of this name.
  ManifestDigests earlier_digests_;
  // Earlier sessions hold the archive without a manifest this session can
  // stand on: the session gets none.
  bool unverifiable_archive_ = false;
  // The manifest text staged for the session; empty when none is.
  std::string staged_manifest_;
};

}  // namespace kelo::backup

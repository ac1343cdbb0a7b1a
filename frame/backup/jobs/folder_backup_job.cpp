#include "frame/backup/jobs/folder_backup_job.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "frame/backup/jobs/ansi_path.h"
#include "frame/backup/jobs/file_copy.h"
#include "frame/backup/jobs/file_placement.h"
#include "frame/backup/staging/folder_storage.h"

namespace kelo::backup {

namespace fs = std::filesystem;

namespace {

constexpr char kKeptAside[] = ".bku";
constexpr char kPart[] = ".part";
// Copies waiting for one flush of the medium before they take their
// names: one flush per file would cost more than the copies.
constexpr size_t kStagedFiles = 1000;
constexpr std::int64_t kStagedBytes = std::int64_t{256} << 20;

// 0, or the errno of the first failure; a copy that failed is removed.
// The copy takes the target's name only once all of it is on the medium.
int CopyFileExclusive(const fs::path& source, const fs::path& target, std::vector<unsigned char>* source_digest) {
  const fs::path part = target.string() + kPart;
  // What a killed backup left there; the name is this job's own.
  (void)::unlink(part.c_str());
  int error = CopyToNewFile(source, part, kBackupCopyMode, source_digest);
  if (error == 0 && !RenameUnlessTaken(part, target)) error = errno;
  if (error != 0) ::unlink(part.c_str());
  return error;
}

// The mode stays as it was: rename keeps it, and a read-only file moves.
bool MoveKeepingMode(const fs::path& from, const fs::path& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

bool DeleteForced(const fs::path& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

}  // namespace

bool IsNotReady(int error) { return error == ENOMEDIUM || error == EAGAIN; }
bool IsFull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

CRazuExecuteFolder::CRazuExecuteFolder(IBackupData& data) : CRazuExecuteBackup(data) {}

CRazuExecuteFolder::~CRazuExecuteFolder() { Stop(); }

void CRazuExecuteFolder::SetTargetFolder(const std::string& folder) {
  // The one spelling that the copies are verified by, also when the user
  // names another medium while the run waits for one.
  const std::string normal = AbsoluteOf(folder).string();
  kelo::MutexLock hold(lock_);
  target_folder_ = normal;
}

std::string CRazuExecuteFolder::GetTargetFolder() {
  kelo::MutexLock hold(lock_);
  return target_folder_;
}

std::string CRazuExecuteFolder::GetArchiveName() {
  const std::string name = CRazuExecuteBackup::GetArchiveName();
  return archive_number_ == 0 ? name : name + "." + std::to_string(archive_number_);
}

HRESULT CRazuExecuteFolder::CopyNew(const fs::path& source, const fs::path& target,
                                    std::vector<unsigned char>* source_digest) {
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  int copied = error ? error.value() : CopyFileExclusive(source, target, source_digest);
  if (copied == 0) return S_OK;
  return IsFull(copied) || IsNotReady(copied) ? kTargetFull : E_FAIL;
}

HRESULT CRazuExecuteFolder::CopyWithBackup(const fs::path& source, const fs::path& target,
                                           std::vector<unsigned char>* source_digest) {
  if (source.empty() || target.empty()) return E_FAIL;
  std::error_code error;
  if (!fs::exists(fs::symlink_status(target, error))) return CopyNew(source, target, source_digest);
  fs::path aside = target;
  aside += kKeptAside;
  if (!MoveKeepingMode(target, aside)) return E_FAIL;
  const HRESULT copied = CopyNew(source, target, source_digest);
  if (FAILED(copied)) {
    (void)MoveKeepingMode(aside, target);
  } else if (!DeleteForced(aside)) {
    PushMessage(("Could not remove " + ShownPath(aside)).c_str());
  }
  return copied;
}

HRESULT CRazuExecuteFolder::WriteTree(IStorage* tree) {
  const fs::path folder = GetTargetFolder();
  if (folder.empty()) return E_FAIL;
  const HRESULT written = WalkTree(tree, "", [this, &folder](const std::string& source, const std::string& target) {
    const fs::path inside = fs::path(target).relative_path();
    std::vector<unsigned char> digest;
    const HRESULT copied = StageCopy(source, folder / inside, &digest);
    // A later copy to the same place replaces the one before.
    if (SUCCEEDED(copied)) source_digests_[inside] = std::move(digest);
    if (copied == kTargetFull) {
      pending_source_ = source;
      pending_target_ = inside;
    }
    return copied;
  });
  if (FAILED(written) || (staged_.size() < kStagedFiles && staged_bytes_ < kStagedBytes)) return written;
  return PlaceStaged();
}

HRESULT CRazuExecuteFolder::StageCopy(const fs::path& source, const fs::path& target,
                                      std::vector<unsigned char>* source_digest) {
  if (source.empty() || target.empty()) return E_FAIL;
  std::error_code error;
  // The records of a device follow each other: their folder is made once.
  if (target.parent_path() != made_folder_) fs::create_directories(target.parent_path(), error);
  made_folder_ = error ? fs::path() : target.parent_path();
  const fs::path part = target.string() + kPart;
  staged_.erase(target);
  // Read-only from the start: the rename gives it its name as it is.
  const auto copy = [&] { return CopyToNewFile(source, part, kBackupCopyMode, source_digest, Flush::kByCaller); };
  int copied = error ? error.value() : copy();
  // What a killed backup left there, or an earlier copy of this pass that
  // has not taken its name yet; the name is this job's own.
  if (copied == EEXIST && ::unlink(part.c_str()) == 0) copied = copy();
  if (copied != 0) return IsFull(copied) || IsNotReady(copied) ? kTargetFull : E_FAIL;
  staged_[target] = part;
  staged_bytes_ += static_cast<std::int64_t>(fs::file_size(part, error));
  return S_OK;
}

HRESULT CRazuExecuteFolder::PlaceStaged() {
  if (staged_.empty()) return S_OK;
  std::map<fs::path, fs::path> staged;
  staged.swap(staged_);
  staged_bytes_ = 0;
  // Every staged copy on the medium before the first of them takes its
  // name, so that no name ever shows part of a copy.
  const Descriptor folder(::open(GetTargetFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  HRESULT result = folder.get() >= 0 && ::syncfs(folder.get()) == 0 ? S_OK : E_FAIL;
  for (const auto& [target, part] : staged) {
    if (SUCCEEDED(result)) result = PlaceCopy(part, target);
    if (FAILED(result)) (void)::unlink(part.c_str());
  }
  // The names too, before the run goes on: a cleaning run removes the
  // sources once the backup is verified.
  if (SUCCEEDED(result) && ::syncfs(folder.get()) != 0) result = E_FAIL;
  return result;
}

HRESULT CRazuExecuteFolder::PlaceCopy(const fs::path& part, const fs::path& target) {
  // Most copies are new to the medium: a file there shows as the rename's refusal.
  if (RenameUnlessTaken(part, target)) return S_OK;
  if (errno != EEXIST) return E_FAIL;
  fs::path aside = target;
  aside += kKeptAside;
  if (!MoveKeepingMode(target, aside)) return E_FAIL;
  if (!RenameUnlessTaken(part, target)) {
    (void)MoveKeepingMode(aside, target);
    return E_FAIL;
  }
  if (!DeleteForced(aside)) PushMessage(("Could not remove " + ShownPath(aside)).c_str());
  return S_OK;
}

void CRazuExecuteFolder::DiscardStaged() {
  for (const auto& [target, part] : staged_) (void)::unlink(part.c_str());
  staged_.clear();
  staged_bytes_ = 0;
}

HRESULT CRazuExecuteFolder::Verify() {
  const HRESULT placed = PlaceStaged();
  if (FAILED(placed)) {
    PushMessage("Error while copying");
    return placed;
  }
  return CRazuExecuteBackup::Verify();
}

bool CRazuExecuteFolder::CompareCopy(const std::string& source, const std::string& target,
                                     std::vector<unsigned char>* digest) {
  const fs::path inside = fs::path(target).relative_path();
  const auto copied = source_digests_.find(inside);
  if (copied == source_digests_.end()) return CRazuExecuteBackup::CompareCopy(source, target, digest);
  const std::vector<unsigned char> source_digest = std::move(copied->second);
  source_digests_.erase(copied);
  const fs::path copy = GetTargetRoot() / inside;
  SetCurrentItem(ShownPath(copy).c_str(), true);
  if (!HashFile(copy, digest, [this] { return WaitBeforeRetry(kNotReadyWait); })) return false;
  return *digest == source_digest;
}

HRESULT CRazuExecuteFolder::WaitForMedium() {
  HRESULT result = S_OK;
  while (!pending_source_.empty()) {
    // The medium may be another folder by now: the target follows it.
    const fs::path source = pending_source_, target = fs::path(GetTargetFolder()) / pending_target_;
    result = CopyWithBackup(source, target);
    if (SUCCEEDED(result)) {
      // The probe only proves the medium takes the file; its folders stay.
      (void)DeleteForced(target);
      break;
    }
    if (result != kTargetFull) break;
    SetStatusText("Please insert writable disk");
    if (!WaitBeforeRetry(kRetryWait)) {
      result = IsCancelled() ? kCancelled : result;
      break;
    }
  }
  pending_source_.clear();
  pending_target_.clear();
  return result;
}

HRESULT CRazuExecuteFolder::PrepareTarget() {
  DiscardStaged();
  made_folder_.clear();
  const HRESULT waited = WaitForMedium();
  archive_number_ = 0;
  // A pass writes a new archive: no copy of an earlier one is verified again.
  source_digests_.clear();
  if (FAILED(waited)) return waited;
  const fs::path folder = GetTargetFolder();
  while (!IsCancelled() && !IsStopSignaled()) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(folder / GetArchiveName(), error))) break;
    ++archive_number_;
  }
  return S_OK;
}

fs::path CRazuExecuteFolder::ManifestPath() { return fs::path(GetTargetFolder()) / GetArchiveName() / kManifestName; }

HRESULT CRazuExecuteFolder::StartManifest() {
  const fs::path manifest = ManifestPath();
  std::error_code error;
  fs::create_directories(manifest.parent_path(), error);
  if (error || WriteWholeFile(manifest, ManifestText(false, {}), kBackupCopyMode) != 0) {
    PushMessage(("Could not write [" + ShownPath(manifest) + "]").c_str());
    return E_FAIL;
  }
  // Room for the complete manifest while the medium still has it: a pass
  // ends when the medium is full.
  const fs::path sealed = manifest.string() + kPart;
  Descriptor reserve(::open(sealed.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR));
  const std::int64_t files = searcher()->GetCacheCount() + 8;
  if (reserve.get() >= 0) (void)::posix_fallocate(reserve.get(), 0, static_cast<off_t>(files * kManifestLineRoom));
  return S_OK;
}

HRESULT CRazuExecuteFolder::SealTarget(const ManifestDigests& digests) {
  const fs::path manifest = ManifestPath();
  const fs::path sealed = manifest.string() + kPart;
  if (WriteWholeFile(sealed, ManifestText(true, digests), kBackupCopyMode) == 0 &&
      ::rename(sealed.c_str(), manifest.c_str()) == 0)
    return S_OK;
  (void)::unlink(sealed.c_str());
  PushMessage(("Could not write [" + ShownPath(manifest) + "]").c_str());
  return E_FAIL;
}

HRESULT CRazuExecuteFolder::Transfer() {
  if (searcher() == nullptr) return E_FAIL;
  PushMessage("Start copying...");
  if (FAILED(StartManifest())) return E_FAIL;
  const HRESULT result = TransferPass();
  if (SUCCEEDED(result)) {
    PushMessage("Successfully copied");
    return result;
  }
  if (result == kTargetFull) {
    PushMessage("Disk full");
    // This pass's own count: each pass starts a new list of what it wrote.
    return ProcessedCount() > 0 ? S_OK : kTargetFull;
  }
  // What did not take its name stays out of the archive.
  DiscardStaged();
  if (result != kCancelled) PushMessage("Error while copying");
  return result;
}

}  // namespace kelo::backup

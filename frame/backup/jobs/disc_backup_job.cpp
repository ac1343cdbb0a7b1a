#include "frame/backup/jobs/disc_backup_job.h"

#include <cstdint>
#include <system_error>
#include <vector>

#include "frame/backup/jobs/ansi_path.h"
#include "frame/backup/jobs/file_copy.h"
#include "frame/backup/staging/folder_storage.h"
#include "platform/com/com_object.h"

namespace kelo::backup {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace fs = std::filesystem;

namespace {

constexpr ULONGLONG kBlockBytes = 2048;
// Room a session takes beside its files: volume descriptors, the path
// tables and directories of both name trees over every earlier session,
// and the image's head that each new session rewrites.
constexpr LONG kSessionBlocks = 300;
// A directory record of each name tree per staged element.
constexpr LONG kBlocksPerElement = 1;

// A manifest larger than this is no manifest of ours.
constexpr size_t kManifestBytesAtMost = size_t{64} << 20;

// The blocks a staged tree takes on a medium, and its files; -1 when it
// cannot be read.
LONG BlocksOf(IStorage* tree, size_t* files) {
  LONG blocks = 0;
  *files = 0;
  const HRESULT walked = WalkTree(tree, "", [&](const std::string& source, const std::string&) {
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(source, error);
    if (error) return E_FAIL;
    blocks += static_cast<LONG>((bytes + kBlockBytes - 1) / kBlockBytes) + kBlocksPerElement;
    ++*files;
    return S_OK;
  });
  return FAILED(walked) ? -1 : blocks;
}

std::string ArchivePath(const std::string& archive, const char* name) { return "/" + archive + "/" + name; }

}  // namespace

CRazuExecuteRom::CRazuExecuteRom(IBackupData& data) : CRazuExecuteBackup(data) {}

CRazuExecuteRom::~CRazuExecuteRom() { Stop(); }

void CRazuExecuteRom::SetCancel(bool cancel) {
  master_.SetCancel(cancel);
  CRazuExecuteBackup::SetCancel(cancel);
}

CString CRazuExecuteRom::PopMessage() {
  const std::string status = master_.PopStatus();
  if (!status.empty()) return CString(status.c_str());
  return CRazuExecuteBackup::PopMessage();
}

USHORT CRazuExecuteRom::GetPercent() {
  const USHORT burning = master_.GetProgress();
  return burning == kNoProgress ? CRazuExecuteBackup::GetPercent() : burning;
}

bool CRazuExecuteRom::SelectRecorder(const std::string& name) {
  if (name.empty()) return false;
  kelo::MutexLock hold(lock_);
  selected_ = name;
  return true;
}

RecorderMap CRazuExecuteRom::GetRecorders() {
  kelo::MutexLock hold(lock_);
  return recorders_;
}

void CRazuExecuteRom::AddImageRecorder(const std::string& path, LONG capacity_blocks) {
  kelo::MutexLock hold(lock_);
  new_images_.emplace_back(path, capacity_blocks);
}

void CRazuExecuteRom::TakeImages() {
  std::vector<std::pair<std::string, LONG>> images;
  {
    kelo::MutexLock hold(lock_);
    images.swap(new_images_);
  }
  for (const auto& [path, capacity] : images) master_.AddImageRecorder(path, capacity);
}

std::string CRazuExecuteRom::TakeSelection() {
  TakeImages();
  std::string selected;
  {
    kelo::MutexLock hold(lock_);
    selected = selected_;
  }
  master_.SelectRecorder(selected);
  return selected;
}

HRESULT CRazuExecuteRom::Initialize() {
  if (!master_.Open()) return E_FAIL;
  SetDiscAvailable(master_.IsAvailable());
  master_.ResetSelection();
  master_.EnumerateRecorders();
  // Images named before the thread started are listed beside the drives.
  TakeImages();
  // The user interface gets records of its own: the worker's change with
  // every media check.
  RecorderMap found;
  for (const auto& [name, record] : master_.GetRecorders()) {
    CManagedObjectPtr<CDiscData> copy = MakeManaged<CDiscData>();
    if (copy == nullptr) continue;
    copy->SetName(record->GetName());
    copy->SetDevicePath(record->GetDevicePath());
    copy->SetUniqueId(record->GetUniqueId());
    copy->SetVendor(record->GetVendor());
    copy->SetProduct(record->GetProduct());
    copy->SetRevision(record->GetRevision());
    copy->SetMediaKinds(record->GetMediaKinds());
    copy->SetKind(record->GetKind());
    found[name] = copy;
  }
  kelo::MutexLock hold(lock_);
  recorders_ = std::move(found);
  return S_OK;
}

HRESULT CRazuExecuteRom::PrepareTarget() {
  const std::string selected = TakeSelection();
  const CManagedObjectPtr<CDiscData> record = master_.FindRecorder(selected);
  if (record == nullptr) return E_FAIL;
  PushMessage(("Initialize Device " + record->GetDisplayName()).c_str());
  std::string seen;
  for (bool first = true;; first = false) {
    // The user may choose another recorder (or image) while the job waits.
    if (!first && master_.FindRecorder(TakeSelection()) == nullptr) return E_FAIL;
    if (MediumReady()) return S_OK;
    const std::string& error = master_.GetLastErrorText();
    if (first || error != seen) {
      if (!error.empty()) seen = error;
      SetStatusText("Please insert writable disk");
    }
    if (!WaitBeforeRetry(kMediumRetryWait)) return E_FAIL;
  }
}

bool CRazuExecuteRom::MediumReady() {
  if (!master_.PrepareDisc() || !master_.CheckMedia()) return false;
  const CManagedObjectPtr<CDiscData> record = master_.FindRecorder(master_.GetSelectedRecorder());
  if (record == nullptr || record->GetFreeBlocks() < needed_blocks_) return false;
  staged_blocks_ = kSessionBlocks;
  needed_blocks_ = 0;
  staged_digests_.clear();
  staged_manifest_.clear();
  ReadEarlierManifest();
  return true;
}

void CRazuExecuteRom::ReadEarlierManifest() {
  earlier_digests_.clear();
  unverifiable_archive_ = false;
  const std::string archive = GetArchiveName();
  if (!master_.Holds("/" + archive)) return;
  std::string text;
  const bool read = master_.ReadBack(ArchivePath(archive, kManifestName), [&text](const char* data, size_t size) {
    text.append(data, size);
    return text.size() <= kManifestBytesAtMost;
  });
  bool complete = false;
  if (read && ParseManifest(text, &complete, &earlier_digests_) && complete) return;
  earlier_digests_.clear();
  unverifiable_archive_ = true;
  PushMessage("The disc holds this backup without a manifest: its files cannot be verified");
}

LONG CRazuExecuteRom::ManifestBlocks(size_t files) const {
  if (unverifiable_archive_) return 0;
  const std::int64_t lines = static_cast<std::int64_t>(earlier_digests_.size() + staged_digests_.size() + files) + 1;
  return static_cast<LONG>((lines * kManifestLineRoom + kBlockBytes - 1) / kBlockBytes) + kBlocksPerElement;
}

bool CRazuExecuteRom::StageManifest() {
  if (unverifiable_archive_) return true;
  const std::string archive = GetArchiveName();
  // Files of earlier sessions that this one does not replace stay, and so
  // do their entries.
  ManifestDigests digests = earlier_digests_;
  for (const auto& [target, digest] : staged_digests_) digests[PathInArchive(target, archive)] = digest;
  const std::string text = ManifestText(true, digests);
  // In the run's private folder, which goes with the run, after the burn.
  const fs::path file = fs::path(searcher()->list_path()).parent_path() / kManifestName;
  CComPtr<CFolderStorage> tree = MakeComObject<CFolderStorage>();
  if (tree == nullptr || WriteWholeFile(file, text, kBackupCopyMode) != 0 ||
      FAILED(tree->AddFileNamed(file, kManifestName, archive)) || !master_.AddData(tree)) {
    PushMessage(("Could not write [" + ShownPath(ArchivePath(archive, kManifestName)) + "]").c_str());
    return false;
  }
  staged_manifest_ = text;
  return true;
}

bool CRazuExecuteRom::VerifyManifest() {
  if (staged_manifest_.empty()) return true;
  const std::string path = ArchivePath(GetArchiveName(), kManifestName);
  std::string text;
  const bool read = master_.ReadBack(path, [&](const char* data, size_t size) {
    text.append(data, size);
    return text.size() <= staged_manifest_.size();
  });
  if (read && text == staged_manifest_) return true;
  PushMessage(("Failed to verify [" + ShownPath(path) + "]").c_str());
  return false;
}

HRESULT CRazuExecuteRom::Transfer() {
  PushMessage("Create Image");
  const bool ready = searcher() != nullptr && master_.FindRecorder(master_.GetSelectedRecorder()) != nullptr;
  const HRESULT staged = ready ? TransferPass() : E_FAIL;
  ClearProgress();
  // A full image still takes a session of what fit, when anything did.
  if (FAILED(staged) && staged != kTargetFull) return staged;
  if (staged == kTargetFull && staged_blocks_ == kSessionBlocks) {
    master_.ReleaseDisc();
    return kTargetFull;
  }
  if (!StageManifest()) return E_FAIL;
  PushMessage("Start burning");
  const bool written = master_.Write();
  if (written) {
    PushMessage("Successfully burned");
  } else {
    PushMessage(master_.GetLastErrorText().c_str());
  }
  master_.ResetProgress();
  return written ? S_OK : E_FAIL;
}

HRESULT CRazuExecuteRom::Verify() {
  // The new session is read back as the medium now holds it.
  master_.ReleaseDisc();
  if (!master_.PrepareDisc()) {
    PushMessage("Verify files");
    PushMessage(master_.GetLastErrorText().c_str());
    PushMessage("Error while verifing");
    return E_FAIL;
  }
  if (!VerifyManifest()) {
    master_.ReleaseDisc();
    PushMessage("Error while verifing");
    return E_FAIL;
  }
  const HRESULT verified = CRazuExecuteBackup::Verify();
  master_.ReleaseDisc();
  return verified;
}

bool CRazuExecuteRom::CompareCopy(const std::string& source, const std::string& target,
                                  std::vector<unsigned char>* digest) {
  SetCurrentItem(ShownPath(target).c_str(), true);
  const auto read_copy = [&](const BlockSink& sink) { return master_.ReadBack(target, sink); };
  if (!HashBlocks(read_copy, digest)) return false;
  // The digest the manifest lists for the copy.
  const auto staged = staged_digests_.find(target);
  if (staged != staged_digests_.end()) return staged->second == *digest;
  std::vector<unsigned char> original;
  return HashFile(source, &original) && original == *digest;
}

HRESULT CRazuExecuteRom::ReleaseTarget() {
  master_.ReleaseDisc();
  master_.ResetSelection();
  return S_OK;
}

HRESULT CRazuExecuteRom::Shutdown() {
  master_.Close();
  return S_OK;
}

void CRazuExecuteRom::EndJob() {
  CRazuExecuteBackup::EndJob();
  // Other programs may read or write the medium between runs.
  master_.ReleaseDisc();
}

fs::path CRazuExecuteRom::GetTargetRoot() { return master_.GetSelectedRecorder(); }

HRESULT CRazuExecuteRom::WriteTree(IStorage* tree) {
  size_t files = 0;
  const LONG blocks = BlocksOf(tree, &files);
  if (blocks < 0) return E_FAIL;
  const CManagedObjectPtr<CDiscData> record = master_.FindRecorder(master_.GetSelectedRecorder());
  const LONG free_blocks = record == nullptr ? 0 : record->GetFreeBlocks();
  const LONG manifest_blocks = ManifestBlocks(files);
  if (staged_blocks_ + blocks + manifest_blocks > free_blocks) {
    needed_blocks_ = kSessionBlocks + blocks + manifest_blocks;
    return kTargetFull;
  }
  std::map<std::string, std::vector<unsigned char>> digests;
  const HRESULT hashed = WalkTree(tree, "", [&digests](const std::string& source, const std::string& target) {
    return HashFile(source, &digests[target]) ? S_OK : E_FAIL;
  });
  if (FAILED(hashed)) return E_FAIL;
  // Whatever the medium refuses waits for the next one.
  if (!master_.AddData(tree)) return kTargetFull;
  staged_blocks_ += blocks;
  // A file staged again replaces the one before, on the medium as here.
  for (auto& [target, digest] : digests) staged_digests_[target] = std::move(digest);
  return S_OK;
}

}  // namespace kelo::backup

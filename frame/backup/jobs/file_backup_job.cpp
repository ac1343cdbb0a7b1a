/*
 * Runs a backup around one searcher, whose list holds the sources found and, once written, where
 * each copy went. BeginJob settles the spelling of the paths, CollectFiles fills the list and
 * starts the audit excerpt, and TransferPass sends the data files and then the listed records
 * through TransferOne. That stages a folder tree, hands it to the target's WriteTree and marks the
 * tree's files as processed only when the write succeeded. Verify and Cleanup both rewind and
 * replay these processed entries, so neither looks at a source that was not written.
 */
#include "frame/backup/jobs/file_backup_job.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <system_error>

#include "frame/backup/jobs/ansi_path.h"
#include "frame/backup/jobs/file_copy.h"
#include "frame/backup/staging/folder_storage.h"
#include "platform/com/com_object.h"
#include "platform/sys/events.h"
#include "platform/sys/waiting.h"

namespace kelo::backup {

using kelo::corelib::MakeManaged;
using kelo::corelib::WaitForHandlesPumping;

namespace fs = std::filesystem;

namespace {

constexpr char kListCacheExtension[] = ".sld";
// AddAuditExcerpt names the excerpt on the target with this, and Cleanup finds the entry to trim
// by it, so both must keep using the same value.
constexpr char kAuditExtension[] = ".vpl";

// snprintf cuts the result at 1023 characters and still terminates it. The format must hold
// exactly one %s, as value is the sole argument.
std::string Formatted(const char* format, const std::string& value) {
  std::array<char, 1024> text{};
  std::snprintf(text.data(), text.size(), format, value.c_str());
  return text.data();
}

}  // namespace

bool HashFile(const fs::path& path, std::vector<unsigned char>* digest, const std::function<bool()>& wait_for_medium) {
  int opened = -1;
  while ((opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC)) < 0) {
    // A drive that is still spinning up answers these; anything else is final.
    if ((errno != ENOMEDIUM && errno != EAGAIN) || !wait_for_medium || !wait_for_medium()) return false;
  }
  const Descriptor file(opened);
  (void)::posix_fadvise(file.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
  Md5 md5;
  size_t size = 0;
  const std::unique_ptr<char[]> block = BlockFor(file.get(), &size);
  for (;;) {
    const ssize_t got = ::read(file.get(), block.get(), size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    // A read of 0 bytes is the end of the file, so an empty file also gets a digest, that of no
    // bytes.
    if (got == 0) return md5.Finish(digest);
    if (!md5.Add(block.get(), static_cast<size_t>(got))) return false;
  }
}

// The digest is written only after read has answered true, so a read that breaks off leaves the
// caller's vector as it was.
bool HashBlocks(const std::function<bool(const BlockSink&)>& read, std::vector<unsigned char>* digest) {
  Md5 md5;
  return read([&](const char* data, size_t size) { return md5.Add(data, size); }) && md5.Finish(digest);
}

bool CompareFiles(const fs::path& source, const fs::path& copy, const std::function<bool()>& wait_for_medium,
                  std::vector<unsigned char>* copy_digest) {
  std::vector<unsigned char> original, copied;
  // The copy is hashed first, so a copy that cannot be read ends the comparison before the source
  // is read at all.
  if (!HashFile(copy, &copied, wait_for_medium) || !HashFile(source, &original, wait_for_medium)) return false;
  // Filled before the digests are compared: the caller gets the copy's digest even when the answer
  // is false.
  if (copy_digest != nullptr) *copy_digest = copied;
  return original == copied;
}

CRazuExecuteBackup::CRazuExecuteBackup(IBackupData& data) : data_(data) {}

// Stop comes while searcher_, excerpt_ and the lock still exist. The members of a derived class
// are already gone by now, so a class whose steps use its own members has to stop the job in its
// own destructor.
CRazuExecuteBackup::~CRazuExecuteBackup() { Stop(); }

bool CRazuExecuteBackup::Trigger() {
  if ((GetOptions() & kOptionCleanup) != 0 && !data_.MayRemoveBackedUp()) {
    PushMessage("You may not remove backed-up records");
    return false;
  }
  return CRazuExecute::Trigger();
}

std::string CRazuExecuteBackup::GetFileListPath() {
  kelo::MutexLock hold(list_lock_);
  return list_path_;
}

void CRazuExecuteBackup::DropSearcher() {
  {
    // The path goes before the searcher does, so GetFileListPath no longer hands out a list that
    // is about to be dropped.
    kelo::MutexLock hold(list_lock_);
    list_path_.clear();
  }
  if (searcher_ != nullptr) searcher_->Stop();
  searcher_ = nullptr;
}

bool CRazuExecuteBackup::ExitThread() {
  DropSearcher();
  return CRazuExecute::ExitThread();
}

HRESULT CRazuExecuteBackup::BeginJob() {
  PushMessage("Closing windows...");
  data_.CloseDocumentWindows();
  // Counted anew for each run, as EndJob hands this number to the audit entry.
  removed_ = 0;
  // The file list, the staging and the verification compare paths as
  // text: each folder gets one spelling before any of them sees it.
  SetSourceFolder(AbsoluteOf(GetSourceFolder().GetString()).c_str());
  base_folder_ = AbsoluteOf(data_.BaseFolder());
  data_files_.clear();
  for (const fs::path& file : data_.DataFiles()) data_files_.push_back(AbsoluteOf(file));
  return S_OK;
}

HRESULT CRazuExecuteBackup::CollectFiles() {
  const std::string root = GetSourceFolder().GetString();
  // Dropped before anything can fail, so that a failed collection does not leave the excerpt of
  // the one before.
  excerpt_ = nullptr;
  if (root.empty()) return E_FAIL;
  DropSearcher();
  searcher_ = MakeManaged<CRazuFileSearcher>();
  if (searcher_ == nullptr) return E_FAIL;
  searcher_->SetTimeRange(GetFrom(), GetTo());
  if (!searcher_->SetRoot(root) || !searcher_->Start(0)) return E_FAIL;
  {
    kelo::MutexLock hold(list_lock_);
    list_path_ = searcher_->list_path();
  }
  PushMessage("Collecting Files");
  // The wait ends with whichever handle is signalled first, and which one it was is not looked at:
  // the searcher is stopped in each case, and IsCancelled then decides whether the list is used.
  const HANDLE ends[3] = {searcher_->GetThreadHandle(), GetEvent(0), GetCancelEvent()};
  (void)WaitForHandlesPumping(3, ends, INFINITE);
  searcher_->Stop();
  if (IsCancelled() || !searcher_->PrepareCache()) return E_FAIL;
  PushMessage(Formatted("%s Files found", std::to_string(searcher_->GetCacheCount())).c_str());
  return StartAuditExcerpt();
}

HRESULT CRazuExecuteBackup::StartAuditExcerpt() {
  excerpt_ = data_.NewAuditExcerpt();
  // Without an excerpt the backup still runs; the later steps test excerpt_ for null and leave the
  // audit trail out.
  if (excerpt_ == nullptr) return S_OK;
  // Refused before anything is written: a backup without the audit trail
  // it is to carry would look whole.
  if (const fs::path unheld = excerpt_->UnheldPath(); !unheld.empty()) {
    excerpt_ = nullptr;
    PushMessage(("Cannot back up [" + ShownPath(unheld) + "]: " + UnheldPathReason()).c_str());
    PushMessage("Error while copying");
    return E_FAIL;
  }
  return excerpt_->Init(COleDateTime(GetFrom())) ? S_OK : E_FAIL;
}

// The day is taken in local time: base name "Data" and a range that starts on 5 March 2024 give
// "Data.240305". The name depends on the start of the range alone, so all passes of a run write to
// the same archive, and so does another range that starts on the same day.
std::string CRazuExecuteBackup::GetArchiveName() {
  const std::time_t from = GetFrom();
  std::tm day{};
  localtime_r(&from, &day);
  std::array<char, 16> date{};
  std::strftime(date.data(), date.size(), "%y%m%d", &day);
  return data_.BaseName() + "." + date.data();
}

// A target has to override this; otherwise the first tree of a pass fails.
HRESULT CRazuExecuteBackup::WriteTree(IStorage* /*tree*/) { return E_FAIL; }

std::int64_t CRazuExecuteBackup::ProcessedCount() {
  return searcher_ == nullptr ? 0 : searcher_->GetProcessedCount();
}

HRESULT CRazuExecuteBackup::TransferPass() {
  if (searcher_ == nullptr || !searcher_->PrepareCache()) return E_FAIL;
  const HRESULT result = TransferCache();
  // What the pass marked is in the list file before the pass ends, however it ends.
  if (!searcher_->EndMarking() && SUCCEEDED(result)) return E_FAIL;
  // An earlier failure is passed on unchanged even when EndMarking failed too; only a success is
  // turned into E_FAIL above.
  return result;
}

HRESULT CRazuExecuteBackup::TransferCache() {
  const std::string archive = GetArchiveName();
  for (const fs::path& file : data_files_) {
    const HRESULT result = TransferOne(file.string(), base_folder_, archive, false);
    if (FAILED(result)) return result;
  }
  if (excerpt_ != nullptr) excerpt_->ForgetFiles();
  // Records go one folder below the data files, for example to "Data.240305/Records", and are
  // staged relative to the source folder instead of the application's base folder.
  const std::string records = archive + "/" + kRecordsFolder;
  const fs::path records_root = GetSourceFolder().GetString();
  CRazuPercent progress;
  const std::int64_t count = searcher_->GetCacheCount();
  progress.Init(static_cast<unsigned>(count));
  unsigned done = 0;
  for (std::string source; searcher_->NextCacheSource(&source);) {
    // Counted before the empty entries are skipped, so that the progress still reaches the full
    // count.
    progress.Set(++done);
    SetPercent(progress.Compute());
    // Cancel is looked at between records only; trees already written stay marked.
    if (IsCancelled()) return kCancelled;
    if (source.empty()) continue;
    const HRESULT result = TransferOne(source, records_root, records, true);
    if (FAILED(result)) return result;
  }
  return WriteFinalExcerpt();
}

// True with staged false covers three cases: there is no excerpt, the export failed, or it gave no
// file. Only a file that could not be put into the tree answers false, and that ends the transfer
// of the record.
bool CRazuExecuteBackup::AddAuditExcerpt(CFolderStorage& tree, std::time_t limit, bool* staged) {
  *staged = false;
  if (excerpt_ == nullptr) return true;
  // An export that failed leaves the excerpt on the target as it was.
  if (!excerpt_->ExportUntil(COleDateTime(limit), *this)) return true;
  const std::string file = excerpt_->TakeExportFile();
  if (file.empty()) return true;
  *staged = SUCCEEDED(tree.AddFileNamed(file, data_.BaseName() + kAuditExtension, GetArchiveName()));
  return *staged;
}

HRESULT CRazuExecuteBackup::WriteFinalExcerpt() {
  CComPtr<CFolderStorage> tree = MakeComObject<CFolderStorage>();
  if (tree == nullptr) return E_FAIL;
  bool staged = false;
  if (!AddAuditExcerpt(*tree, GetTo(), &staged)) return E_FAIL;
  // With no file staged the tree is empty, so nothing is written and the pass still succeeds.
  if (!staged) return S_OK;
  const HRESULT written = WriteTree(tree);
  if (SUCCEEDED(written)) MarkTreeProcessed(tree);
  return written;
}

HRESULT CRazuExecuteBackup::StageRecord(CFolderStorage& tree, const std::string& source, const fs::path& base,
                                        const std::string& prefix) {
  const bool taken = searcher_->IsProcessed(source);
  const std::string companion = searcher_->GetCompanion(source);
  // No companion counts as one already taken, so the steps below need no case of their own for it.
  const bool companion_taken = companion.empty() || searcher_->IsProcessed(companion);
  // The audit trail travels up to the later date of what the tree takes.
  std::time_t date = taken ? 0 : searcher_->GetCreationTime(source);
  // With neither file taken, a record created at 1000 and its companion at 1500 give 1500. With
  // the record already taken, date starts at 0 and the companion alone decides. If both are taken
  // it stays 0 and no excerpt is added.
  if (!companion_taken) date = std::max(date, searcher_->GetCreationTime(companion));
  bool staged = false;
  if (date != 0 && !AddAuditExcerpt(tree, date, &staged)) return E_FAIL;
  HRESULT result = S_OK;
  if (!taken) result = tree.AddFile(source, base, prefix);
  if (SUCCEEDED(result) && !companion_taken) result = tree.AddFile(companion, base, prefix);
  return FAILED(result) ? E_FAIL : S_OK;
}

HRESULT CRazuExecuteBackup::TransferOne(const std::string& source, const fs::path& base, const std::string& prefix,
                                        bool is_record) {
  CComPtr<CFolderStorage> tree = MakeComObject<CFolderStorage>();
  if (tree == nullptr) return E_FAIL;
  SetCurrentItem(ShownPath(source).c_str(), true);
  // The walk and the list need a full target path, so a missing base folder or prefix fails here
  // and not in the middle of staging.
  if (source.empty() || base.empty() || prefix.empty()) return E_FAIL;
  const HRESULT staged = is_record ? StageRecord(*tree, source, base, prefix) : tree->AddFile(source, base, prefix);
  // Staging problems come back as plain E_FAIL, while WriteTree's own code is passed on unchanged
  // for the target's steps to tell apart.
  if (FAILED(staged)) return E_FAIL;
  const HRESULT written = WriteTree(tree);
  // Marked only after the write: a tree the target refused stays unprocessed and is offered again
  // by a later pass.
  if (SUCCEEDED(written)) MarkTreeProcessed(tree);
  return written;
}

void CRazuExecuteBackup::MarkTreeProcessed(IStorage* tree) {
  // The whole tree is gathered first and marked in one call, so a record and its printout enter
  // the list together.
  std::vector<std::pair<std::string, std::string>> copies;
  (void)WalkTree(tree, "", [&copies](const std::string& source, const std::string& target) {
    copies.emplace_back(source, target);
    return S_OK;
  });
  (void)searcher_->MarkAllProcessed(copies);
}

HRESULT CRazuExecuteBackup::Verify() {
  PushMessage("Verify files");
  const fs::path root = GetTargetRoot();
  const std::int64_t count = ProcessedCount();
  // A pass that wrote nothing does not verify. ProcessedCount is also 0 without a searcher, so the
  // test of count has to stand before searcher_ is used.
  if (root.empty() || count == 0 || !searcher_->RewindProcessed()) {
    PushMessage("Error while verifing");
    return E_FAIL;
  }
  CRazuPercent progress;
  progress.Init(static_cast<unsigned>(count));
  unsigned done = 0;
  const std::string archive = GetArchiveName();
  ManifestDigests digests;
  for (std::string source, target; searcher_->NextProcessed(&source, &target);) {
    progress.Set(++done);
    SetPercent(progress.Compute());
    if (IsCancelled()) return kCancelled;
    std::vector<unsigned char> digest;
    if (!CompareCopy(source, target, &digest)) {
      PushMessage(Formatted("Failed to verify [%s]", ShownPath(source)).c_str());
      PushMessage("Error while verifing");
      return E_FAIL;
    }
    digests[PathInArchive(target, archive)] = digest;
  }
  // Reached only when every copy matched: a mismatch or a cancel returns from the loop, and the
  // archive is not sealed.
  if (FAILED(SealTarget(digests))) {
    PushMessage("Error while verifing");
    return E_FAIL;
  }
  PushMessage("Successfully verified");
  return S_OK;
}

// "/Data.240305/Records/a.x" in archive "Data.240305" gives "Records/a.x". The leading slash has
// to go first, since lexically_relative answers an empty path when one side is absolute and the
// other is not.
std::string CRazuExecuteBackup::PathInArchive(const std::string& target, const std::string& archive) {
  return fs::path(target).relative_path().lexically_relative(archive).generic_string();
}

bool CRazuExecuteBackup::CompareCopy(const std::string& source, const std::string& target,
                                     std::vector<unsigned char>* digest) {
  // Without relative_path the leading slash would make the target absolute, and joining it would
  // throw the target root away.
  const fs::path copy = GetTargetRoot() / fs::path(target).relative_path();
  SetCurrentItem(ShownPath(copy).c_str(), true);
  return CompareFiles(source, copy, [this] { return WaitBeforeRetry(kNotReadyWait); }, digest);
}

HRESULT CRazuExecuteBackup::Cleanup() {
  PushMessage("Cleanup");
  HRESULT result = S_OK;
  if (searcher_ != nullptr && searcher_->RewindProcessed()) {
    CRazuPercent progress;
    progress.Init(static_cast<unsigned>(std::max<std::int64_t>(searcher_->GetProcessedCount(), 1)));
    unsigned done = 0;
    for (std::string source, target; searcher_->NextProcessed(&source, &target);) {
      progress.Set(++done);
      SetPercent(progress.Compute());
      if (IsCancelled()) {
        result = kCancelled;
        // Leaves the loop instead of returning, so the list caches are removed after a cancel or a
        // failure as well.
        break;
      }
      SetCurrentItem(ShownPath(target).c_str(), true);
      const std::string extension = fs::path(target).extension().string();
      // The source of this entry is the exported excerpt, which tells TrimAuditTrail what to cut
      // from the live trail.
      if (extension == kAuditExtension) {
        result = TrimAuditTrail(source);
        if (FAILED(result)) break;
        continue;
      }
      // The list also holds the data files, which the application goes on using, so only the two
      // record extensions may be deleted.
      if (extension != kRecordExtension && extension != kPrintoutExtension) continue;
      std::error_code error;
      // A source that is already gone makes remove answer false and is not counted.
      if (fs::remove(source, error)) ++removed_;
    }
  }
  RemoveListCaches();
  if (SUCCEEDED(result)) PushMessage("Successfully cleaned up");
  if (FAILED(result) && result != kCancelled) PushMessage("Error while cleaning");
  return result;
}

HRESULT CRazuExecuteBackup::TrimAuditTrail(const std::string& exported) {
  if (excerpt_ == nullptr) return S_OK;
  // A Trim that fails after a cancel is reported as the cancel, so Cleanup shows no error message
  // for it.
  if (!excerpt_->Trim(exported, *this)) return IsCancelled() ? kCancelled : E_FAIL;
  // The start of the range now lies elsewhere in the shortened trail.
  return excerpt_->Init(COleDateTime(GetFrom())) ? S_OK : E_FAIL;
}

void CRazuExecuteBackup::RemoveListCaches() {
  const fs::path root = GetSourceFolder().GetString();
  if (root.empty()) return;
  std::error_code error;
  std::vector<fs::path> folders, caches;
  // Paths are only gathered here and removed afterwards, so that the tree does not change under
  // the iterator.
  for (fs::recursive_directory_iterator entry(root, error), end; !error && entry != end; entry.increment(error)) {
    std::error_code kind_error;
    // Links are passed over, so neither a link nor what it points to is removed.
    if (entry->is_symlink(kind_error)) continue;
    if (entry->is_directory(kind_error)) {
      // A folder is met before its contents, "a" before "a/b"; the last loop relies on this order
      // when it reads the vector backwards.
      folders.push_back(entry->path());
    } else if (entry->path().extension() == kListCacheExtension) {
      caches.push_back(entry->path());
    }
  }
  for (const fs::path& cache : caches) {
    std::error_code ignored;
    fs::remove(cache, ignored);
  }
  // Deepest first, so that a folder emptied by its children goes too.
  for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
    std::error_code ignored;
    // is_empty answers false on an error, so a folder that cannot be read stays. Any empty folder
    // below the source folder goes, even one this run did not empty; the source folder itself is
    // not in the vector.
    if (fs::is_empty(*folder, ignored)) fs::remove(*folder, ignored);
  }
}

// kDone says that the list has no source left to write; S_OK means that some remain or that there
// is no list.
HRESULT CRazuExecuteBackup::CheckRemaining() {
  if (searcher_ == nullptr || searcher_->GetRemainingCount() != 0) return S_OK;
  return kDone;
}

void CRazuExecuteBackup::EndJob() {
  // The option decides, not the count: a clean-up that removed nothing is entered too, with 0.
  if ((GetOptions() & kOptionCleanup) == 0) return;
  if (!data_.AuditRemoval(GetFrom(), GetTo(), GetTargetRoot().string(), removed_))
    PushMessage("The removal could not be entered in the audit trail");
}

}  // namespace kelo::backup

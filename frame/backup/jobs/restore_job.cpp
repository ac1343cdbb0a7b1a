#include "frame/backup/jobs/restore_job.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <fstream>
#include <iterator>
#include <system_error>

#include "frame/backup/jobs/ansi_path.h"
#include "frame/backup/jobs/backup_manifest.h"
#include "frame/backup/jobs/backup_protocol.h"
#include "frame/backup/jobs/file_backup_job.h"
#include "frame/backup/jobs/file_copy.h"
#include "frame/backup/jobs/file_placement.h"
#include "frame/backup/jobs/file_searcher.h"
#include "frame/backup/jobs/store_file_check.h"
#include "platform/sys/durable_files.h"
#include "platform/sys/new_file_mode.h"
#include "store/kelo_store_backups.h"
#include "store/kelo_store_file_users.h"
#include "store/kelo_store_record.h"

namespace kelo::backup {

using kelo::store::CKeloStoreFileDatabase;
using kelo::store::CKeloStoreFileProtocol;
using kelo::store::CKeloStoreFileSettings;
using kelo::store::CKeloStoreFileUsers;
using kelo::store::CKeloStoreProtocol;
using kelo::store::CKeloStoreProtocols;
using kelo::store::CKeloStoreRecord;
using kelo::storage::smfSingleReader;
using kelo::storage::smfStraight;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;

namespace {

constexpr char kDatabaseExtension[] = ".vdb";
constexpr char kUserExtension[] = ".vus";
constexpr char kAuditExtension[] = ".vpl";
constexpr char kSettingsExtension[] = ".vsg";
constexpr char kKeptAside[] = ".bku";
constexpr char kIncoming[] = ".new";
// A record on its way in: a name neither the record list nor a backup's
// search takes for a record.
constexpr char kRecordIncoming[] = ".restoring";
constexpr char kNoClass[] = "{00000000-0000-0000-0000-000000000000}";
constexpr char kPdfSignature[] = "%PDF-";

// What a file of each kind a backup holds must be when no manifest vouches
// for it: a store file whose root has one of the classes, or, for a
// printout, a file that begins as a PDF does.
struct UnlistedKind {
  const char* extension;
  const char* kind;
  std::vector<const char*> classes;
};

const std::vector<UnlistedKind>& UnlistedKinds() {
  static const std::vector<UnlistedKind> kinds{
      {kRecordExtension, "record", {CKeloStoreRecord::GetClassId()}},
      {kPrintoutExtension, "printout", {}},
      // A file never marked is what the engines make of a new one.
      {kDatabaseExtension, "database", {CKeloStoreFileDatabase::GetClassId(), kNoClass}},
      {kUserExtension, "user file", {CKeloStoreFileUsers::GetClassId(), kNoClass}},
      {kAuditExtension, "audit trail", {CKeloStoreFileProtocol::GetClassId()}},
      {kSettingsExtension, "settings file", {CKeloStoreFileSettings::GetClassId(), kNoClass}},
  };
  return kinds;
}

// The files the restore opens through calls that take ANSI paths.
bool IsOpenedByAnsiPath(const std::string& extension) {
  return extension == kDatabaseExtension || extension == kUserExtension || extension == kAuditExtension ||
         extension == kSettingsExtension;
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

void RemoveQuietly(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

std::error_code LastError() { return {errno, std::generic_category()}; }

// A new file at target with the source's bytes, on the medium, with the
// mode the profile gives its new files whatever the source's (a backup's
// copies are read only); the error, and no part of a file, when that
// fails or something is there already.
std::error_code CopyNew(const fs::path& source, const fs::path& target) {
  return {CopyToNewFile(source, target, kelo::sys::NewFileMode(target.parent_path())), std::generic_category()};
}

// The rename that put a file in place, on the medium: a restore that
// reported success keeps what it restored through a power cut.
std::error_code MakePlacedDurable(const fs::path& placed) {
  if (kelo::sys::SyncFolderOf(placed)) return {};
  return LastError();
}

// A record is copied under a name of its own and renamed into place only
// when all of it is on the medium, so a restore that is killed never
// leaves part of a record under a record's name; a record that is there
// already is never replaced.
std::error_code CopyRecord(const fs::path& source, const fs::path& target) {
  const fs::path incoming = target.string() + kRecordIncoming;
  RemoveQuietly(incoming);
  std::error_code error = CopyNew(source, incoming);
  if (!error && !RenameUnlessTaken(incoming, target)) error = LastError();
  if (error) {
    RemoveQuietly(incoming);
    return error;
  }
  // The record placed was new to its place: one whose place is not on the
  // medium goes again.
  error = MakePlacedDurable(target);
  if (error) RemoveQuietly(target);
  return error;
}

// What a restore that was killed left of records on their way in.
void RemoveIncomingRecords(const fs::path& records) {
  std::error_code error;
  for (fs::recursive_directory_iterator entry(records, error), end; !error && entry != end; entry.increment(error)) {
    const fs::path& path = entry->path();
    if (path.extension() == kRecordIncoming && entry->is_regular_file(error)) RemoveQuietly(path);
  }
}

// The live file gets the source's bytes in one step: it is never missing
// or half written.
std::error_code ReplaceWith(const fs::path& source, const fs::path& live) {
  const fs::path incoming = live.string() + kIncoming;
  RemoveQuietly(incoming);
  std::error_code error = CopyNew(source, incoming);
  if (error) return error;
  fs::rename(incoming, live, error);
  if (error) RemoveQuietly(incoming);
  return error ? error : MakePlacedDurable(live);
}

// What the user reads of a failed copy: a full medium in the user's words.
std::string Reason(const std::error_code& error) {
  if (error == std::errc::no_space_on_device || error.value() == EDQUOT)
    return "there is no space left on the medium";
  return error.message();
}

// The folders of path, from its parent up, that do not exist yet.
std::vector<fs::path> MissingFolders(const fs::path& path) {
  std::vector<fs::path> missing;
  for (fs::path folder = path.parent_path(); !folder.empty() && folder != folder.root_path() && !Exists(folder);
       folder = folder.parent_path())
    missing.push_back(folder);
  return missing;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string PrintoutFault(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::string start(sizeof kPdfSignature - 1, '\0');
  file.read(start.data(), static_cast<std::streamsize>(start.size()));
  return file && start == kPdfSignature ? std::string() : "it is no printout";
}

// Empty when the file, of a backup without a manifest, is whole as its
// kind; else why not.
std::string UnlistedFault(const fs::path& path) {
  const std::string extension = path.extension().string();
  for (const UnlistedKind& kind : UnlistedKinds()) {
    if (extension != kind.extension) continue;
    return kind.classes.empty() ? PrintoutFault(path) : StoreFileFault(path, kind.kind, kind.classes);
  }
  return {};
}

// Whether the file opens, read only, as the record database opens it: a
// file of its class, or one never marked (which the engine takes as new).
bool OpensAsDatabase(const fs::path& path) {
  const std::optional<CString> ansi = AnsiPathOf(path);
  CKeloStoreFileDatabase file;
  if (!ansi || !file.Open(*ansi, smfSingleReader, false)) return false;
  const kelo::corelib::CKeloStorage& root = file.GetStorage();
  if (root.IsClass(CKeloStoreFileDatabase::GetClassId())) return true;
  const CString kind = root.GetClass();
  const bool unmarked = kind.IsEmpty() || kind == "{00000000-0000-0000-0000-000000000000}";
  return unmarked && root.GetChildCount() == 0;
}

// Whether the file opens, read only, as the user file opens.
bool OpensAsUserFile(const fs::path& path) {
  const std::optional<CString> ansi = AnsiPathOf(path);
  CKeloStoreFileUsers file;
  return ansi && file.Open(*ansi, smfSingleReader, false);
}

std::vector<fs::directory_entry> EntriesOf(const fs::path& folder, bool* listed) {
  std::vector<fs::directory_entry> entries;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    entries.push_back(*entry);
  *listed = !error;
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace

fs::path RecordPlace(const std::string& path) {
  const size_t brace = path.rfind('{');
  if (brace == std::string::npos) return {};
  const std::string part = path.substr(brace);
  if (part.find('}') == std::string::npos) return {};
  const fs::path place(part);
  for (const fs::path& component : place) {
    if (component.empty() || component == "." || component == ".." || component.has_root_directory()) return {};
  }
  return place.lexically_normal();
}

CRazuExecuteRestore::CRazuExecuteRestore(IRestoreData& data) : data_(data) {}

CRazuExecuteRestore::~CRazuExecuteRestore() { Stop(); }

bool CRazuExecuteRestore::Trigger() {
  if (!data_.MayRestore()) {
    PushMessage("You may not restore backups");
    return false;
  }
  return CRazuExecute::Trigger();
}

HRESULT CRazuExecuteRestore::Transfer() {
  if (data_.IsRecording()) {
    PushMessage("Cannot restore:");
    PushMessage("Recording is running...");
    return E_FAIL;
  }
  PushMessage("Closing windows...");
  PushMessage("Closing databases...");
  data_.CloseDatabases();
  PushMessage("Restoring files...");
  const fs::path folder = GetSourceFolder().GetString();
  Plan plan;
  plan.root = folder;
  const bool restored = !folder.empty() && LivePathsHeld() && ReadManifest(&plan) && PlanFolder(folder, &plan) &&
                        AllListedFound(plan) && IncomingFilesOpen(plan) && Restore(plan);
  PushMessage(restored ? "Successfully restored" : "Error while restoring");
  PushMessage("Reopening databases...");
  data_.ReopenDatabases();
  if (!data_.AuditRestore(folder.string(), restored)) PushMessage("The restore could not be entered in the audit trail");
  return restored ? kDone : E_FAIL;
}

void CRazuExecuteRestore::Refuse(const fs::path& path, const std::string& reason) {
  PushMessage(("Cannot restore [" + ShownPath(path) + "]" + (reason.empty() ? "" : ": " + reason)).c_str());
}

bool CRazuExecuteRestore::LivePathsHeld() {
  // The merged trail is made in the work folder under a name of digits.
  for (const fs::path& live : {data_.AuditFile(), data_.WorkFolder()}) {
    if (AnsiPathOf(live)) continue;
    Refuse(live, UnheldPathReason());
    return false;
  }
  return true;
}

bool CRazuExecuteRestore::ReadManifest(Plan* plan) {
  const fs::path manifest = plan->root / kManifestName;
  std::error_code error;
  const fs::file_status status = fs::symlink_status(manifest, error);
  if (!fs::exists(status)) {
    PushMessage("The backup holds no manifest: its files cannot be verified");
    return true;
  }
  bool complete = false;
  ManifestDigests digests;
  if (!fs::is_regular_file(status) || !ParseManifest(ReadAll(manifest), &complete, &digests)) {
    Refuse(manifest, "it is no manifest");
    return false;
  }
  if (!complete) {
    Refuse(manifest, "the backup is incomplete");
    return false;
  }
  plan->manifest = std::move(digests);
  return true;
}

bool CRazuExecuteRestore::MatchesManifest(const fs::path& path, Plan* plan) {
  if (!plan->manifest) return true;
  const std::string inside = path.lexically_relative(plan->root).generic_string();
  const auto listed = plan->manifest->find(inside);
  if (listed == plan->manifest->end()) {
    Refuse(path, "it is not in the manifest");
    return false;
  }
  std::vector<unsigned char> digest;
  if (!HashFile(path, &digest) || digest != listed->second) {
    Refuse(path, "it differs from the manifest");
    return false;
  }
  plan->manifest->erase(listed);
  return true;
}

bool CRazuExecuteRestore::AllListedFound(const Plan& plan) {
  if (!plan.manifest || plan.manifest->empty()) return true;
  Refuse(plan.root / plan.manifest->begin()->first, "it is missing");
  return false;
}

bool CRazuExecuteRestore::IncomingFilesOpen(const Plan& plan) {
  for (const auto& [source, live] : plan.replacements) {
    const bool database = live == data_.DatabaseFile();
    if (database ? OpensAsDatabase(source) : OpensAsUserFile(source)) continue;
    Refuse(source, database ? "it is no database" : "it is no user file");
    return false;
  }
  return true;
}

bool CRazuExecuteRestore::PlanFolder(const fs::path& folder, Plan* plan) {
  bool listed = false;
  const std::vector<fs::directory_entry> entries = EntriesOf(folder, &listed);
  if (!listed) return false;
  // The walk goes on after a file that cannot be taken, so that every such
  // file is named.
  bool planned = true;
  for (const fs::directory_entry& entry : entries) {
    if (IsCancelled()) return false;
    std::error_code error;
    // A link is no file of the backup: it could lead anywhere.
    const fs::file_status status = entry.symlink_status(error);
    if (fs::is_regular_file(status) && entry.path() == plan->root / kManifestName) continue;
    if (fs::is_directory(status)) {
      planned = PlanFolder(entry.path(), plan) && planned;
      continue;
    }
    // Whatever is not what the manifest says names itself.
    if (fs::is_regular_file(status) && !MatchesManifest(entry.path(), plan)) {
      planned = false;
      continue;
    }
    std::string reason;
    if (fs::is_regular_file(status) && PlanFile(entry.path(), plan, &reason)) continue;
    Refuse(entry.path(), reason);
    planned = false;
  }
  return planned;
}

bool CRazuExecuteRestore::PlanFile(const fs::path& path, Plan* plan, std::string* reason) {
  SetCurrentItem(ShownPath(path).c_str(), true);
  const std::string extension = path.extension().string();
  if (IsOpenedByAnsiPath(extension) && !AnsiPathOf(path)) {
    *reason = UnheldPathReason();
    return false;
  }
  // Nothing else vouches for a file of a backup without a manifest.
  if (!plan->manifest) *reason = UnlistedFault(path);
  if (!reason->empty()) return false;
  if (extension == kRecordExtension || extension == kPrintoutExtension) {
    const fs::path place = RecordPlace(path.string());
    if (place.empty()) return false;
    const fs::path target = data_.RecordsFolder() / place;
    // A record the records folder holds is left as it is.
    if (!Exists(target)) plan->records.emplace_back(path, target);
    return true;
  }
  fs::path live;
  if (extension == kDatabaseExtension) live = data_.DatabaseFile();
  if (extension == kUserExtension) live = data_.UserFile();
  if (!live.empty()) {
    for (const auto& [source, replaced] : plan->replacements)
      if (replaced == live) return false;
    plan->replacements[path] = live;
    return true;
  }
  fs::path* single = extension == kAuditExtension ? &plan->audit_trail
                     : extension == kSettingsExtension ? &plan->settings
                                                       : nullptr;
  if (single == nullptr || !single->empty()) return false;
  *single = path;
  return true;
}

bool CRazuExecuteRestore::Restore(Plan& plan) {
  RemoveIncomingRecords(data_.RecordsFolder());
  const long live_counter = data_.LiveDeviceCounter();
  long counter = live_counter;
  if (!plan.settings.empty() && !data_.ReadDeviceCounter(plan.settings, &counter)) return false;
  fs::path merged;
  if (!plan.audit_trail.empty()) {
    merged = MergeAuditTrail(plan.audit_trail);
    if (merged.empty()) return false;
    plan.replacements[merged] = data_.AuditFile();
  }
  Copied copied;
  bool restored = CopyRecords(plan, &copied);
  // The counter names new records: it never goes down.
  const bool raise = restored && counter > live_counter;
  if (raise) restored = data_.SetLiveDeviceCounter(counter);
  if (restored) restored = ApplyReplacements(plan.replacements);
  if (!restored) {
    for (const fs::path& record : copied.records) RemoveQuietly(record);
    // Deepest first: a folder goes only once it is empty.
    for (auto folder = copied.folders.rbegin(); folder != copied.folders.rend(); ++folder) RemoveQuietly(*folder);
    if (raise) (void)data_.SetLiveDeviceCounter(live_counter);
  }
  if (!merged.empty()) RemoveQuietly(merged);
  return restored;
}

bool CRazuExecuteRestore::CopyRecords(const Plan& plan, Copied* copied) {
  for (const auto& [source, target] : plan.records) {
    if (IsCancelled()) return false;
    SetCurrentItem(ShownPath(target).c_str(), true);
    const std::vector<fs::path> missing = MissingFolders(target);
    copied->folders.insert(copied->folders.end(), missing.rbegin(), missing.rend());
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (!error) error = CopyRecord(source, target);
    if (error) {
      Refuse(target, Reason(error));
      return false;
    }
    copied->records.push_back(target);
  }
  return true;
}

bool CRazuExecuteRestore::ApplyReplacements(const std::map<fs::path, fs::path>& replacements) {
  for (const auto& [source, live] : replacements) {
    const fs::path kept = live.string() + kKeptAside;
    RemoveQuietly(kept);
    if (const std::error_code error = CopyNew(live, kept)) {
      Refuse(live, Reason(error));
      return false;
    }
  }
  std::vector<fs::path> replaced;
  for (const auto& [source, live] : replacements) {
    const std::error_code error = ReplaceWith(source, live);
    if (!error) {
      replaced.push_back(live);
      continue;
    }
    Refuse(live, Reason(error));
    // The one that failed may have been replaced before its place failed
    // to reach the medium: it is put back with the others.
    replaced.push_back(live);
    for (const fs::path& undone : replaced) (void)ReplaceWith(undone.string() + kKeptAside, undone);
    return false;
  }
  return true;
}

fs::path CRazuExecuteRestore::MergeAuditTrail(const fs::path& backup_trail) {
  const CManagedObjectPtr<CKeloStoreFileProtocol> live = OpenProtocolFile(data_.AuditFile().string(), smfSingleReader, false);
  const CManagedObjectPtr<CKeloStoreFileProtocol> backup = OpenProtocolFile(backup_trail.string(), smfSingleReader, false);
  if (live == nullptr || backup == nullptr) return {};
  static std::atomic<unsigned> made{0};
  std::error_code error;
  fs::create_directories(data_.WorkFolder(), error);
  const fs::path merged_path =
      data_.WorkFolder() / ("~restore_" + std::to_string(getpid()) + "_" + std::to_string(++made) + kAuditExtension);
  RemoveQuietly(merged_path);
  CManagedObjectPtr<CKeloStoreFileProtocol> merged = OpenProtocolFile(merged_path.string(), smfStraight, true);
  CManagedObjectPtr<CKeloStoreProtocols> out = merged == nullptr ? nullptr : merged->GetProtocols(true, false);
  if (out == nullptr || !MergeEntries(live->GetProtocols(false, false), backup->GetProtocols(false, false), *out) ||
      !out->Commit() || !merged->Commit()) {
    out = nullptr;
    merged = nullptr;
    RemoveQuietly(merged_path);
    return {};
  }
  return merged_path;
}

bool CRazuExecuteRestore::MergeEntries(const CManagedObjectPtr<CKeloStoreProtocols>& live,
                                       const CManagedObjectPtr<CKeloStoreProtocols>& backup,
                                       CKeloStoreProtocols& merged) {
  const ULONG live_count = live == nullptr ? 0 : live->GetEntryCount();
  const ULONG backup_count = backup == nullptr ? 0 : backup->GetEntryCount();
  // Two empty trails make no trail: that is no backup's.
  if (live_count + backup_count == 0) return false;
  for (ULONG l = 0, b = 0; l < live_count || b < backup_count;) {
    if (IsCancelled()) return false;
    const CManagedObjectPtr<CKeloStoreProtocol> from_live = l < live_count ? live->GetEntry(l) : nullptr;
    const CManagedObjectPtr<CKeloStoreProtocol> from_backup = b < backup_count ? backup->GetEntry(b) : nullptr;
    if (from_live == nullptr && from_backup == nullptr) return false;
    const bool backup_first = from_live == nullptr || (from_backup != nullptr && from_backup->GetDate() < from_live->GetDate());
    if (!backup_first && from_backup != nullptr && from_live->IsSameAs(from_backup.Get())) {
      // The live trail already holds it.
      ++b;
      continue;
    }
    const CManagedObjectPtr<CKeloStoreProtocol>& taken = backup_first ? from_backup : from_live;
    std::string item = taken->GetDateText().GetString() + std::string(", ") + taken->GetAction().GetString();
    if (!taken->GetType().IsEmpty()) item += std::string(", ") + taken->GetType().GetString();
    SetCurrentItem(item.c_str(), true);
    if (merged.AddCopy(taken.Get(), false) == nullptr) return false;
    ++(backup_first ? b : l);
  }
  return true;
}

}  // namespace kelo::backup

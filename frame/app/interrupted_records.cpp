#include "frame/app/interrupted_records.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/system/file_helpers.h"
#include "platform/sys/file_birth.h"
#include "platform/text/code_page.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/workers/thread_cache.h"
#include "store/kelo_store_record.h"

namespace kelo::app {

namespace {

namespace fs = std::filesystem;
using kelo::corelib::CKeloStorage;
using kelo::store::CKeloStoreRecord;

bool IsWholeRecord(const fs::path& birth) {
  const std::u16string path = kelo::text::Utf8ToUtf16(birth.string());
  return CKeloStoreRecord::IsKindOf(CKeloStorage::OpenFile(path.c_str(), kelo::storage::smfMultiReader));
}

// An empty birth file at a record's place keeps the name for its local
// copy while that is still to be made or to go up.
bool KeptForLocalCopy(const fs::path& name) {
  const CString local = CThreadCache::GetLocalCopyPath(kelo::corelib::AnsiPath(name.string()));
  if (local.IsEmpty()) return false;
  const fs::path copy = kelo::corelib::NativePath(local);
  std::error_code error;
  return fs::exists(copy, error) || fs::exists(kelo::sys::BirthName(copy), error);
}

template <class Visit>
void ForEachFolder(const fs::path& folder, Visit&& visit) {
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    std::error_code kind_error;
    if (entry->is_directory(kind_error) && !entry->is_symlink(kind_error)) visit(entry->path());
  }
}

}  // namespace

int RecoverInterruptedRecords() {
  CFileSystemHandler* files = CFileSystemHandler::GetInstance();
  const std::string extension = files->GetExtension(CFileSystemHandler::kindRecordFile).GetString();
  const std::string record_folder = files->GetSubFolderName(CFileSystemHandler::kindRecordFile).GetString();
  const CString records = files->GetFolder(CFileSystemHandler::kindRecords);
  int placed = 0;
  // The copies first: a local copy that goes into place keeps its target's
  // name taken.
  const kelo::sys::BirthJudge copies{&IsWholeRecord, nullptr};
  const fs::path tree = CThreadCache::GetLocalTree();
  if (!tree.empty())
    ForEachFolder(tree, [&](const fs::path& folder) { placed += kelo::sys::RecoverBirths(folder, extension, copies); });
  if (records.IsEmpty()) return placed;
  // <records>/<device folder>/Vsf/<date>, where the record road makes them.
  const kelo::sys::BirthJudge records_judge{&IsWholeRecord, &KeptForLocalCopy};
  ForEachFolder(kelo::corelib::NativePath(records), [&](const fs::path& device) {
    ForEachFolder(device / record_folder, [&](const fs::path& day) {
      placed += kelo::sys::RecoverBirths(day, extension, records_judge);
    });
  });
  return placed;
}

}  // namespace kelo::app

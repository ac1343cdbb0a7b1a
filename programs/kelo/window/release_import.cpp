/*
 * Takes at most one queued file per call through a chain of checks, where each failure ends the
 * call with its outcome. The entry leaves the queue before the checks, and the file on disk is
 * deleted only through Delete, after the storage opened on it has been let go. The record's path
 * is built from the name inside the release, so that name is checked before it is joined to the
 * records folder.
 */
#include "programs/kelo/window/release_import.h"

#include <filesystem>

#include "platform/atl/ccombstr.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/system/file_helpers.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/workers/thread_import.h"

namespace kelo::frame {

using kelo::filesystem::IEngineFileSystem;
using kelo::corelib::CKeloStorage;

namespace fs = std::filesystem;

bool IsRegularFileInside(const std::string& path, const std::string& folder) {
  const fs::path file(path);
  if (!file.is_absolute() || folder.empty()) return false;
  // Looked for before normalising, which would fold "a/../b" into "b" and hide the step.
  for (const fs::path& part : file)
    if (part == "..") return false;
  // With the folder /data/import, /data/import/a/r.xml gives a/r.xml, /data/other/r.xml gives
  // ../other/r.xml, and the folder itself gives ".".
  const fs::path relative = file.lexically_normal().lexically_relative(fs::path(folder).lexically_normal());
  if (relative.empty() || *relative.begin() == ".." || *relative.begin() == ".") return false;
  // Every step below the folder is checked itself, so that no link among
  // them leads elsewhere.
  std::error_code error;
  fs::path step = fs::path(folder);
  // Counts the parts still to come: for a/r.xml it starts at 2, so "a" has to be a directory and
  // r.xml, where it reaches 0, a regular file.
  std::size_t left = static_cast<std::size_t>(std::distance(relative.begin(), relative.end()));
  for (const fs::path& part : relative) {
    step /= part;
    // symlink_status describes a link itself, not its target, so a link fails both type tests.
    const fs::file_type type = fs::symlink_status(step, error).type();
    if (error) return false;
    if (--left == 0) return type == fs::file_type::regular;
    if (type != fs::file_type::directory) return false;
  }
  return false;
}

namespace {

// The record a release names is a file of the records folder itself: its
// name comes from outside and must not lead anywhere else.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// A file that is already gone sets no error and counts as deleted.
ImportOutcome Delete(const std::string& path) {
  std::error_code error;
  fs::remove(path, error);
  return error ? ImportOutcome::kKeptForLater : ImportOutcome::kDeleted;
}

}  // namespace

ImportOutcome ImportQueuedRelease(kelo::app::CThreadImport* queue, const kelo::app::CEngineServices& engines,
                                  const ReleaseTaker& take) {
  if (!queue) return ImportOutcome::kNothingQueued;
  const CString queued = queue->PeekFirst();
  if (queued.IsEmpty()) return ImportOutcome::kNothingQueued;
  // Taken off first, so that a file that is refused or cannot be opened does not hold up the
  // entries behind it.
  queue->Remove(queued);
  using kelo::app::CFileSystemHandler;
  const std::string path = kelo::corelib::NativePath(queued);
  const std::string folder =
      kelo::corelib::NativePath(CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindImport));
  if (folder.empty() || !IsRegularFileInside(path, folder)) return ImportOutcome::kRefused;

  CComPtr<IEngineFileSystem> files = engines.FileSystem();
  if (!files) return ImportOutcome::kKeptForLater;
  CKeloStorage release;
  {
    // The inner scope drops this reference at its end; it would otherwise still be held when the
    // file is deleted below.
    CComPtr<IDispatch> opened;
    CComBSTR name(queued.GetString());
    if (FAILED(files->OpenStorage(name, 3, &opened)) || !opened) return ImportOutcome::kKeptForLater;
    release = CKeloStorage(opened.Get());
  }
  const std::string record_name = release.GetName().GetString();
  if (!release.IsClass(kClassExportedRelease) || !IsPlainFileName(record_name)) {
    release = CKeloStorage();
    return Delete(path);
  }
  const std::string records =
      kelo::corelib::NativePath(CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindRecords));
  // An empty folder would make the record's path relative to the current directory.
  if (records.empty()) return ImportOutcome::kKeptForLater;
  const std::string record_path = (fs::path(records) / record_name).string();
  // An empty `take` counts as no document, so the file stays.
  const ReleaseTaken taken = take ? take(CString(record_path.c_str()), release) : ReleaseTaken::kNoDocument;
  // The import file is let go before it is deleted.
  release = CKeloStorage();
  switch (taken) {
    case ReleaseTaken::kTaken:
      return Delete(path);
    case ReleaseTaken::kNotSigned:
      queue->SetAside(queued);
      return ImportOutcome::kSetAside;
    case ReleaseTaken::kNoDocument:
      break;
  }
  return ImportOutcome::kKeptForLater;
}

}  // namespace kelo::frame

/*
 * Carries out a prepared list of file operations directly through std::filesystem, with no
 * dialogs. Sources, destinations and flags are collected first; Execute checks that they fit
 * together, works out a target for each source and hands it to CopyOrMove or Delete. Those two
 * return an errno-style number, with 0 for success or a deliberate skip, and Execute carries on
 * after a failure and reports the first number.
 */
#include "frame/app/shell_file_operation.h"

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/corelib/system/file_helpers.h"
#include "platform/sys/shell_folders.h"

namespace kelo::app {
namespace {

namespace fs = std::filesystem;

int ErrorOf(const std::error_code& error) { return error ? (error.value() ? error.value() : EIO) : 0; }

// A name beside the target that does not exist yet: "name (2).ext" ...
fs::path FreeName(const fs::path& target) {
  // Counts up from 2 until a name is free: for "a.txt" it tries "a (2).txt", then "a (3).txt". A
  // failed existence check also counts as free, which keeps the loop from running on.
  for (int n = 2;; ++n) {
    fs::path candidate = target.parent_path() /
                         (target.stem().string() + " (" + std::to_string(n) + ")" + target.extension().string());
    std::error_code error;
    if (!fs::exists(candidate, error)) return candidate;
  }
}

}  // namespace

void CShellFileOperation::AddSource(LPCSTR path) {
  if (path != nullptr && *path != '\0') sources_.push_back(kelo::corelib::NativePath(path));
}

void CShellFileOperation::AddDestination(LPCSTR path) {
  // Several destinations are paired with the sources by index, so a dropped empty path shows in
  // the count: three sources with two remaining destinations are refused by Execute.
  if (path != nullptr && *path != '\0') destinations_.push_back(kelo::corelib::NativePath(path));
}

void CShellFileOperation::Reset() {
  sources_.clear();
  destinations_.clear();
  title_.Empty();
  operation_ = 0;
  flags_ = 0;
  prepared_ = false;
  started_ = false;
}

void CShellFileOperation::SetOperation(UINT operation, void*, bool silent, bool allow_undo, bool files_only,
                                       bool no_confirmation, bool no_confirm_mkdir, bool rename_on_collision,
                                       bool simple_progress) {
  operation_ = operation;
  // Replaces the flags as a whole, so nothing carries over from an earlier operation. Undo with no
  // confirmation gives 0x40 | 0x10 = 0x50. The silent, mkdir and simple-progress bits are only
  // recorded for GetFlags; no step here depends on them.
  flags_ = (silent ? FOF_SILENT : 0) | (allow_undo ? FOF_ALLOWUNDO : 0) | (files_only ? FOF_FILESONLY : 0) |
           (no_confirmation ? FOF_NOCONFIRMATION : 0) | (no_confirm_mkdir ? FOF_NOCONFIRMMKDIR : 0) |
           (rename_on_collision ? FOF_RENAMEONCOLLISION : 0) | (simple_progress ? FOF_SIMPLEPROGRESS : 0);
  prepared_ = true;
}

int CShellFileOperation::CopyOrMove(const std::string& source, const std::string& target_path, bool move,
                                    bool* aborted) {
  std::error_code error;
  fs::path target(target_path);
  if (!fs::exists(source, error)) return ENOENT;
  // A folder left out by "files only" returns 0, so it counts neither as an error nor as aborted.
  if ((flags_ & FOF_FILESONLY) && fs::is_directory(source, error)) return 0;
  if (fs::exists(target, error)) {
    if (flags_ & FOF_RENAMEONCOLLISION) {
      target = FreeName(target);
    } else if (!(flags_ & FOF_NOCONFIRMATION)) {
      // Nobody can be asked: the existing file stays.
      *aborted = true;
      // Zero lets the remaining sources go on; the aborted flag alone makes Execute return false,
      // with a result of 0.
      return 0;
    } else {
      fs::remove_all(target, error);
      if (error) return ErrorOf(error);
    }
  }
  fs::create_directories(target.parent_path(), error);
  if (move) {
    // A rename is tried first because it moves a whole tree without copying data. Whatever the
    // reason it fails, the copy below is the second attempt, and its error is the one reported.
    fs::rename(source, target, error);
    if (!error) return 0;
    error.clear();  // another file system: copy, then remove
  }
  fs::copy(source, target, fs::copy_options::recursive, error);
  if (error) return ErrorOf(error);
  // Reached only after the copy finished without error, so a failed copy leaves the source in
  // place.
  if (move) fs::remove_all(source, error);
  return ErrorOf(error);
}

int CShellFileOperation::Delete(const std::string& source) {
  std::error_code error;
  if (!fs::exists(source, error)) return ENOENT;
  if ((flags_ & FOF_FILESONLY) && fs::is_directory(source, error)) return 0;
  if (!(flags_ & FOF_ALLOWUNDO)) {
    fs::remove_all(source, error);
    return ErrorOf(error);
  }
  // The user's trash by the desktop's rules: the file under files/, what it
  // was under info/.
  const fs::path trash = fs::path(kelo::sys::SpecialFolderPath(CSIDL_LOCAL_APPDATA)) / "Trash";
  fs::create_directories(trash / "files", error);
  fs::create_directories(trash / "info", error);
  if (error) return ErrorOf(error);
  fs::path kept = trash / "files" / fs::path(source).filename();
  // The info file takes its name from the final one, which keeps the pair together: if "a.txt" is
  // already in the trash, the new one is "a (2).txt" with "a (2).txt.trashinfo".
  if (fs::exists(kept, error)) kept = FreeName(kept);
  {
    std::ofstream info(trash / "info" / (kept.filename().string() + ".trashinfo"));
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
    info << "[Trash Info]\nPath=" << fs::absolute(source).string() << "\nDeletionDate=" << stamp << "\n";
  }
  fs::rename(source, kept, error);
  return ErrorOf(error);
}

bool CShellFileOperation::Execute(bool* started, int* result, bool* aborted) {
  started_ = false;
  if (started) *started = false;
  if (result) *result = 0;
  if (aborted) *aborted = false;
  // Refusals here leave `started` false and the result 0, which tells them apart from an operation
  // that ran and failed.
  if (!prepared_ || operation_ < kMove || operation_ > kRename || sources_.empty()) return false;
  const bool needs_destination = operation_ != kDelete;
  if (needs_destination &&
      (destinations_.empty() || (destinations_.size() != 1 && destinations_.size() != sources_.size())))
    return false;
  if (destinations_.size() > 1) flags_ |= FOF_MULTIDESTFILES;

  started_ = true;
  if (started) *started = true;
  int first_error = 0;
  bool any_aborted = false;
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    int error = 0;
    if (operation_ == kDelete) {
      error = Delete(sources_[i]);
    } else {
      // Sources a and b with the single destination /d go to /d/a and /d/b. A single source goes
      // to /d/a if /d is a folder, otherwise to /d itself. A rename takes the destination as the
      // complete new path.
      std::string target = destinations_.size() > 1 ? destinations_[i] : destinations_.front();
      std::error_code probe;
      // One destination for several sources, or an existing folder, takes
      // the sources into it.
      if (operation_ != kRename && (sources_.size() > 1 || fs::is_directory(target, probe)) &&
          destinations_.size() == 1)
        target = (fs::path(target) / fs::path(sources_[i]).filename()).string();
      // Move and rename share one path; only a copy keeps its source.
      error = CopyOrMove(sources_[i], target, operation_ != kCopy, &any_aborted);
    }
    if (error && !first_error) first_error = error;
  }
  if (result) *result = first_error;
  if (aborted) *aborted = any_aborted;
  return first_error == 0 && !any_aborted;
}

}  // namespace kelo::app

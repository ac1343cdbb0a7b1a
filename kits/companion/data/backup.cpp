/*
 * Packs the five databases of a data folder into one dated zip archive in the backup folder. Each
 * database is first copied into a temporary folder, the copies are zipped there, and the finished
 * archive is renamed to its final name as the last step. The first failure ends the run with a log
 * line, and the temporary folder goes with everything in it.
 */
#include "kits/companion/data/backup.h"

#include <minizip/zip.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/corelib/sqlite/database.h"

namespace kelo::controller::data {
namespace {

namespace fs = std::filesystem;

struct Entry {
  const char* file;
  const char* entry;
};

// The archive's names need not match the files': SysData.db is stored as Sysdata.db, which matters
// to a reader that compares letter case.
constexpr Entry kEntries[] = {{"MastData.db", "MastData.db"},
                              {"PatData.db", "PatData.db"},
                              {"ProcData.db", "ProcData.db"},
                              {"SysData.db", "Sysdata.db"},
                              {"OrlanSys.db", "OrlanSys.db"}};

// A folder of the run's own, removed with what it holds when it goes.
class StagingFolder {
 public:
  explicit StagingFolder(const fs::path& parent) {
    // mkdtemp replaces the six X's in place and makes the folder. On failure path_ stays empty,
    // which RunBackup tests for.
    std::string pattern = (parent / ".kelobak_XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~StagingFolder() {
    // The error_code form does not throw; an exception leaving a destructor would end the program.
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void Log(const DataLog& log, int level, const std::string& text) {
  if (log) log(level, text);
}

bool CopyDatabase(const fs::path& source_path, const fs::path& copy_path, const std::string& key, const DataLog& log) {
  std::error_code error;
  if (!fs::is_regular_file(source_path, error)) {
    Log(log, kLevelError, "BAK1: " + source_path.string() + " is not a file");
    return false;
  }
  kelo::sqlite::Database source;
  kelo::sqlite::Database copy;
  // Each step runs only if the one before succeeded, so outcome holds the first failure. The copy
  // is opened with the source's key.
  kelo::sqlite::Outcome outcome = source.OpenKeyed(source_path.string(), key);
  if (outcome.ok()) outcome = copy.OpenKeyed(copy_path.string(), key);
  if (outcome.ok()) outcome = source.BackupTo("main", copy);
  if (!outcome.ok()) {
    Log(log, kLevelError, StepLine("BAK2", outcome) + " (" + source_path.filename().string() + ")");
    return false;
  }
  return true;
}

// A file of the set that is not there yet (the set of a fresh installation
// is made on its first start, after the backup) is an empty entry.
bool MakeEmptyEntry(const fs::path& source_path, const fs::path& copy_path, const DataLog& log) {
  Log(log, kLevelWarning, "BAK1: " + source_path.string() + " does not exist yet; its entry is empty");
  std::ofstream empty(copy_path, std::ios::binary);
  if (!empty) Log(log, kLevelError, "BAK3: " + copy_path.string() + " cannot be made");
  return static_cast<bool>(empty);
}

zip_fileinfo StampOf(const std::tm& time) {
  zip_fileinfo info{};
  info.tmz_date.tm_sec = static_cast<uInt>(time.tm_sec);
  info.tmz_date.tm_min = static_cast<uInt>(time.tm_min);
  info.tmz_date.tm_hour = static_cast<uInt>(time.tm_hour);
  info.tmz_date.tm_mday = static_cast<uInt>(time.tm_mday);
  // Months count from 0 in both structures and pass unchanged, but tm counts years from 1900: 100
  // becomes 2000.
  info.tmz_date.tm_mon = static_cast<uInt>(time.tm_mon);
  info.tmz_date.tm_year = static_cast<uInt>(time.tm_year + 1900);
  return info;
}

bool AddEntry(zipFile zip, const fs::path& file, const char* name, const zip_fileinfo& stamp) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::error_code error;
  const auto size = fs::file_size(file, error);
  // Sizes from 4294967295 bytes up need the Zip64 form. This must be known now, because the
  // entry's header is written before its data.
  const int large = !error && size >= 0xffffffffu ? 1 : 0;
  if (zipOpenNewFileInZip64(zip, name, &stamp, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION,
                            large) != ZIP_OK) {
    return false;
  }
  std::vector<char> buffer(1 << 16);
  bool written = true;
  // The last read usually comes up short and ends the loop, yet its bytes still count: 70000 bytes
  // go out as 65536 and 4464. An empty file writes nothing and leaves an empty entry.
  while (written && in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto count = static_cast<unsigned>(in.gcount());
    if (count > 0) written = zipWriteInFileInZip(zip, buffer.data(), count) == ZIP_OK;
  }
  // Closed in a statement of its own, since && would skip the call after a failed write.
  const bool closed = zipCloseFileInZip(zip) == ZIP_OK;
  // eof tells a file read to its end from a read error, which ends the loop as well.
  return written && closed && in.eof();
}

bool WriteArchive(const fs::path& staging, const fs::path& archive, const std::tm& time) {
  zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) return false;
  const zip_fileinfo stamp = StampOf(time);
  bool added = true;
  // After one failure the remaining entries are skipped.
  for (const Entry& entry : kEntries) added = added && AddEntry(zip, staging / entry.file, entry.entry, stamp);
  // Closing writes the archive's directory and frees the handle, so it runs after a failed entry
  // too, and its own failure counts.
  const bool closed = zipClose(zip, nullptr) == ZIP_OK;
  return added && closed;
}

}  // namespace

std::string BackupFileName(const std::tm& local_time) {
  char stamp[32];
  // strftime returns 0 when the buffer is too small; this stamp takes 17 characters and the
  // terminator.
  if (std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H%M%S", &local_time) == 0) return {};
  return std::string("KeloBak-") + stamp + ".dbk";
}

BackupResult RunBackup(const BackupRequest& request, const DataLog& log) {
  std::error_code error;
  // Unset folders end the run without a log line, unlike the failures below.
  if (request.data_folder.empty() || request.backup_folder.empty()) return {};
  if (!fs::is_directory(request.data_folder, error)) {
    Log(log, kLevelError, "BAK0: Data dir does not exist! " + request.data_folder.string());
    return {};
  }
  if (!fs::is_directory(request.backup_folder, error)) {
    Log(log, kLevelError, "BAK0: the backup folder does not exist: " + request.backup_folder.string());
    return {};
  }
  // The folder lies inside the backup folder so that the final rename stays on one file system; a
  // rename across two would fail.
  const StagingFolder staging(request.backup_folder);
  if (staging.path().empty()) {
    Log(log, kLevelError, "BAK3: no folder for the copies in " + request.backup_folder.string());
    return {};
  }
  for (const Entry& entry : kEntries) {
    const fs::path source = request.data_folder / entry.file;
    const fs::path copy = staging.path() / entry.file;
    // symlink_status does not follow links: a link whose target is gone counts as present, and
    // CopyDatabase then reports it instead of an empty entry being made.
    if (!fs::exists(fs::symlink_status(source, error))) {
      if (!MakeEmptyEntry(source, copy, log)) return {};
      continue;
    }
    if (!CopyDatabase(source, copy, request.key, log)) return {};
  }
  const fs::path written = staging.path() / "archive.dbk";
  if (!WriteArchive(staging.path(), written, request.local_time)) {
    Log(log, kLevelError, "BAK4: the archive cannot be written in " + request.backup_folder.string());
    return {};
  }
  const fs::path archive = request.backup_folder / BackupFileName(request.local_time);
  // The final name appears only once the archive is complete. On POSIX systems a rename replaces
  // an existing file, so a second backup within the same second takes the place of the first.
  fs::rename(written, archive, error);
  if (error) {
    Log(log, kLevelError, "BAK5: " + archive.string() + ": " + error.message());
    return {};
  }
  return {0, archive};
}

}  // namespace kelo::controller::data

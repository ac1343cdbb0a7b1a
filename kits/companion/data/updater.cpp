#include "kits/companion/data/updater.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "kits/companion/data/database_set.h"
#include "kits/companion/data/schema.h"
#include "kits/companion/data/update_state.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller::data {
namespace {

using kelo::sqlite::Database;
using kelo::sqlite::Outcome;
using kelo::sqlite::Statement;

void Log(const DataLog& log, int level, const std::string& text) {
  if (log) log(level, text);
}

// The set's version tag in SysData.db; empty when there is none.
std::string VersionTag(const Database& db) {
  auto statement = db.Prepare("SELECT DBVersionTag FROM tblDBVersion WHERE DBVersionName = ?1");
  if (!statement || !statement->BindText(1, kSetName) || statement->Step() != Statement::StepResult::kRow) return {};
  return statement->ColumnText(0);
}

bool IsSameMajor(const std::string& tag) { return tag.empty() || tag == "1" || tag.rfind("1.", 0) == 0; }

Outcome FileFailure(const std::string& path) { return Outcome{SQLITE_CANTOPEN, path + ": " + std::strerror(errno)}; }

// An empty file at path with the mode (under the umask) when nothing is
// there, which SQLite then takes as a new database: it would make one with
// its own mode, which leaves the group reading only. What is there stays.
Outcome MakeFileIfMissing(const std::string& path, mode_t mode) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
  if (fd < 0) return errno == EEXIST ? Outcome{} : FileFailure(path);
  ::close(fd);
  return {};
}

// The keyed copy of a legacy file, made empty with the legacy file's own
// mode, which it takes over with its name.
Outcome MakeCopyOfMode(const std::string& copy, const std::string& original) {
  struct stat status {};
  if (::stat(original.c_str(), &status) != 0) return FileFailure(original);
  const mode_t mode = status.st_mode & 0777;
  const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
  if (fd < 0) return FileFailure(copy);
  const bool moded = ::fchmod(fd, mode) == 0;
  ::close(fd);
  return moded ? Outcome{} : FileFailure(copy);
}

// A file of the set written without a key by an older installation:
// its schema and rows exported into a keyed copy that then takes its place.
Outcome KeyLegacyFile(const std::string& path, const std::string& key) {
  const std::string keyed = path + ".keyed";
  std::error_code error;
  std::filesystem::remove(keyed, error);
  {
    Database plain;
    Outcome outcome = MakeCopyOfMode(keyed, path);
    if (outcome.ok()) outcome = plain.OpenKeyed(path, "");
    if (outcome.ok()) outcome = plain.Attach(keyed, "keyed", key);
    if (outcome.ok()) outcome = plain.Run("SELECT sqlcipher_export('keyed'); DETACH DATABASE keyed;");
    if (!outcome.ok()) {
      std::filesystem::remove(keyed, error);
      return outcome;
    }
  }
  std::filesystem::rename(keyed, path, error);
  if (error) return Outcome{SQLITE_CANTOPEN, error.message()};
  return {};
}

// Opens the file with the key; in the fresh-or-legacy run a file without
// key is keyed first.
Outcome OpenSetFile(Database& db, const std::string& path, const std::string& key, bool legacy_allowed) {
  if (Outcome made = MakeFileIfMissing(path, kSetFileMode); !made.ok()) return made;
  Outcome opened = db.OpenKeyed(path, key);
  if (opened.ok() || !legacy_allowed || opened.primary() != SQLITE_NOTADB) return opened;
  {
    Database plain;
    if (!plain.OpenKeyed(path, "").ok()) return opened;
  }
  if (Outcome keyed = KeyLegacyFile(path, key); !keyed.ok()) return keyed;
  return db.OpenKeyed(path, key);
}

}  // namespace

int UpdateDatabaseSet(std::string_view mode, const std::filesystem::path& folder, const DatabaseSecrets& secrets,
                      const DataLog& log) {
  if (mode != kUpdateFreshOrLegacy && mode != kUpdateWithVersionCheck) {
    Log(log, kLevelError, "dbu: unknown mode " + std::string(mode));
    return kUpdateBadArguments;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Every file is opened first, so that one of another key or version
  // leaves the rest of the set as it was.
  std::vector<std::unique_ptr<Database>> files;
  for (const SetFile& file : SetFiles()) {
    auto db = std::make_unique<Database>();
    const std::string path = (folder / file.file).string();
    if (Outcome opened = OpenSetFile(*db, path, secrets.key, mode == kUpdateFreshOrLegacy); !opened.ok()) {
      Log(log, kLevelError, StepLine(std::string("dbu open ") + file.file, opened));
      return kUpdateFileFailed;
    }
    files.push_back(std::move(db));
  }
  const std::size_t sys_index = 3;
  if (const std::string tag = VersionTag(*files[sys_index]); !IsSameMajor(tag)) {
    Log(log, kLevelError, "dbu: the set's version " + tag + " is not one this updater converts");
    return kUpdateForeignVersion;
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    const char* name = SetFiles()[i].file;
    if (Outcome applied = ApplySchema(*files[i], name); !applied.ok()) {
      Log(log, kLevelError, StepLine(std::string("dbu schema ") + name, applied));
      return kUpdateFileFailed;
    }
  }
  if (!WriteUpdateState(1)) {
    Log(log, kLevelError, "dbu: DBUpdState cannot be written");
    return kUpdateStateNotWritten;
  }
  Log(log, kLevelInfo, std::string("dbu: the database set is at ") + kSchemaVersion);
  return kUpdateDone;
}

}  // namespace kelo::controller::data

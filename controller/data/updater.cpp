/*
 * Brings the files of the database set in one folder to the current schema and records that it was
 * done. UpdateDatabaseSet opens each file with the one key, reads the version tag from the opened
 * set, then applies the schema file by file and writes the update state. ApplySchema is not called
 * before the opens and the version check have succeeded, and the first failure among these steps
 * is logged and ends the run.
 */
#include "controller/data/updater.h"

#include <optional>
#include <string>

#include "controller/data/database_set.h"
#include "controller/data/schema.h"
#include "controller/data/update_state.h"
#include "corelib/sqlite/database.h"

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

// A missing tag counts as convertible, which lets a new set through. The dot in the prefix keeps
// "10.2" out while "1" and "1.4" pass.
bool IsSameMajor(const std::string& tag) { return tag.empty() || tag == "1" || tag.rfind("1.", 0) == 0; }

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
  // leaves the whole set as it was.
  std::vector<std::unique_ptr<Database>> files;
  for (const SetFile& file : SetFiles()) {
    auto db = std::make_unique<Database>();
    const std::string path = (folder / file.file).string();
    if (Outcome opened = db->OpenKeyed(path, secrets.key); !opened.ok()) {
      Log(log, kLevelError, StepLine(std::string("dbu open ") + file.file, opened));
      return kUpdateFileFailed;
    }
    files.push_back(std::move(db));
  }
  // The position of SysData.db in SetFiles(), counted from 0; if that list is reordered this must
  // follow, or the tag is looked up in another file.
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
  // Written last, so the state becomes 1 only after ApplySchema has succeeded on every file.
  if (!WriteUpdateState(1)) {
    Log(log, kLevelError, "dbu: DBUpdState cannot be written");
    return kUpdateStateNotWritten;
  }
  Log(log, kLevelInfo, std::string("dbu: the database set is at ") + kSchemaVersion);
  return kUpdateDone;
}

}  // namespace kelo::controller::data

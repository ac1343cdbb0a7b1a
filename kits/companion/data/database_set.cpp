/*
 * Brings the database set from files on disk to one connection with the other files attached. Open
 * runs the steps in a fixed order: CheckVersion looks at SysData.db alone and may ask for an
 * updater run, RunUpdater carries it out, and OpenConnection opens and attaches the files,
 * followed by the ERP counters when they are enabled. A step that fails adds its bits to the
 * shared status word and ends the sequence.
 */
#include "kits/companion/data/database_set.h"

#include <utility>

#include "kits/companion/data/schema.h"
#include "kits/companion/data/update_state.h"
#include "platform/corelib/system/process_launcher.h"

namespace kelo::controller::data {
namespace {

using kelo::sqlite::Outcome;
using kelo::sqlite::Statement;

// The first column of the first row, none when there is no row.
std::optional<std::string> FirstText(const kelo::sqlite::Database& db, const std::string& sql, Outcome& failure) {
  // No row gives an empty result without setting the failure, so callers look at the failure first
  // and only then at the result.
  auto statement = db.Prepare(sql, failure);
  if (!statement) return std::nullopt;
  const Statement::StepResult step = statement->Step();
  if (step == Statement::StepResult::kError) failure = db.LastOutcome();
  if (step != Statement::StepResult::kRow) return std::nullopt;
  return statement->ColumnText(0);
}

bool OpensWithoutKey(const std::filesystem::path& path) {
  kelo::sqlite::Database plain;
  return plain.OpenKeyed(path.string(), "").ok();
}

}  // namespace

std::function<int(const std::string& argument)> UpdaterRunner(std::filesystem::path program,
                                                              std::filesystem::path data_folder,
                                                              std::chrono::milliseconds bound) {
  // The program, folder and bound are captured by value, so the returned function does not depend
  // on the caller's variables.
  return [program = std::move(program), data_folder = std::move(data_folder), bound](const std::string& argument) {
    return kelo::corelib::CProcessLauncher::RunWithTimeout(program.string(), {argument, data_folder.string()}, bound);
  };
}

// The manager takes its log from config_, so config_ must stay declared before it. connection_ is
// declared after manager_ and is therefore destroyed first, while the manager it unregisters from
// still exists.
DatabaseSet::DatabaseSet(DatabaseSetConfig config) : config_(std::move(config)), manager_(config_.log) {}

void DatabaseSet::Fail(std::uint32_t bits, const std::string& line) {
  status_ |= bits;
  if (config_.log) config_.log(kLevelError, line);
}

bool DatabaseSet::Open() {
  open_ = false;
  std::optional<std::string> argument;
  if (!CheckVersion(argument)) return false;
  // The test connection of CheckVersion has gone out of scope by now, so it is not there while the
  // updater works on the files.
  if (argument && !RunUpdater(*argument)) return false;
  if (!OpenConnection()) return false;
  open_ = true;
  return !config_.erp_enabled || ReadErpCounters();
}

bool DatabaseSet::CheckVersion(std::optional<std::string>& argument) {
  const std::filesystem::path sys_path = config_.locate("SysData.db");
  ManagedDB test(sys_path.string(), "TestSysData", false, config_.log);
  // An empty path would make the test object a memory database, which needs no file; the -1 keeps
  // a missing SysData.db from being taken for an opened one.
  const int opened = sys_path.empty() ? -1 : test.Open(config_.secrets.key);
  // A file of another key is left as it is: no updater could open it
  // either. One without key is an older installation's, for the updater.
  if (opened == SQLITE_NOTADB && !OpensWithoutKey(sys_path)) {
    Fail(kStatusDatabaseError, "DBUpdErr E0: 26:SysData.db does not open with the database key");
    return false;
  }
  // A missing file, a file without key and other open errors all end here and ask for the updater;
  // only the wrong-key case above stops the opening.
  if (opened != 0) {
    argument = kUpdateFreshOrLegacy;
    return true;
  }
  Outcome failure;
  const std::optional<std::string> tag =
      FirstText(test, std::string("select DBVersionTag from tblDBVersion where DBVersionName = '") + kSetName + "';",
                failure);
  if (!failure.ok()) {
    Fail(kStatusDatabaseError, StepLine("DBUpdErr E1", failure));
    return false;
  }
  // A missing or empty tag is an error and starts no updater, unlike a tag of another version.
  if (!tag || tag->empty()) {
    Fail(kStatusDatabaseOrAuditError, "DBUpdErr E2: Error getting database version.");
    return false;
  }
  if (!IsCurrentVersion(*tag)) {
    argument = kUpdateWithVersionCheck;
    return true;
  }
  if (!WriteUpdateState(1)) {
    Fail(kStatusDatabaseOrAuditError, "DBUpdErr E3: The database update state cannot be written.");
    return false;
  }
  if (config_.log) config_.log(kLevelInfo, "Database up to date.");
  return true;
}

bool DatabaseSet::RunUpdater(const std::string& argument) {
  const int exit_code = config_.run_updater ? config_.run_updater(argument) : -1;
  // The time-out has to be tested before the general check for a non-zero code, which would report
  // it as E5. Without a runner the code is -1, which ends in E5.
  if (exit_code == kelo::corelib::CProcessLauncher::kTimedOut) {
    Fail(kStatusDatabaseOrAuditError, "DBUpdErr E4: The database updater did not end in time (" + argument + ")");
    return false;
  }
  if (exit_code != 0) {
    Fail(kStatusDatabaseOrAuditError,
         "DBUpdErr E5: The database updater failed with " + std::to_string(exit_code) + " (" + argument + ")");
    return false;
  }
  // An exit code of 0 is not enough: the update state must also read as something other than 0.
  if (ReadUpdateState() == 0) {
    Fail(kStatusDatabaseOrAuditError, "DBUpdErr E6: Error in checking database update state.");
    return false;
  }
  return true;
}

bool DatabaseSet::OpenConnection() {
  const std::filesystem::path main_path = config_.locate("PatData.db");
  if (main_path.empty()) {
    Fail(kStatusDatabaseError, "DBOpen E1: PatData.db not found");
    return false;
  }
  auto connection = std::make_unique<ManagedDB>(main_path.string(), "MyPatientData", false, config_.log);
  // Registration happens only after a successful open. Both calls log their own failures, so only
  // the status bit is added here; the same holds for the attach below.
  if (connection->Open(config_.secrets.key) != 0 || manager_.Register(*connection) != 0) {
    status_ |= kStatusDatabaseError;
    return false;
  }
  for (const SetFile& file : SetFiles()) {
    // Entries without an alias are not attached, and the main file is already open under its own.
    // The string_view makes this a comparison of text, not of pointers.
    if (file.alias == nullptr || file.alias == std::string_view("MyPatientData")) continue;
    const std::filesystem::path path = config_.locate(file.file);
    if (path.empty()) {
      Fail(kStatusDatabaseError, std::string("DBOpen E2: ") + file.file + " not found");
      return false;
    }
    if (connection->AttachWithKeyFallback(file.alias, path.string(), config_.secrets.key,
                                          config_.secrets.fallback_key) != 0) {
      status_ |= kStatusDatabaseError;
      return false;
    }
  }
  // The member is set only when all attachments succeeded; on an earlier return the local
  // connection is destroyed and its destructor takes it off the manager's list.
  connection_ = std::move(connection);
  return true;
}

bool DatabaseSet::ReadErpCounters() {
  Outcome failure;
  const auto instruments = FirstText(*connection_, "SELECT MaxID FROM tblRovuInstMaxID;", failure);
  if (!failure.ok()) {
    Fail(kStatusDatabaseOrAuditError, StepLine("RovuSyncErr1", failure));
    return false;
  }
  // The leading "0" lets an empty text parse as 0, while "57" becomes "057" and still reads as
  // decimal 57. Without a row the counter keeps its 0.
  if (instruments) erp_max_instrument_id_ = std::stoll("0" + *instruments);
  const auto devices = FirstText(*connection_, "SELECT MaxID FROM tblRovuGertMaxID;", failure);
  if (!failure.ok()) {
    Fail(kStatusDatabaseOrAuditError, StepLine("RovuSyncErr2", failure));
    return false;
  }
  if (devices) erp_max_device_id_ = std::stoll("0" + *devices);
  return true;
}

}  // namespace kelo::controller::data

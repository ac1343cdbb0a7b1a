/*
 * Reads the settings rows that may be shown, checks the edited texts and writes them back. Edits
 * arrive as a map from row name to text, next to the rows as they were loaded; checking and saving
 * both pick a row's value through ValueToStore, so what is written is what was checked.
 * SaveSystemSettings does not check anything itself, so CheckSystemSettings has to come first.
 * Database failures are returned as text, with an empty text for success.
 */
#include "programs/orlan/settings/system_settings.h"

#include <charconv>
#include <cstdint>

namespace kelo::orlan::settings {
namespace {

using kelo::sqlite::Statement;

std::string Failure(const kelo::sqlite::Outcome& outcome) {
  return std::to_string(outcome.code) + ":" + outcome.message;
}

// The original failure is passed in, so the ROLLBACK cannot replace it. It comes first in the
// text, and a failed rollback is added behind it, as in "5:a (rollback 1:b)".
std::string RolledBack(const kelo::sqlite::Database& db, const kelo::sqlite::Outcome& failure) {
  const kelo::sqlite::Outcome rolled = db.Run("ROLLBACK");
  return Failure(failure) + (rolled.ok() ? "" : " (rollback " + Failure(rolled) + ")");
}

// Accepts what fits a signed 64-bit integer and nothing around it: "-3" passes; "", "+3", "3.5"
// and "3 " do not.
bool WholeNumber(const std::string& text) {
  std::int64_t number = 0;
  const char* end = text.data() + text.size();
  const auto parsed = std::from_chars(text.data(), end, number);
  return !text.empty() && parsed.ec == std::errc() && parsed.ptr == end;
}

bool Shown(int type, int editable) {
  return editable != kNotShown && (type == kIntegerSetting || type == kTextSetting);
}

// Returns a reference into the row or the map, so both must outlive its use; a temporary map would
// leave it dangling.
const std::string& ValueToStore(const SystemSetting& row, const std::map<std::string, std::string>& edited) {
  if (row.editable == kShownLocked) return row.value;
  const auto found = edited.find(row.name);
  return found != edited.end() ? found->second : row.value;
}

}  // namespace

SettingsRead LoadSystemSettings(const kelo::sqlite::Database& db, const std::string& language) {
  SettingsRead read;
  // The column name is one of two fixed names, never the caller's text.
  const std::string description = language == "DE" ? "SysSetDescrDE" : "SysSetDescrEN";
  kelo::sqlite::Outcome failure;
  std::optional<Statement> select = db.Prepare(
      "SELECT SysSetName, SysSetValue, SysSetType, SysSetUserEditable, " + description +
          " FROM tblSystemSettings ORDER BY rowid",
      failure);
  if (!select) {
    read.failure = Failure(failure);
    return read;
  }
  for (;;) {
    const Statement::StepResult step = select->Step();
    if (step == Statement::StepResult::kDone) break;
    if (step == Statement::StepResult::kError) {
      // Rows read so far stay in the result, so a caller must look at failure and not at whether
      // shown is empty.
      read.failure = Failure(db.LastOutcome());
      break;
    }
    SystemSetting row{select->ColumnText(0), select->ColumnText(1), static_cast<int>(select->ColumnInt64(2)),
                      static_cast<int>(select->ColumnInt64(3)), select->ColumnText(4)};
    if (Shown(row.type, row.editable)) read.shown.push_back(std::move(row));
  }
  return read;
}

// The whole name must match: "USER_FIELD12" gives 0, as does "USER_FIELD" alone.
int UserFieldNumber(const std::string& name) {
  for (int number = 1; number <= 3; ++number) {
    if (name == kUserFieldMark + std::to_string(number)) return number;
  }
  return 0;
}

std::optional<SettingsProblem> CheckSystemSettings(const std::vector<SystemSetting>& shown,
                                                   const std::map<std::string, std::string>& edited) {
  for (const SystemSetting& row : shown) {
    // A locked row is written back as it is, whatever it holds.
    if (row.editable == kShownLocked) continue;
    const std::string& value = ValueToStore(row, edited);
    // Looks for the mark anywhere in the name, so a "USER_FIELD4" must not be empty either, though
    // UserFieldNumber gives 0 for it.
    if (row.name.find(kUserFieldMark) != std::string::npos && value.empty()) {
      return SettingsProblem{row.name, kEmptyUserField};
    }
    if (row.type == kIntegerSetting && !WholeNumber(value)) {
      return SettingsProblem{row.name, kBadInteger};
    }
  }
  return std::nullopt;
}

std::string SaveSystemSettings(const kelo::sqlite::Database& db, const std::vector<SystemSetting>& shown,
                               const std::map<std::string, std::string>& edited) {
  // IMMEDIATE takes the write lock at once, so a competing writer shows up here, before any row is
  // changed and with nothing to roll back.
  if (const kelo::sqlite::Outcome begun = db.Run("BEGIN IMMEDIATE"); !begun.ok()) return Failure(begun);
  kelo::sqlite::Outcome failure;
  std::optional<Statement> update =
      db.Prepare("UPDATE tblSystemSettings SET SysSetValue = ?1 WHERE SysSetName = ?2", failure);
  for (const SystemSetting& row : shown) {
    // An empty update stands for failure, whether preparing it or an earlier row failed; the loop
    // ends and everything is rolled back.
    if (!update) break;
    // SQLite refuses new bindings on a statement that has been stepped and not reset, hence the
    // Reset before each row.
    const bool stepped = update->Reset() && update->BindText(1, ValueToStore(row, edited)) &&
                         update->BindText(2, row.name) && update->Step() == Statement::StepResult::kDone;
    if (!stepped) {
      failure = db.LastOutcome();
      update.reset();
    }
  }
  if (!update) return RolledBack(db, failure);
  update.reset();
  // A failed COMMIT can leave the transaction open, so it is rolled back as well.
  if (const kelo::sqlite::Outcome committed = db.Run("COMMIT"); !committed.ok()) return RolledBack(db, committed);
  return {};
}

}  // namespace kelo::orlan::settings

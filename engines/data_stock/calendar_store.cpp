/*
 * Keeps the calendar entries in one SQLite table and answers range queries on it. Open decides
 * whether the file at the path can be kept or has to be made anew, and the other calls fail until
 * it has succeeded. Writes go through Insert, singly from Put or inside one transaction from
 * ReplaceAll. Find builds its statement from a RangeQuery, binds the values and returns all
 * matching rows or nullopt.
 */
#include "engines/data_stock/calendar_store.h"

#include <filesystem>
#include <system_error>

namespace kelo::data_stock {
namespace {

// Bumped whenever the table changes shape; a file of another version is
// rebuilt.
constexpr std::int64_t kSchemaVersion = 1;

// The order counts: Insert binds its parameters 1 to 6 and Find reads its columns 0 to 5 by
// position in this list.
constexpr const char* kColumns = "Path, Device, Program, Begin, End, State";

const char* ColumnName(CalendarColumn column) { return column == CalendarColumn::kBegin ? "Begin" : "End"; }

const char* OperatorText(Comparison comparison) {
  switch (comparison) {
    case Comparison::kLess: return "<";
    case Comparison::kLessOrEqual: return "<=";
    case Comparison::kEqual: return "=";
    case Comparison::kGreaterOrEqual: return ">=";
    case Comparison::kGreater: return ">";
  }
  // Reached only by a value outside the enum.
  return "=";
}

// Only fixed words of this file go into the statement; the values are bound.
std::string SelectFor(const RangeQuery& query) {
  // Begin <= 41352.99 and End >= 41352, ordered by Begin descending, become "WHERE Begin <= ?1 AND
  // End >= ?2 ORDER BY Begin DESC, Path".
  std::string sql = std::string("SELECT ") + kColumns + " FROM Calendar";
  for (std::size_t i = 0; i < query.conditions.size(); ++i) {
    const RangeCondition& condition = query.conditions[i];
    sql += i == 0 ? " WHERE " : " AND ";
    sql += std::string(ColumnName(condition.column)) + " " + OperatorText(condition.comparison) + " ?" +
           std::to_string(i + 1);
  }
  // Path is unique, so it gives rows of the same date a fixed order.
  sql += std::string(" ORDER BY ") + ColumnName(query.order) + (query.descending ? " DESC" : " ASC") + ", Path";
  return sql;
}

std::optional<RecordState> StateOf(std::int64_t value) {
  if (value == static_cast<std::int64_t>(RecordState::kRecorded)) return RecordState::kRecorded;
  if (value == static_cast<std::int64_t>(RecordState::kReleased)) return RecordState::kReleased;
  return std::nullopt;
}

}  // namespace

// Deletes whatever file lies at the path if it cannot be opened or is not sound, so the path must
// name nothing but the data-stock file.
CCalendarStore::Opened CCalendarStore::Open(const std::string& path) {
  Close();
  if (path.empty()) return Opened::kFailed;
  std::error_code error;
  const bool existed = std::filesystem::exists(path, error);
  if (existed && database_.Open(path) && IsSound()) return Opened::kKept;
  // The database may still be open after a failed IsSound; it has to let go of the file before the
  // file is removed.
  Close();
  if (existed) {
    std::filesystem::remove(path, error);
    if (error) return Opened::kFailed;
  }
  if (!database_.Open(path) || !CreateTable()) {
    Close();
    return Opened::kFailed;
  }
  return Opened::kNew;
}

// quick_check answers a single row "ok" for an undamaged file. A database whose version was not
// set reports 0, which differs from kSchemaVersion. The last statement is only prepared, which
// already fails if the table or a column is missing.
bool CCalendarStore::IsSound() const {
  std::optional<sqlite::Statement> check = database_.Prepare("PRAGMA quick_check");
  if (!check || check->Step() != sqlite::Statement::StepResult::kRow || check->ColumnText(0) != "ok") return false;
  std::optional<sqlite::Statement> version = database_.Prepare("PRAGMA user_version");
  if (!version || version->Step() != sqlite::Statement::StepResult::kRow || version->ColumnInt64(0) != kSchemaVersion)
    return false;
  // Every column the store reads must be there.
  return database_.Prepare(std::string("SELECT ") + kColumns + " FROM Calendar LIMIT 0").has_value();
}

// The version is written last: if making the table breaks off earlier, IsSound refuses the file at
// the next Open and it is made again. CREATE TABLE fails if the table already exists, and Open
// then answers kFailed.
bool CCalendarStore::CreateTable() const {
  return database_.Execute(
             "CREATE TABLE Calendar (Path TEXT PRIMARY KEY NOT NULL, Device TEXT NOT NULL, Program TEXT NOT NULL, "
             "Begin REAL NOT NULL, End REAL NOT NULL, State INTEGER NOT NULL)") &&
         database_.Execute("CREATE INDEX CalendarBegin ON Calendar (Begin)") &&
         database_.Execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
}

bool CCalendarStore::Insert(const CalendarEntry& entry) const {
  std::optional<sqlite::Statement> insert = database_.Prepare(
      std::string("INSERT OR REPLACE INTO Calendar (") + kColumns + ") VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  return insert && insert->BindText(1, entry.path) && insert->BindText(2, entry.device) &&
         insert->BindText(3, entry.program) && insert->BindDouble(4, entry.begin) &&
         insert->BindDouble(5, entry.end) && insert->BindInt64(6, static_cast<std::int64_t>(entry.state)) &&
         insert->Step() == sqlite::Statement::StepResult::kDone;
}

bool CCalendarStore::Put(const CalendarEntry& entry) { return IsOpen() && !entry.path.empty() && Insert(entry); }

// The new rows become visible with COMMIT. Entries without a path are skipped, of two with the
// same path the later one stays, and an empty list empties the table.
bool CCalendarStore::ReplaceAll(const std::vector<CalendarEntry>& entries) {
  if (!IsOpen() || !database_.Execute("BEGIN IMMEDIATE")) return false;
  bool written = database_.Execute("DELETE FROM Calendar");
  // After the first failure no further row is inserted, and the loop runs out to the ROLLBACK.
  for (const CalendarEntry& entry : entries) written = written && (entry.path.empty() || Insert(entry));
  if (written && database_.Execute("COMMIT")) return true;
  static_cast<void>(database_.Execute("ROLLBACK"));  // the old rows stay; the failure is the answer
  return false;
}

std::optional<std::vector<CalendarEntry>> CCalendarStore::Find(const RangeQuery& query) const {
  if (!IsOpen()) return std::nullopt;
  std::optional<sqlite::Statement> select = database_.Prepare(SelectFor(query));
  if (!select) return std::nullopt;
  // Parameters count from 1, conditions from 0, matching the "?1" that SelectFor wrote for the
  // first condition.
  for (std::size_t i = 0; i < query.conditions.size(); ++i)
    if (!select->BindDouble(static_cast<int>(i + 1), query.conditions[i].value)) return std::nullopt;
  std::vector<CalendarEntry> found;
  for (;;) {
    const sqlite::Statement::StepResult step = select->Step();
    if (step == sqlite::Statement::StepResult::kDone) return found;
    if (step != sqlite::Statement::StepResult::kRow) return std::nullopt;
    // The columns are declared REAL, so even a whole date such as 41352 comes back as kReal;
    // another kind did not come from Insert.
    const sqlite::ColumnValue begin = select->Column(3);
    const sqlite::ColumnValue end = select->Column(4);
    const std::optional<RecordState> state = StateOf(select->ColumnInt64(5));
    // A row that was not written by this store is damage: nothing is read.
    if (begin.kind() != sqlite::ColumnValue::Kind::kReal || end.kind() != sqlite::ColumnValue::Kind::kReal || !state)
      return std::nullopt;
    found.push_back({select->ColumnText(0), select->ColumnText(1), select->ColumnText(2), begin.real(), end.real(),
                     *state});
  }
}

}  // namespace kelo::data_stock

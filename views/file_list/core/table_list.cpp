/*
 * Keeps one List row per file and reads the rows back through Cache, a temporary table of List row
 * ids in display order. Update passes its values through AddColumn, takes the kept statements for
 * that set of columns, then inserts, or updates by row id. BuildCache fills Cache and prepares the
 * row query, which BufferRow runs for GetCell and GetDamagedAt. Create must come before the
 * writes, because columns_ has to mirror the table's columns: it decides when a column is added
 * and which keys are put into the view's SQL.
 */
#include "views/file_list/core/table_list.h"

#include "views/file_list/core/record_columns.h"

namespace kelo::views::file_list {
namespace {

// UNIQUE on File is what lets INSERT OR IGNORE pass over a file that already has a row. The key is
// not an INTEGER one, so ROWID stays a separate number, the id used by Cache and the updates.
constexpr const char* kCreateList =
    "CREATE TABLE IF NOT EXISTS List( File          STRING PRIMARY KEY UNIQUE, LastWriteTime INTEGER, Color         "
    "INTEGER)";

// An empty List steps straight to done, which is as good a result as a row.
bool Stepped(Statement::StepResult result) { return result != Statement::StepResult::kError; }

// The view's row query reads these before the selected columns.
constexpr const char* kRowHead = "Color, File, LastWriteTime";
// Must equal the number of names in kRowHead: GetCell adds it to skip them, so the first selected
// column is at buffer index 3.
constexpr int kRowHeadColumns = 3;

}  // namespace

Statement* CTableList::Kept(std::optional<Statement>* slot, std::string_view sql) const {
  // The text is used only when the slot is empty, so one slot must be given the same text at every
  // call.
  if (*slot) {
    (*slot)->Reset();
  } else {
    *slot = db_.Prepare(sql);
  }
  return *slot ? &**slot : nullptr;
}

// Keys are compared in order, since values are bound by position. The pointer holds only until the
// next call, which may grow or clear writes_ and so move or destroy the entry.
CTableList::KeptWrite* CTableList::KeptWriteFor(const std::vector<WrittenEntry>& written) {
  auto same_keys = [&written](const KeptWrite& kept) {
    if (kept.keys.size() != written.size()) return false;
    for (std::size_t i = 0; i < written.size(); ++i)
      if (kept.keys[i] != written[i]->first) return false;
    return true;
  };
  // Files of one folder mostly carry the same columns as the one before.
  if (last_write_ < writes_.size() && same_keys(writes_[last_write_])) return &writes_[last_write_];
  for (std::size_t i = 0; i < writes_.size(); ++i) {
    if (same_keys(writes_[i])) {
      last_write_ = i;
      return &writes_[i];
    }
  }
  // The three fixed columns take parameters 1 to 3 and the values follow from 4. With no values at
  // all the statement is still complete.
  std::string columns = "File, LastWriteTime, Color";
  std::string parameters = "?, ?, ?";
  for (WrittenEntry entry : written) {
    columns += ", [" + entry->first + "]";
    parameters += ", ?";
  }
  auto insert = db_.Prepare("INSERT OR IGNORE INTO List( " + columns + " ) VALUES( " + parameters + " )");
  if (!insert) return nullptr;
  // Cleared only once the new insert is prepared, so a failed prepare leaves the kept sets usable.
  // The 65th different set drops the 64 before it.
  if (writes_.size() >= kMaxKeptUpdates) writes_.clear();
  KeptWrite& kept = writes_.emplace_back(KeptWrite{{}, std::move(*insert), std::nullopt});
  kept.keys.reserve(written.size());
  for (WrittenEntry entry : written) kept.keys.push_back(entry->first);
  last_write_ = writes_.size() - 1;
  return &kept;
}

// The insert starts at 2, after File, and the update at 1. With two values the update binds time
// to 1, colour to 2 and the values to 3 and 4, and gets 5 back, the place of its ROWID. SQLite
// numbers parameters from 1, so 0 is free to mean failure.
int CTableList::BindRow(Statement* statement, int first, std::int64_t last_write_time, int color,
                        const std::vector<WrittenEntry>& written) {
  if (!statement->BindInt64(first, last_write_time) || !statement->BindInt64(first + 1, color)) return 0;
  int index = first + 2;
  for (WrittenEntry entry : written)
    if (!statement->BindBorrowed(index++, entry->second.value)) return 0;
  return index;
}

void CTableList::ForgetKept() {
  row_id_query_.reset();
  writes_.clear();
  last_write_ = 0;
}

bool CTableList::Drop() {
  if (!db_.IsOpen()) return false;
  // The kept statements go before the tables they read, as SQLite refuses to drop a table while a
  // query is still on a row.
  row_query_.reset();
  ForgetKept();
  const bool list = db_.Execute("DROP TABLE IF EXISTS List");
  const bool cache = db_.Execute("DROP TABLE IF EXISTS Cache");
  columns_.clear();
  return list || cache;
}

bool CTableList::Create() {
  if (!db_.IsOpen() || !db_.Execute(kCreateList)) return false;
  // An existing List is left as it was by the CREATE, with the property columns of earlier scans,
  // so the names are read from the table itself. They come from the statement, so an empty table
  // gives them too.
  auto query = db_.Prepare("SELECT * FROM List LIMIT 1");
  if (!query || !Stepped(query->Step())) return false;
  for (int i = 0; i < query->ColumnCount(); ++i) columns_.insert(query->ColumnName(i));
  return true;
}

std::int64_t CTableList::GetRowId(const std::string& file) const {
  Statement* query = Kept(&row_id_query_, "SELECT ROWID FROM List WHERE File=?");
  if (!query || !query->BindText(1, file) || query->Step() != Statement::StepResult::kRow) return -1;
  // Read before the Reset, which gives up the row.
  const std::int64_t row_id = query->ColumnInt64(0);
  query->Reset();
  return row_id;
}

// Answers 0 for a missing row as well, so 0 does not prove that the row exists.
std::int64_t CTableList::GetLastWriteTime(std::int64_t row_id) const {
  auto query = db_.Prepare("SELECT LastWriteTime FROM List WHERE ROWID=?");
  if (!query || !query->BindInt64(1, row_id) || query->Step() != Statement::StepResult::kRow) return 0;
  return query->ColumnInt64(0);
}

bool CTableList::AddColumn(const std::string& key, const ColumnValue& value) {
  if (value.empty() || columns_.count(key) != 0) return true;
  // A column name cannot be bound as a parameter, so the key's form is checked before it joins the
  // SQL text. The 3 allows for File, LastWriteTime and Color: with 500 property columns the set
  // holds 503 and the next one is turned down.
  if (!IsColumnKey(key) || columns_.size() >= kMaxPropertyColumns + 3) return false;
  // The first value met decides the type. In SQLite it is only a preference, so a later text still
  // fits an INTEGER column.
  const char* type = "TEXT";
  if (key == CycleCounterKey() || value.kind() == ColumnValue::Kind::kInteger)
    type = "INTEGER";
  else if (value.kind() == ColumnValue::Kind::kReal)
    type = "REAL";
  if (!db_.Execute("ALTER TABLE List ADD COLUMN [" + key + "] " + type)) return false;
  columns_.insert(key);
  // Until BuildCache prepares the row query again, only the row already buffered can be read.
  row_query_.reset();
  return true;
}

// A new file is written by one insert carrying its values, and its row
// id comes from it; only a file that had a row already is looked up by
// name and updated by row id.
bool CTableList::Update(const std::string& file, std::int64_t last_write_time, const CColumnValues& values,
                        std::int64_t* row_id) {
  if (!db_.IsOpen()) return false;
  // Holds pointers into `values`, so its content is good for this call only. A value whose column
  // cannot be made is left out and the rest of the file is still written.
  written_.clear();
  for (const auto& entry : values.entries())
    if (AddColumn(entry.first, entry.second.value) && !entry.second.value.empty()) written_.push_back(&entry);
  KeptWrite* kept = KeptWriteFor(written_);
  if (kept == nullptr) return false;
  const int color = values.GetColorClass();
  std::int64_t row = -1;
  Statement& insert = kept->insert;
  insert.Reset();
  // An ignored insert also ends as done, so the change count tells a new row from an existing one.
  // Without it, LastInsertRowId would give the id of some earlier insert.
  if (insert.BindBorrowedText(1, file) && BindRow(&insert, 2, last_write_time, color, written_) != 0 &&
      insert.Step() == Statement::StepResult::kDone && db_.Changes() == 1)
    row = db_.LastInsertRowId();
  // Ends the use of the borrowed texts before their owners can go.
  insert.Reset();
  if (row < 0) {
    row = GetRowId(file);
    if (row < 0) return false;
    if (!kept->update) {
      std::string sql = "UPDATE List SET LastWriteTime = ?, Color = ?";
      for (const std::string& key : kept->keys) sql += ", [" + key + "] = ?";
      kept->update = db_.Prepare(sql + " WHERE ROWID = ?");
      if (!kept->update) return false;
    }
    Statement& update = *kept->update;
    update.Reset();
    // The kept keys have the same order as written_, so each value meets its own column, and the
    // index returned is that of the closing ROWID.
    const int index = BindRow(&update, 1, last_write_time, color, written_);
    const bool updated =
        index != 0 && update.BindInt64(index, row) && update.Step() == Statement::StepResult::kDone;
    update.Reset();
    if (!updated) return false;
  }
  if (row_id != nullptr) *row_id = row;
  return true;
}

// The row is made afresh, so that the values of what the file held before
// go with it.
bool CTableList::PutDamaged(const std::string& file, std::int64_t last_write_time, std::int64_t* row_id) {
  if (!db_.IsOpen()) return false;
  // Both statements are prepared before either runs, so a failed prepare leaves the old row
  // standing. The new row may get another id.
  auto remove = db_.Prepare("DELETE FROM List WHERE File=?");
  auto insert = db_.Prepare("INSERT INTO List( File, LastWriteTime, Color ) VALUES( ?, ?, ? )");
  if (!remove || !insert || !remove->BindText(1, file) || remove->Step() != Statement::StepResult::kDone ||
      !insert->BindText(1, file) || !insert->BindInt64(2, last_write_time) ||
      !insert->BindInt64(3, color_class::kDamaged) || insert->Step() != Statement::StepResult::kDone)
    return false;
  if (row_id != nullptr) *row_id = db_.LastInsertRowId();
  return true;
}

int CTableList::RemoveRows(const std::vector<std::int64_t>& rows) {
  auto remove = db_.Prepare("DELETE FROM List WHERE ROWID=?");
  if (!remove) return 0;
  int removed = 0;
  for (std::int64_t row : rows) {
    remove->Reset();
    // An id without a row also ends as done but changes nothing, so it is not counted, nor is the
    // second of two equal ids. A failure does not stop the others.
    if (remove->BindInt64(1, row) && remove->Step() == Statement::StepResult::kDone && db_.Changes() == 1) ++removed;
  }
  return removed;
}

ColumnValue CTableList::GetValue(const std::string& file, const std::string& key) const {
  if (!IsColumnKey(key) || columns_.count(key) == 0) return {};
  auto query = db_.Prepare("SELECT [" + key + "] FROM List WHERE File=?");
  if (!query || !query->BindText(1, file) || query->Step() != Statement::StepResult::kRow) return {};
  return query->Column(0);
}

bool CTableList::BuildCache(const std::vector<std::string>& select, const std::vector<SortKey>& order) {
  if (!db_.IsOpen() || select.empty()) return false;
  // The scan's connection adds columns while this one reads.
  if (auto query = db_.Prepare("SELECT * FROM List LIMIT 1")) {
    // SQLite notices another connection's new columns when a statement steps, so they are counted
    // after the Step.
    query->Step();
    for (int i = 0; i < query->ColumnCount(); ++i) columns_.insert(query->ColumnName(i));
  }
  auto is_column = [this](const std::string& key) { return columns_.count(key) != 0; };
  std::string columns = kRowHead;
  // NULL holds the place of a key without a column: for A, X, B with X unknown, B is still cell
  // column 2.
  for (const std::string& key : select) columns += IsColumnKey(key) && is_column(key) ? ", [" + key + "]" : ", NULL";
  // The old query reads the Cache about to be dropped, and a buffered row number may soon mean
  // another file.
  row_query_.reset();
  buffered_row_ = -1;
  db_.Execute("DROP TABLE IF EXISTS Cache");
  std::vector<std::string> values;
  // Cache's own ROWIDs count up from 1 in the order the rows are selected, so the ORDER BY below
  // fixes each row's place in the view.
  std::string sql = "CREATE TEMP TABLE Cache AS SELECT ROWID AS ListRow FROM List";
  const std::string where = filter_.Sql(is_column, &values);
  if (!where.empty()) sql += " WHERE " + where;
  std::string order_by;
  for (const SortKey& sort : order) {
    // A sort key without a column is passed over and the others still sort. A direction other than
    // 1 or 2 adds no word, which SQLite takes as ascending.
    if (!IsColumnKey(sort.key) || !is_column(sort.key)) continue;
    order_by += (order_by.empty() ? "" : ", ") + ("[" + sort.key + "]");
    if (sort.direction == 1) order_by += " ASC";
    if (sort.direction == 2) order_by += " DESC";
  }
  if (!order_by.empty()) sql += " ORDER BY " + order_by;
  auto build = db_.Prepare(sql);
  if (!build) return false;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!build->BindText(static_cast<int>(i) + 1, values[i])) return false;
  if (build->Step() != Statement::StepResult::kDone) return false;
  // Only the ids are fixed by the build; values are read from List at each fetch, and a row
  // deleted since then is not found.
  row_query_ = db_.Prepare("SELECT " + columns + " FROM List WHERE ROWID = (SELECT ListRow FROM Cache WHERE ROWID = ?)");
  return row_query_.has_value();
}

// Counts the ids in Cache, so a List row removed after the build is still included until the next
// one.
int CTableList::GetCount() const {
  auto query = db_.Prepare("SELECT COUNT( * ) FROM Cache");
  if (!query || query->Step() != Statement::StepResult::kRow) return 0;
  return static_cast<int>(query->ColumnInt64(0));
}

std::string CTableList::GetFile(int row) const {
  auto query = db_.Prepare("SELECT File FROM List WHERE ROWID = (SELECT ListRow FROM Cache WHERE ROWID = ?)");
  // View rows count from 0 and Cache ROWIDs from 1, so row 0 is ROWID 1.
  if (!query || !query->BindInt64(1, row + 1LL) || query->Step() != Statement::StepResult::kRow) return {};
  return query->ColumnText(0);
}

int CTableList::GetColorAt(int row) const {
  auto query = db_.Prepare("SELECT Color FROM List WHERE ROWID = (SELECT ListRow FROM Cache WHERE ROWID = ?)");
  if (!query || !query->BindInt64(1, row + 1LL) || query->Step() != Statement::StepResult::kRow) return 0;
  return static_cast<int>(query->ColumnInt64(0));
}

int CTableList::GetColor(const std::string& file) const {
  auto query = db_.Prepare("SELECT Color FROM List WHERE File=? AND ROWID IN (SELECT ListRow FROM Cache)");
  if (!query || !query->BindText(1, file) || query->Step() != Statement::StepResult::kRow) return 0;
  return static_cast<int>(query->ColumnInt64(0));
}

bool CTableList::BufferRow(int row) {
  // All cells of one row cost a single query. Changes to that row in List are not seen while it
  // stays buffered. The test for 0 and up is needed because -1 marks an empty buffer.
  if (row == buffered_row_ && row >= 0) return true;
  row_buffer_.clear();
  buffered_row_ = -1;
  if (!row_query_ || row < 0) return false;
  row_query_->Reset();
  if (!row_query_->BindInt64(1, row + 1LL) || row_query_->Step() != Statement::StepResult::kRow) return false;
  for (int i = 0; i < row_query_->ColumnCount(); ++i) row_buffer_.push_back(row_query_->Column(i));
  // A statement left on its row would hold the file's read lock.
  row_query_->Reset();
  buffered_row_ = row;
  return true;
}

ColumnValue CTableList::GetCell(int row, int column) {
  // With two selected keys the buffer holds 5 values, so columns 0 and 1 are read and column 2
  // gives an empty value.
  if (!BufferRow(row) || column < 0 || column + kRowHeadColumns >= static_cast<int>(row_buffer_.size())) return {};
  return row_buffer_[column + kRowHeadColumns];
}

std::optional<CTableList::DamagedRow> CTableList::GetDamagedAt(int row) {
  if (!BufferRow(row) || static_cast<int>(row_buffer_.size()) < kRowHeadColumns) return std::nullopt;
  // Indexes 0, 1 and 2 follow the order in kRowHead, so this works whatever columns were selected.
  const ColumnValue& color = row_buffer_[0];
  if (color.kind() != ColumnValue::Kind::kInteger || color.integer() != color_class::kDamaged) return std::nullopt;
  const ColumnValue& written = row_buffer_[2];
  return DamagedRow{row_buffer_[1].kind() == ColumnValue::Kind::kText ? row_buffer_[1].text() : std::string(),
                    written.kind() == ColumnValue::Kind::kInteger ? written.integer() : 0};
}

}  // namespace kelo::views::file_list

#include "views/file_list/core/table_list.h"

#include "views/file_list/core/record_columns.h"

namespace kelo::views::file_list {
namespace {

constexpr const char* kCreateList =
    "CREATE TABLE IF NOT EXISTS List( File          STRING PRIMARY KEY UNIQUE, LastWriteTime INTEGER, Color         "
    "INTEGER)";

bool Stepped(Statement::StepResult result) { return result != Statement::StepResult::kError; }

}  // namespace

Statement* CTableList::Kept(std::optional<Statement>* slot, std::string_view sql) const {
  if (*slot) {
    (*slot)->Reset();
  } else {
    *slot = db_.Prepare(sql);
  }
  return *slot ? &**slot : nullptr;
}

Statement* CTableList::KeptUpdate(const std::string& sql) {
  if (auto kept = updates_.find(sql); kept != updates_.end()) {
    kept->second.Reset();
    return &kept->second;
  }
  auto update = db_.Prepare(sql);
  if (!update) return nullptr;
  if (updates_.size() >= kMaxKeptUpdates) updates_.clear();
  return &updates_.emplace(sql, std::move(*update)).first->second;
}

void CTableList::ForgetKept() {
  insert_file_.reset();
  row_id_query_.reset();
  updates_.clear();
}

bool CTableList::Drop() {
  if (!db_.IsOpen()) return false;
  row_query_.reset();
  ForgetKept();
  const bool list = db_.Execute("DROP TABLE IF EXISTS List");
  const bool cache = db_.Execute("DROP TABLE IF EXISTS Cache");
  columns_.clear();
  return list || cache;
}

bool CTableList::Create() {
  if (!db_.IsOpen() || !db_.Execute(kCreateList)) return false;
  auto query = db_.Prepare("SELECT * FROM List LIMIT 1");
  if (!query || !Stepped(query->Step())) return false;
  for (int i = 0; i < query->ColumnCount(); ++i) columns_.insert(query->ColumnName(i));
  return true;
}

std::int64_t CTableList::GetRowId(const std::string& file) const {
  Statement* query = Kept(&row_id_query_, "SELECT ROWID FROM List WHERE File=?");
  if (!query || !query->BindText(1, file) || query->Step() != Statement::StepResult::kRow) return -1;
  const std::int64_t row_id = query->ColumnInt64(0);
  query->Reset();
  return row_id;
}

std::int64_t CTableList::GetLastWriteTime(std::int64_t row_id) const {
  auto query = db_.Prepare("SELECT LastWriteTime FROM List WHERE ROWID=?");
  if (!query || !query->BindInt64(1, row_id) || query->Step() != Statement::StepResult::kRow) return 0;
  return query->ColumnInt64(0);
}

bool CTableList::AddColumn(const std::string& key, const ColumnValue& value) {
  if (value.empty() || columns_.count(key) != 0) return true;
  if (!IsColumnKey(key) || columns_.size() >= kMaxPropertyColumns + 3) return false;
  const char* type = "TEXT";
  if (key == CycleCounterKey() || value.kind() == ColumnValue::Kind::kInteger)
    type = "INTEGER";
  else if (value.kind() == ColumnValue::Kind::kReal)
    type = "REAL";
  if (!db_.Execute("ALTER TABLE List ADD COLUMN [" + key + "] " + type)) return false;
  columns_.insert(key);
  row_query_.reset();
  return true;
}

// A new file's row id comes from its insert; only a file that had a row
// already is looked up by name.
bool CTableList::Update(const std::string& file, std::int64_t last_write_time, const CColumnValues& values,
                        std::int64_t* row_id) {
  if (!db_.IsOpen()) return false;
  std::vector<const std::pair<const std::string, ColumnEntry>*> written;
  for (const auto& entry : values.entries())
    if (AddColumn(entry.first, entry.second.value) && !entry.second.value.empty()) written.push_back(&entry);
  std::int64_t row = -1;
  if (Statement* insert = Kept(&insert_file_, "INSERT OR IGNORE INTO List( File ) VALUES( ? )")) {
    if (insert->BindText(1, file) && insert->Step() == Statement::StepResult::kDone && db_.Changes() == 1)
      row = db_.LastInsertRowId();
    insert->Reset();
  }
  if (row < 0) row = GetRowId(file);
  if (row < 0) return false;
  std::string sql = "UPDATE List SET LastWriteTime = ?, Color = ?";
  for (const auto* entry : written) sql += ", [" + entry->first + "] = ?";
  sql += " WHERE ROWID = ?";
  Statement* update = KeptUpdate(sql);
  if (!update || !update->BindInt64(1, last_write_time) || !update->BindInt64(2, values.GetColorClass())) return false;
  int index = 3;
  for (const auto* entry : written)
    if (!update->Bind(index++, entry->second.value)) return false;
  const bool written_row = update->BindInt64(index, row) && update->Step() == Statement::StepResult::kDone;
  update->Reset();
  if (written_row && row_id != nullptr) *row_id = row;
  return written_row;
}

int CTableList::RemoveRowsExcept(const std::unordered_set<std::int64_t>& kept) {
  auto query = db_.Prepare("SELECT ROWID FROM List");
  if (!query) return 0;
  std::vector<std::int64_t> gone;
  while (query->Step() == Statement::StepResult::kRow)
    if (kept.count(query->ColumnInt64(0)) == 0) gone.push_back(query->ColumnInt64(0));
  auto remove = db_.Prepare("DELETE FROM List WHERE ROWID=?");
  if (!remove) return 0;
  int removed = 0;
  for (std::int64_t row : gone) {
    remove->Reset();
    if (remove->BindInt64(1, row) && remove->Step() == Statement::StepResult::kDone) ++removed;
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
    query->Step();
    for (int i = 0; i < query->ColumnCount(); ++i) columns_.insert(query->ColumnName(i));
  }
  auto is_column = [this](const std::string& key) { return columns_.count(key) != 0; };
  std::string columns;
  for (const std::string& key : select) {
    if (!columns.empty()) columns += ", ";
    columns += IsColumnKey(key) && is_column(key) ? "[" + key + "]" : "NULL";
  }
  row_query_.reset();
  buffered_row_ = -1;
  db_.Execute("DROP TABLE IF EXISTS Cache");
  std::vector<std::string> values;
  std::string sql = "CREATE TEMP TABLE Cache AS SELECT ROWID AS ListRow FROM List";
  const std::string where = filter_.Sql(is_column, &values);
  if (!where.empty()) sql += " WHERE " + where;
  std::string order_by;
  for (const SortKey& sort : order) {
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
  row_query_ = db_.Prepare("SELECT " + columns + " FROM List WHERE ROWID = (SELECT ListRow FROM Cache WHERE ROWID = ?)");
  return row_query_.has_value();
}

int CTableList::GetCount() const {
  auto query = db_.Prepare("SELECT COUNT( * ) FROM Cache");
  if (!query || query->Step() != Statement::StepResult::kRow) return 0;
  return static_cast<int>(query->ColumnInt64(0));
}

std::string CTableList::GetFile(int row) const {
  auto query = db_.Prepare("SELECT File FROM List WHERE ROWID = (SELECT ListRow FROM Cache WHERE ROWID = ?)");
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

ColumnValue CTableList::GetCell(int row, int column) {
  if (row != buffered_row_ || row < 0) {
    row_buffer_.clear();
    buffered_row_ = -1;
    if (!row_query_ || row < 0) return {};
    row_query_->Reset();
    if (!row_query_->BindInt64(1, row + 1LL) || row_query_->Step() != Statement::StepResult::kRow) return {};
    for (int i = 0; i < row_query_->ColumnCount(); ++i) row_buffer_.push_back(row_query_->Column(i));
    // A statement left on its row would hold the file's read lock.
    row_query_->Reset();
    buffered_row_ = row;
  }
  if (column < 0 || column >= static_cast<int>(row_buffer_.size())) return {};
  return row_buffer_[column];
}

}  // namespace kelo::views::file_list

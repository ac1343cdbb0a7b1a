#include "corelib/sqlite/database.h"

namespace kelo::sqlite {

bool Statement::Bind(int index, const ColumnValue& value) {
  switch (value.kind()) {
    case ColumnValue::Kind::kInteger: return BindInt64(index, value.integer());
    case ColumnValue::Kind::kText: return BindText(index, value.text());
    case ColumnValue::Kind::kReal: return BindDouble(index, value.real());
    case ColumnValue::Kind::kNone: return BindNull(index);
  }
  return false;
}

bool Statement::BindBorrowed(int index, const ColumnValue& value) {
  if (value.kind() == ColumnValue::Kind::kText) return BindBorrowedText(index, value.text());
  return Bind(index, value);
}

bool Statement::BindBorrowedText(int index, std::string_view value) {
  return sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

bool Statement::BindInt64(int index, std::int64_t value) {
  return sqlite3_bind_int64(statement_, index, value) == SQLITE_OK;
}

bool Statement::BindText(int index, std::string_view value) {
  return sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
         SQLITE_OK;
}

bool Statement::BindDouble(int index, double value) {
  return sqlite3_bind_double(statement_, index, value) == SQLITE_OK;
}

bool Statement::BindNull(int index) { return sqlite3_bind_null(statement_, index) == SQLITE_OK; }

Statement::StepResult Statement::Step() {
  switch (sqlite3_step(statement_)) {
    case SQLITE_ROW: return StepResult::kRow;
    case SQLITE_DONE: return StepResult::kDone;
    default: return StepResult::kError;
  }
}

bool Statement::Reset() {
  sqlite3_clear_bindings(statement_);
  return sqlite3_reset(statement_) == SQLITE_OK;
}

// The result repeats the error of the last step, which Step has told.
void Statement::Restart() { static_cast<void>(sqlite3_reset(statement_)); }

bool Statement::Finalize() {
  const int result = sqlite3_finalize(statement_);
  statement_ = nullptr;
  return result == SQLITE_OK;
}

int Statement::ColumnCount() const { return sqlite3_column_count(statement_); }

ColumnValue Statement::Column(int index) const {
  if (index < 0 || index >= ColumnCount()) return {};
  switch (sqlite3_column_type(statement_, index)) {
    case SQLITE_INTEGER: return ColumnValue(static_cast<std::int64_t>(sqlite3_column_int64(statement_, index)));
    case SQLITE_FLOAT: return ColumnValue(sqlite3_column_double(statement_, index));
    case SQLITE_TEXT: return ColumnValue(ColumnText(index));
    default: return {};
  }
}

std::int64_t Statement::ColumnInt64(int index) const { return sqlite3_column_int64(statement_, index); }

std::string Statement::ColumnText(int index) const { return std::string(ColumnTextView(index)); }

std::string_view Statement::ColumnTextView(int index) const {
  const auto* text = sqlite3_column_text(statement_, index);
  if (text == nullptr) return {};
  return std::string_view(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement_, index));
}

std::string Statement::ColumnName(int index) const {
  const char* name = sqlite3_column_name(statement_, index);
  return name == nullptr ? std::string() : std::string(name);
}

bool Database::Open(const std::string& path, bool no_follow, Access access) {
  if (db_ != nullptr) return false;
  int flags = SQLITE_OPEN_FULLMUTEX;
  flags |= access == Access::kReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (no_follow) flags |= SQLITE_OPEN_NOFOLLOW;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  sqlite3_busy_timeout(db, static_cast<int>(kBusyTimeout.count()));
  // A file that is not a database fails here rather than at the first use.
  if (sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  db_ = db;
  path_ = path;
  return true;
}

void Database::Close() {
  if (db_ == nullptr) return;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool Database::CloseUnused() {
  if (db_ == nullptr) return true;
  if (sqlite3_close(db_) != SQLITE_OK) return false;
  db_ = nullptr;
  return true;
}

std::optional<Statement> Database::Prepare(std::string_view sql) const {
  if (db_ == nullptr) return std::nullopt;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK ||
      statement == nullptr) {
    sqlite3_finalize(statement);
    return std::nullopt;
  }
  return Statement(statement);
}

int Database::Changes() const { return db_ ? sqlite3_changes(db_) : 0; }

std::int64_t Database::LastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

bool Database::Execute(std::string_view sql) const {
  auto statement = Prepare(sql);
  return statement && statement->Step() != Statement::StepResult::kError;
}

}  // namespace kelo::sqlite

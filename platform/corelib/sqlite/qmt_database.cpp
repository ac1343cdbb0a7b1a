/*
 * Forwards the shared statement and database objects to the plain connection and statement they
 * hold, and turns each refusal into false, 0, null or empty text. SQL goes in through Prepare,
 * which drops a null text and calls the virtual PrepareStatement; the shared statement made there
 * owns the SQLite handle. Cells have to be read between a Step that answers kStepRow and the next
 * Step, because a step that finishes or fails rewinds the statement.
 */
#include "platform/corelib/sqlite/qmt_database.h"

#include <filesystem>
#include <system_error>

namespace kelo::qmt {

// A second call finds no live handle and answers true, so the destructor may call this after an
// explicit Finalize.
bool StatementSqLite::Finalize() { return !Live() || statement_.Finalize(); }

// Goes through Restart, not the wrapped Reset, because that one also clears the bindings.
bool StatementSqLite::Reset() {
  if (!Live()) return false;
  statement_.Restart();
  return true;
}

// A finished statement is started again at once, so that it can run again
// with the same bindings.
int StatementSqLite::Step() {
  if (!Live()) return kStepFailed;
  const sqlite::Statement::StepResult result = statement_.Step();
  if (result == sqlite::Statement::StepResult::kRow) return kStepRow;
  statement_.Restart();
  return result == sqlite::Statement::StepResult::kDone ? kStepDone : kStepFailed;
}

// An empty value is refused, not bound as NULL, so the parameter keeps what it had.
bool StatementSqLite::Bind(int index, const ColumnValuePtr& value) {
  if (!value) return false;
  switch (value->kind()) {
    case ColumnValue::Kind::kInteger: return BindInt64(index, value->integer());
    case ColumnValue::Kind::kText: return BindText(index, value->text().c_str());
    case ColumnValue::Kind::kReal: return BindDouble(index, value->real());
    case ColumnValue::Kind::kNone: return false;
  }
  return false;
}

bool StatementSqLite::BindDouble(int index, double value) {
  return Live() && index >= 0 && statement_.BindDouble(index, value);
}

bool StatementSqLite::BindInt64(int index, std::int64_t value) {
  return Live() && index >= 0 && statement_.BindInt64(index, value);
}

bool StatementSqLite::BindText(int index, const char* text) {
  return Live() && text != nullptr && index >= 0 && statement_.BindText(index, text);
}

ColumnValuePtr StatementSqLite::GetColumn(const char* name) {
  if (!Live() || name == nullptr) return nullptr;
  // Searching backwards makes the last of equal names win: for "SELECT 1 AS v, 2 AS v" index 1
  // matches first and 2 is answered. The comparison respects case.
  for (int index = statement_.ColumnCount() - 1; index >= 0; --index)
    if (statement_.ColumnName(index) == name) return GetColumn(index);
  return nullptr;
}

ColumnValuePtr StatementSqLite::GetColumn(int index) {
  if (!Live() || index < 0) return nullptr;
  ColumnValue value = statement_.Column(index);
  if (value.empty()) return nullptr;
  // The cell gets its own shared object, so it stays readable after the next Step or Finalize.
  return std::make_shared<const ColumnValue>(std::move(value));
}

int StatementSqLite::GetColumnCount() { return Live() ? statement_.ColumnCount() : 0; }

std::string StatementSqLite::GetColumnName(int index) {
  if (!Live() || index < 0 || index >= statement_.ColumnCount()) return {};
  return statement_.ColumnName(index);
}

void Database::SetPath(const char* path) {
  if (path != nullptr) path_ = path;
}

StatementPtr Database::Prepare(const char* sql) {
  if (sql == nullptr) return nullptr;
  return PrepareStatement(sql);
}

bool DatabaseSqLite::Open() {
  const auto access = read_only() ? sqlite::Database::Access::kReadOnly : sqlite::Database::Access::kReadWrite;
  return connection_.Open(path(), false, access);
}

bool DatabaseSqLite::Close() { return connection_.CloseUnused(); }

StatementPtr DatabaseSqLite::PrepareStatement(const char* sql) {
  if (sql == nullptr) return nullptr;
  std::optional<sqlite::Statement> statement = connection_.Prepare(sql);
  if (!statement) return nullptr;
  // Moving empties the local handle, which leaves the shared object alone to finalize it.
  return std::make_shared<StatementSqLite>(std::move(*statement));
}

bool DatabaseSqLite::Execute(const char* sql) {
  const StatementPtr statement = Prepare(sql);
  if (!statement) return false;
  // One step only: a SELECT stops on its first row and counts as run. The local pointer then ends
  // the statement, so it cannot hold up Close.
  const int result = statement->Step();
  return result == Statement::kStepDone || result == Statement::kStepRow;
}

bool DatabaseSqLite::CreateFolder() {
  if (!read_only()) {
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(path()).parent_path();
    // A bare file name has no parent part, hence no folder to make.
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  }
  return Open();
}

}  // namespace kelo::qmt

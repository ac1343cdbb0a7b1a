/*
 * Runs a fixed SQL text with bound values and answers nothing on success, or a StepFailure that
 * joins the caller's step code to the database's outcome. Bound prepares and binds for every path.
 * The query functions share Query's row loop and differ in the callback that stores a row and says
 * whether to go on. No transaction is begun or ended here, so grouping statements into a unit is
 * up to the caller.
 */
#include "programs/kelocontroller/assign/statements.h"

#include <functional>

namespace kelo::controller::assign {
namespace {

using kelo::sqlite::Statement;

// On nullopt `failure` holds the reason: from Prepare when the text did not compile, else from the
// failed bind. SQLite numbers its parameters from 1, hence the index start.
std::optional<Statement> Bound(const kelo::sqlite::Database& db, std::string_view sql,
                               std::initializer_list<kelo::sqlite::ColumnValue> values,
                               kelo::sqlite::Outcome& failure) {
  auto statement = db.Prepare(sql, failure);
  if (!statement) return std::nullopt;
  int index = 1;
  for (const auto& value : values) {
    if (!statement->Bind(index++, value)) {
      failure = db.LastOutcome();
      return std::nullopt;
    }
  }
  return statement;
}

// Hands each row to `take` while it answers true.
std::optional<StepFailure> Query(const kelo::sqlite::Database& db, const char* step, std::string_view sql,
                                 std::initializer_list<kelo::sqlite::ColumnValue> values,
                                 const std::function<bool(const Statement&)>& take) {
  kelo::sqlite::Outcome failure;
  auto statement = Bound(db, sql, values, failure);
  if (!statement) return StepFailure{step, failure};
  for (;;) {
    const Statement::StepResult result = statement->Step();
    if (result == Statement::StepResult::kError) return StepFailure{step, db.LastOutcome()};
    // Running out of rows and a `take` that has enough both count as success.
    if (result == Statement::StepResult::kDone || !take(*statement)) return std::nullopt;
  }
}

}  // namespace

std::optional<StepFailure> Execute(const kelo::sqlite::Database& db, const char* step, std::string_view sql,
                                   std::initializer_list<kelo::sqlite::ColumnValue> values) {
  kelo::sqlite::Outcome failure;
  auto statement = Bound(db, sql, values, failure);
  if (!statement) return StepFailure{step, failure};
  // A row returned here is ignored; just kError is a failure.
  if (statement->Step() == Statement::StepResult::kError) return StepFailure{step, db.LastOutcome()};
  return std::nullopt;
}

std::optional<StepFailure> QueryFirst(const kelo::sqlite::Database& db, const char* step, std::string_view sql,
                                      std::initializer_list<kelo::sqlite::ColumnValue> values,
                                      std::vector<kelo::sqlite::ColumnValue>& row) {
  // Emptied first, so that after a failure or a query without rows no values of an earlier call
  // remain.
  row.clear();
  return Query(db, step, sql, values, [&row](const Statement& statement) {
    for (int i = 0; i < statement.ColumnCount(); ++i) row.push_back(statement.Column(i));
    return false;
  });
}

std::optional<StepFailure> QueryColumn(const kelo::sqlite::Database& db, const char* step, std::string_view sql,
                                       std::initializer_list<kelo::sqlite::ColumnValue> values,
                                       std::vector<kelo::sqlite::ColumnValue>& column) {
  column.clear();
  return Query(db, step, sql, values, [&column](const Statement& statement) {
    column.push_back(statement.Column(0));
    return true;
  });
}

// An error after some rows leaves those already read in `rows`, so the result counts only when no
// failure is returned.
std::optional<StepFailure> QueryRows(const kelo::sqlite::Database& db, const char* step, std::string_view sql,
                                     std::initializer_list<kelo::sqlite::ColumnValue> values,
                                     std::vector<std::vector<kelo::sqlite::ColumnValue>>& rows) {
  rows.clear();
  return Query(db, step, sql, values, [&rows](const Statement& statement) {
    auto& row = rows.emplace_back();
    for (int i = 0; i < statement.ColumnCount(); ++i) row.push_back(statement.Column(i));
    return true;
  });
}

// Kinds other than text and integer give the empty string, so a caller cannot tell NULL from an
// empty text.
std::string TextOf(const kelo::sqlite::ColumnValue& value) {
  using Kind = kelo::sqlite::ColumnValue::Kind;
  if (value.kind() == Kind::kText) return value.text();
  return value.kind() == Kind::kInteger ? std::to_string(value.integer()) : std::string();
}

}  // namespace kelo::controller::assign

/*
 * Prepares a statement, binds its values and takes a single step, for callers that need either
 * plain success or one value.
 */
#include "programs/kelocontroller/core/sync_sql.h"

namespace kelo::controller {
namespace {

std::optional<kelo::sqlite::Statement> PrepareBound(const kelo::sqlite::Database& database, const char* sql,
                                                    SqlValues values) {
  std::optional<kelo::sqlite::Statement> statement = database.Prepare(sql);
  if (!statement) return std::nullopt;
  // SQLite numbers parameters from 1, so the first value goes to ?1.
  int index = 1;
  for (const kelo::sqlite::ColumnValue& value : values)
    if (!statement->Bind(index++, value)) return std::nullopt;
  return statement;
}

}  // namespace

bool RunBound(const kelo::sqlite::Database& database, const char* sql, SqlValues values) {
  std::optional<kelo::sqlite::Statement> statement = PrepareBound(database, sql, values);
  // Only a statement that finishes at its first step succeeds; one that yields a row returns
  // false.
  return statement && statement->Step() == kelo::sqlite::Statement::StepResult::kDone;
}

std::optional<kelo::sqlite::ColumnValue> SelectFirst(const kelo::sqlite::Database& database, const char* sql,
                                                     SqlValues values) {
  std::optional<kelo::sqlite::Statement> statement = PrepareBound(database, sql, values);
  if (!statement) return std::nullopt;
  switch (statement->Step()) {
    case kelo::sqlite::Statement::StepResult::kRow: return statement->Column(0);
    // An empty value inside the optional lets the caller tell a missing row from a failure, which
    // is nullopt.
    case kelo::sqlite::Statement::StepResult::kDone: return kelo::sqlite::ColumnValue();
    default: return std::nullopt;
  }
}

}  // namespace kelo::controller

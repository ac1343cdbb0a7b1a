// The statements of the synchronisation stages: the one transaction a
// stage writes its rows in, rolled back unless committed, so that a
// failure or a cut list leaves the tables as they were, and statements
// whose values from the main program are bound, never spliced.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "platform/corelib/sqlite/database.h"

namespace kelo::controller {

class SyncTransaction {
 public:
  explicit SyncTransaction(const kelo::sqlite::Database& database)
      : database_(database), begun_(database.Run("BEGIN IMMEDIATE;").ok()) {}
  ~SyncTransaction() {
    if (begun_ && !committed_) (void)database_.Run("ROLLBACK;");
  }
  SyncTransaction(const SyncTransaction&) = delete;
  SyncTransaction& operator=(const SyncTransaction&) = delete;
  bool begun() const { return begun_; }
  bool Commit() {
    committed_ = database_.Run("COMMIT;").ok();
    return committed_;
  }

 private:
  const kelo::sqlite::Database& database_;
  bool begun_;
  bool committed_ = false;
};

// The database's last failure as its primary code, ":" and its message.
inline std::string DatabaseFailure(const kelo::sqlite::Database& database) {
  const kelo::sqlite::Outcome outcome = database.LastOutcome();
  return std::to_string(outcome.primary()) + ":" + outcome.message;
}

using SqlValues = std::initializer_list<kelo::sqlite::ColumnValue>;

// Runs the statement with the values bound in order; false on failure.
bool RunBound(const kelo::sqlite::Database& database, const char* sql, SqlValues values);

// The first column of the first row: none on failure, an empty value
// when there is no row.
std::optional<kelo::sqlite::ColumnValue> SelectFirst(const kelo::sqlite::Database& database, const char* sql,
                                                     SqlValues values);

inline kelo::sqlite::ColumnValue Text(std::string text) { return kelo::sqlite::ColumnValue(std::move(text)); }
inline kelo::sqlite::ColumnValue Number(std::int64_t number) { return kelo::sqlite::ColumnValue(number); }

}  // namespace kelo::controller

/*
 * Frees a load and journals the change inside one transaction. GiveBackLoad owns the transaction
 * and decides between commit and rollback by the outcome that the inner steps hand up.
 */
#include "programs/releasedialog/release/load_give_back.h"

#include <optional>

namespace kelo::release {
namespace {

using kelo::sqlite::Database;
using kelo::sqlite::Outcome;
using kelo::sqlite::Statement;

// Runs a statement with the load id bound; the count of changed rows, or
// nothing on a failure (then `failure` holds it).
std::optional<int> RunWithId(const Database& database, std::string_view sql, long id, Outcome& failure) {
  std::optional<Statement> statement = database.Prepare(sql, failure);
  if (!statement) return std::nullopt;
  statement->BindInt64(1, id);
  if (statement->Step() == Statement::StepResult::kError) {
    failure = database.LastOutcome();
    return std::nullopt;
  }
  return database.Changes();
}

Outcome GiveBackInTransaction(const Database& database, long id) {
  Outcome failure;
  const std::optional<int> freed = RunWithId(
      database, "UPDATE tblLoad SET LoadAssignedProcess = 0 WHERE LoadID = ?1 AND LoadAssignedProcess = -1;", id,
      failure);
  // With no row changed, `failure` is still OK: the load was no longer marked -1, so no journal
  // row is written and the caller commits an empty transaction.
  if (!freed || *freed == 0) return failure;
  RunWithId(database,
            "INSERT INTO tblUpdateExch(UpdTableName,UpdItemID,UpdAction,UpdSource,UpdTarget) "
            "VALUES('tblLoad', ?1, 'UPDATE', 'RELEASE', 'ORLAN');",
            id, failure);
  return failure;
}

}  // namespace

Outcome GiveBackLoad(const Database& database, const PackedLoad& load) {
  if (!load.marked || load.load_id == 0 || !database.IsOpen()) return {};
  // IMMEDIATE takes the write lock at the start, so a busy database is reported here, before
  // anything has changed.
  if (Outcome begun = database.Run("BEGIN IMMEDIATE;"); !begun.ok()) return begun;
  const Outcome outcome = GiveBackInTransaction(database, load.load_id);
  if (!outcome.ok()) {
    // The outcome was stored before this, so the caller sees the original error and not the result
    // of the rollback.
    database.Run("ROLLBACK;");
    return outcome;
  }
  return database.Run("COMMIT;");
}

}  // namespace kelo::release

/*
 * Keeps in-memory copies of tables, collects change notices and sets a default state icon, all on
 * connections the caller passes in. For the copies, rows of tblTempTables are read from the main
 * database, their stored SQL is checked, and each copy is then built in a transaction of its own
 * on the memory database. Notices are read and deleted in one transaction on the main database, so
 * a failure leaves them there for the next call. Errors are not thrown but returned as an outcome
 * whose text starts with the code of the step.
 */
#include "programs/orlan/window/timer_tasks.h"

#include <cctype>
#include <optional>

namespace kelo::orlan {

namespace {

using kelo::sqlite::Database;
using kelo::sqlite::Outcome;
using kelo::sqlite::Statement;

// One row of tblTempTables. All three texts become part of SQL that is run, which is why FillCopy
// checks each of them before use.
struct CopyRow {
  std::string name;
  std::string ddl;
  std::string selector;
};

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// bytes above 127 can be where char is signed.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Returns the first words joined by single blanks, so spacing in the stored SQL does not matter.
// An opening bracket also ends a word: "CREATE  TABLE tblX(a)" with count 3 gives "CREATE TABLE
// tblX". If the text runs out, empty words follow and leave trailing blanks, so the result does
// not match a full phrase.
std::string Words(const std::string& text, size_t count) {
  std::string words;
  size_t at = 0;
  for (size_t word = 0; word < count; ++word) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    const size_t start = at;
    while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at])) && text[at] != '(') ++at;
    if (!words.empty()) words += ' ';
    words += text.substr(start, at - start);
  }
  return words;
}

// Puts the step's code before SQLite's number and message, as in "EIR1: 19:" followed by the
// message.
TaskOutcome Failed(const std::string& step, const Outcome& outcome) {
  return {false, step + std::to_string(outcome.primary()) + ":" + outcome.message};
}

TaskOutcome Refused(const std::string& step, const std::string& why) { return {false, step + why}; }

// A null name reads the whole list, otherwise only the rows of that name. No value means that
// reading failed and failure says why; an empty list means that there was nothing to copy. The
// rows are collected first, so this statement is finished before any copying starts.
std::optional<std::vector<CopyRow>> ReadCopies(const Database& main, const std::string* only, Outcome& failure) {
  std::string sql = "SELECT TmpTableName, TmpTableDDL, TmpTableSelector FROM tblTempTables";
  if (only != nullptr) sql += " WHERE TmpTableName = ?1";
  std::optional<Statement> statement = main.Prepare(sql, failure);
  if (!statement || (only != nullptr && !statement->BindText(1, *only))) {
    if (statement) failure = main.LastOutcome();
    return std::nullopt;
  }
  std::vector<CopyRow> rows;
  Statement::StepResult step;
  while ((step = statement->Step()) == Statement::StepResult::kRow) {
    rows.push_back({statement->ColumnText(0), statement->ColumnText(1), statement->ColumnText(2)});
  }
  if (step == Statement::StepResult::kError) {
    failure = main.LastOutcome();
    return std::nullopt;
  }
  return rows;
}

// The DDL must make the copy's own table and nothing else.
bool IsOwnCreateTable(const CopyRow& row) {
  // Compared without regard to case. A DDL with IF NOT EXISTS does not pass, as its third word is
  // IF, nor does one with the name in quotes.
  return Upper(Words(row.ddl, 3)) == "CREATE TABLE " + Upper(row.name);
}

bool InsertRows(const Database& main, const Database& memory, const CopyRow& row, Outcome& failure) {
  std::optional<Statement> select = main.Prepare(row.selector, failure);
  if (!select) return false;
  std::string insert_sql = "INSERT INTO \"" + row.name + "\" VALUES (";
  // One placeholder for each column of the selector, so three columns give (?,?,?). If the table
  // has another number of columns, SQLite refuses the insert when it is prepared, before any row
  // is copied.
  for (int col = 0; col < select->ColumnCount(); ++col) insert_sql += col == 0 ? "?" : ",?";
  std::optional<Statement> insert = memory.Prepare(insert_sql + ")", failure);
  if (!insert) return false;
  Statement::StepResult step;
  while ((step = select->Step()) == Statement::StepResult::kRow) {
    for (int col = 0; col < select->ColumnCount(); ++col) {
      // Parameters count from 1 and result columns from 0. Binding the value keeps apostrophes and
      // backslashes out of the SQL text.
      if (!insert->Bind(col + 1, select->Column(col))) {
        failure = memory.LastOutcome();
        return false;
      }
    }
    // The reset makes the one prepared insert ready for the next row.
    if (insert->Step() != Statement::StepResult::kDone || !insert->Reset()) {
      failure = memory.LastOutcome();
      return false;
    }
  }
  // The select runs on main and the insert on memory, so each error must be fetched from the
  // connection it happened on.
  if (step == Statement::StepResult::kError) failure = main.LastOutcome();
  return step == Statement::StepResult::kDone;
}

// Builds one copy, all or nothing. The three checks come before BEGIN, so a refused row leaves no
// transaction open. The name needs its own check because a table name cannot be bound as a
// parameter and goes into the SQL text.
TaskOutcome FillCopy(const Database& main, const Database& memory, const CopyRow& row, const std::string& step,
                     bool drop_first) {
  if (!IsIdentifier(row.name)) return Refused(step, "the copy's name is no identifier: " + row.name);
  if (!IsOwnCreateTable(row)) return Refused(step, "the copy's DDL is no CREATE TABLE " + row.name);
  if (!IsSelectText(row.selector)) return Refused(step, "the copy's selector is no SELECT");
  if (!memory.Execute("BEGIN")) return Failed(step, memory.LastOutcome());
  Outcome failure;
  // The drop is inside the transaction, so the old copy comes back if the new one fails. Without
  // drop_first, a table that already exists makes the CREATE fail.
  const bool filled = (!drop_first || memory.Execute("DROP TABLE IF EXISTS \"" + row.name + "\"")) &&
                      memory.Execute(row.ddl) && InsertRows(main, memory, row, failure);
  if (!filled) {
    // InsertRows reports its own error, but a failed DROP or CREATE leaves failure unset, so it is
    // fetched here. This must happen before ROLLBACK, which would replace the connection's last
    // outcome.
    if (failure.ok()) failure = memory.LastOutcome();
    if (!memory.Execute("ROLLBACK")) failure.message += " (not rolled back)";
    return Failed(step, failure);
  }
  if (!memory.Execute("COMMIT")) return Failed(step, memory.LastOutcome());
  return {};
}

}  // namespace

// Looks at the first word only, in any case and after any leading blanks. A query that starts with
// WITH is therefore refused.
bool IsSelectText(const std::string& sql) { return Upper(Words(sql, 1)) == "SELECT"; }

// Accepts a letter or underscore followed by letters, digits or underscores; an empty name is
// refused. "tblX; DROP" fails at the semicolon.
bool IsIdentifier(const std::string& name) {
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
  for (const char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

// Rebuilds an existing copy by dropping it first. A name that is not in the list is no error: no
// row is found and the outcome is a success.
TaskOutcome CopyTempTable(const Database& main, const Database& memory, const std::string& name) {
  Outcome failure;
  const std::optional<std::vector<CopyRow>> rows = ReadCopies(main, &name, failure);
  if (!rows) return Failed("EAR1: ", failure);
  for (const CopyRow& row : *rows) {
    TaskOutcome copied = FillCopy(main, memory, row, "EAR1: ", true);
    if (!copied.ok) return copied;
  }
  return {};
}

// Meant for a memory database that does not hold the copies yet, as nothing is dropped. It stops
// at the first failure; copies finished before that stay, since each has its own commit.
TaskOutcome LoadTempTables(const Database& main, const Database& memory) {
  Outcome failure;
  const std::optional<std::vector<CopyRow>> rows = ReadCopies(main, nullptr, failure);
  if (!rows) return Failed("EIR1: ", failure);
  for (const CopyRow& row : *rows) {
    TaskOutcome copied = FillCopy(main, memory, row, "EIR1: ", false);
    if (!copied.ok) return copied;
  }
  return {};
}

Notices TakeNotices(const Database& main) {
  Notices notices;
  // Takes the write lock before reading, so no other connection can add or remove notices between
  // the read and the delete.
  if (!main.Execute("BEGIN IMMEDIATE")) {
    notices.outcome = Failed("ECU2: ", main.LastOutcome());
    return notices;
  }
  Outcome failure;
  std::vector<std::int64_t> row_ids;
  {
    std::optional<Statement> select =
        main.Prepare("SELECT rowid, UpdTableName FROM tblUpdateExch WHERE UpdTarget = ?1 ORDER BY rowid", failure);
    bool read = select && select->BindText(1, kProgramTarget);
    // Starts as an error, so that a failed bind, after which the loop never steps, is still caught
    // by the check below.
    Statement::StepResult step = Statement::StepResult::kError;
    while (read && (step = select->Step()) == Statement::StepResult::kRow) {
      row_ids.push_back(select->ColumnInt64(0));
      notices.tables.push_back(select->ColumnText(1));
    }
    if (select && step != Statement::StepResult::kDone) failure = main.LastOutcome();
  }
  std::optional<Statement> remove = failure.ok() ? main.Prepare("DELETE FROM tblUpdateExch WHERE rowid = ?1", failure)
                                                 : std::nullopt;
  // Deletes by the row ids just read and not by target, so a notice that was not read is not lost.
  for (size_t i = 0; remove && i < row_ids.size() && failure.ok(); ++i) {
    if (!remove->BindInt64(1, row_ids[i]) || remove->Step() != Statement::StepResult::kDone || !remove->Reset()) {
      failure = main.LastOutcome();
    }
  }
  if (!failure.ok() || !main.Execute("COMMIT")) {
    if (failure.ok()) failure = main.LastOutcome();
    if (!main.Execute("ROLLBACK")) failure.message += " (not rolled back)";
    // After the rollback the notices are still in the table and will be read again, so none are
    // handed out now; otherwise the caller would handle them twice.
    notices.tables.clear();
    notices.outcome = Failed("ECU2: ", failure);
  }
  return notices;
}

// Only the value 2 in the first ICON_SET row selects the second icon. A missing table, a missing
// row or another value falls back to the first without an error.
std::string DefaultStateIcon(const Database& main) {
  std::optional<Statement> select =
      main.Prepare("SELECT SysSetValue FROM tblSystemSettings WHERE SysSetName = 'ICON_SET'");
  const bool second_set = select && select->Step() == Statement::StepResult::kRow && select->ColumnText(0) == "2";
  return second_set ? "CLEAN_B.PNG" : "CLEAN_G.PNG";
}

StateIconOutcome SetDefaultStateIcon(const Database& main) {
  StateIconOutcome result;
  const std::string icon = DefaultStateIcon(main);
  result.second_list = icon == "CLEAN_B.PNG";
  Outcome failure;
  std::optional<Statement> update = main.Prepare("UPDATE tblInstrStatDomain SET IconFile = ?1 WHERE InstrStatID = 3", failure);
  if (!update || !update->BindText(1, icon) || update->Step() != Statement::StepResult::kDone) {
    // If the update could not be prepared, failure holds the reason; errors in binding or running
    // are read from the connection.
    result.outcome = Failed("EII1: ", update ? main.LastOutcome() : failure);
    return result;
  }
  // SQLite counts the rows an update matches, even if the value stays the same, so 0 means that
  // there is no row for state 3.
  result.unchanged = main.Changes() == 0;
  return result;
}

}  // namespace kelo::orlan

// The main window's database work between ticks, without a window: the
// often-read tables copied from the main database into the memory one,
// and the change notices other programs leave for this one.
//
// Stored SQL runs only in the shapes it is stored for: a copy's DDL only as
// one CREATE TABLE of the copy's own name in the memory database, its
// selector only as a SELECT on the main one, its name only when it is an
// identifier. Rows go in with bound values, in one transaction per table.
// The notices read are deleted by their row ids in the transaction that
// read them, so one written meanwhile waits for the next round.
#pragma once

#include <string>
#include <vector>

#include "platform/corelib/sqlite/database.h"

namespace kelo::orlan {

inline constexpr char kProgramTarget[] = "ORLAN";

bool IsIdentifier(const std::string& name);
// Stored queries run only when their first word is SELECT.
bool IsSelectText(const std::string& sql);

struct TaskOutcome {
  bool ok = true;
  // "<step code><code>:<message>" for the log when not ok.
  std::string failure;
};

// Drops and refills the copy of that name (every row of tblTempTables for
// it); EAR1 on a failure, which leaves the copy as far as it got rolled back.
TaskOutcome CopyTempTable(const kelo::sqlite::Database& main, const kelo::sqlite::Database& memory,
                          const std::string& name);
// Every copy of tblTempTables, in order; EIR1 at the first failure.
TaskOutcome LoadTempTables(const kelo::sqlite::Database& main, const kelo::sqlite::Database& memory);

struct Notices {
  TaskOutcome outcome;
  // The changed tables' names, one per notice, in row order.
  std::vector<std::string> tables;
};
// Reads this program's notices and deletes exactly those (ECU2 on a
// failure, and then none are deleted).
Notices TakeNotices(const kelo::sqlite::Database& main);

// "CLEAN_B.PNG" for the setting ICON_SET 2, else (no row too)
// "CLEAN_G.PNG".
std::string DefaultStateIcon(const kelo::sqlite::Database& main);

struct StateIconOutcome {
  TaskOutcome outcome;
  // No row of state 3 took the picture.
  bool unchanged = false;
  // The second icon list (ICON_SET 2) for the instrument states.
  bool second_list = false;
};
// Gives state 3 of tblInstrStatDomain its default picture; EII1 on a
// failure.
StateIconOutcome SetDefaultStateIcon(const kelo::sqlite::Database& main);

}  // namespace kelo::orlan

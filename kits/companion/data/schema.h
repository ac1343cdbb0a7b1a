// The schema of the database set, once: which file holds each table, its
// columns with their declared types, the two views, and the version row.
// The updater makes and mends files from it; the controller only reads
// and writes rows.
//
// Placement: patient data (patients, visits, what a visit used, both
// views, whose tables must share their file) in PatData.db; processes,
// loads and their instruments, the record list and the portal's charges in
// ProcData.db; instruments, devices, users and materials in MastData.db;
// the version row, the change journal, the audit trail and the ERP
// counters in SysData.db. OrlanSys.db is the assignment program's own.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/corelib/sqlite/database.h"

namespace kelo::controller::data {

inline constexpr char kSetName[] = "KELO_ASSIGN";
inline constexpr char kSchemaVersion[] = "1.6.1";

struct Column {
  const char* name;
  const char* type;  // the declaration after the name
};

struct Table {
  const char* file;
  const char* name;
  std::span<const Column> columns;
};

struct View {
  const char* file;
  const char* name;
  const char* select;
};

struct SetFile {
  const char* file;
  const char* alias;  // in the controller's connection; none for OrlanSys.db
};

// The five files, the main file first, OrlanSys.db last.
std::span<const SetFile> SetFiles();
std::span<const Table> Tables();
std::span<const View> Views();

// True when the tag is the one this schema is: the text before its last
// point is "1.6" and the text after it "1".
bool IsCurrentVersion(std::string_view tag);

// Brings one file to the schema without losing a row: missing tables and
// columns are made, a table whose column has another declared type is
// rebuilt with its rows, the views are made anew; SysData.db gets its
// version row and the ERP counters' single rows. One transaction.
kelo::sqlite::Outcome ApplySchema(const kelo::sqlite::Database& db, std::string_view file);

// One row of the change journal for the assignment program: the table, the
// changed row's id (0: the whole table) and "INSERT", "UPDATE" or "DELETE".
kelo::sqlite::Outcome WriteJournalRow(const kelo::sqlite::Database& db, std::string_view table, std::int64_t item_id,
                                      std::string_view action);

}  // namespace kelo::controller::data

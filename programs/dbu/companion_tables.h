// The tables of the database set that only the companion programs read
// (the assignment program, the release dialog, the administration tool):
// the system settings, the RoVu switch, the assignment program's stored
// queries and its list of in-memory copies, each with the rows a fresh
// installation starts with; and the starting rows of the instruments'
// processing states, whose table the set's schema makes.
//
// A table that is there keeps its columns and rows; a starting row is
// added only while no row of its key exists, so what a site changed or
// added stays as it is on every later run.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kits/companion/data/data_log.h"
#include "kits/companion/data/database_key.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller::dbu {

struct CompanionColumn {
  const char* name;
  const char* type;  // the declaration after the name
};

// A starting row: one text per column, the first one the row's key.
using CompanionRow = std::vector<std::string>;

struct CompanionTable {
  const char* file;
  const char* name;
  std::vector<CompanionColumn> columns;
  std::vector<CompanionRow> rows;
};

std::vector<CompanionTable> CompanionTables();

// Makes the file's companion tables and their missing starting rows, in
// one transaction.
kelo::sqlite::Outcome ApplyCompanionTables(const kelo::sqlite::Database& db, std::string_view file);

// Every file of the folder that holds companion tables, opened with the
// key; the updater's exit code: done, or the file that failed.
int AddCompanionTables(const std::filesystem::path& folder, const kelo::controller::data::DatabaseSecrets& secrets,
                       const kelo::controller::data::DataLog& log);

}  // namespace kelo::controller::dbu

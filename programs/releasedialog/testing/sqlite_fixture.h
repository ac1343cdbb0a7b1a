// A test database written by the sqlite3 shell, so that its declared
// column types are exactly those a database made by other programs has.
#pragma once

#include <filesystem>
#include <string>

#include "platform/sys/testing/run_command.h"

namespace kelo::release::testing {

// The instrument tables with the columns the pack lists read, in the
// assignment databases' spelling; each row's values in this order.
inline constexpr char kInstrumentTables[] =
    "CREATE TABLE tblInstruments (InstrID INTEGER, InstrName TEXT, InstrSerial TEXT, fkInstrCritID INTEGER, "
    "fkInstrStatID INTEGER, InstrHasChildren BOOLEAN, InstrHasParent INTEGER, InstrIsContainer INTEGER, "
    "InstrIsTemplate INTEGER, InstrIsDeleted INTEGER, fkInstrExtStatID INTEGER, fkInstrPackage INTEGER);"
    "CREATE TABLE tblInstrContains (fkInstrParent INTEGER, fkInstrChild INTEGER);";

// The shell's output when it failed; empty when the file was made.
inline std::string MakeDatabase(const std::filesystem::path& file, const std::string& sql) {
  const auto made = kelo::sys::testing::RunCommand("sqlite3 -batch " + kelo::sys::testing::Quoted(file) + " \"" +
                                                   sql + "\"");
  return made.status == 0 ? std::string() : made.output + " (status " + std::to_string(made.status) + ")";
}

// The three assignment databases in `folder`, the process and master data
// made by the statements given, the system settings empty; the first
// failure, empty when all were made.
inline std::string MakeReleaseDatabases(const std::filesystem::path& folder, const std::string& process_sql,
                                        const std::string& master_sql) {
  std::string failure = MakeDatabase(folder / "ProcData.db", process_sql);
  if (failure.empty()) failure = MakeDatabase(folder / "MastData.db", master_sql);
  if (failure.empty())
    failure = MakeDatabase(folder / "SysData.db", "CREATE TABLE tblSystemSettings (SysSetName TEXT, SysSetValue TEXT);");
  return failure;
}

}  // namespace kelo::release::testing

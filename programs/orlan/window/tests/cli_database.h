// A keyed database file made by the `sqlcipher` command line, as the
// controller's updater or another program of the site leaves it, and then
// opened by the program's own connection.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/corelib/sqlite/database.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"

namespace kelo::orlan::testing {

inline constexpr char kCliDatabaseKey[] = "orlan-window-tests";

// Adds a failure (and leaves the database closed) when the command line
// refuses the statements or the file will not open.
inline void OpenCliMade(kelo::sqlite::Database& database, const std::filesystem::path& file,
                        const std::string& sql) {
  const auto made = kelo::sqlite::testing::CipherShell(file, kCliDatabaseKey, sql);
  ASSERT_EQ(made.status, 0) << made.output;
  ASSERT_TRUE(database.OpenKeyed(file.string(), kCliDatabaseKey).ok()) << file;
}

}  // namespace kelo::orlan::testing

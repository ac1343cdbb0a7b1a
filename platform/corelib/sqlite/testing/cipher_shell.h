// CipherShell: the `sqlcipher` command line run over one file with a key
// given only as "PRAGMA key", as another program of the site would open
// it; its output lines and exit status.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sys/testing/run_command.h"

namespace kelo::sqlite::testing {

// The script goes by a file beside the database, so no quoting of the
// shell meets the SQL.
inline kelo::sys::testing::CommandResult CipherShell(const std::filesystem::path& file, const std::string& key,
                                                     const std::string& sql) {
  const std::filesystem::path script = file.string() + ".script";
  {
    std::ofstream out(script);
    if (!key.empty()) out << "PRAGMA key = '" << key << "';\n";
    out << sql << "\n";
  }
  auto result = kelo::sys::testing::RunCommand("sqlcipher -batch " + kelo::sys::testing::Quoted(file) + " < " +
                                               kelo::sys::testing::Quoted(script));
  std::filesystem::remove(script);
  return result;
}

}  // namespace kelo::sqlite::testing

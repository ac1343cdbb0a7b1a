// What programs run on a DataSetGuard's set, and on a folder of the test's
// own beside it, left that they should not have: a file or folder open to
// other accounts, the password the test typed in any file, the database key
// in any file but its key file. A window test calls it once the programs
// have ended.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "kits/companion/data/testing/data_set_guard.h"
#include "platform/sys/testing/open_to_others.h"
#include "platform/sys/testing/secrets_left.h"

namespace kelo::controller::data::testing {

// Empty when nothing is left; else one line for each finding.
inline std::string LeftBehind(const DataSetGuard& set, const std::filesystem::path& folder,
                              const std::string& password) {
  using kelo::sys::testing::OpenToOthers;
  using kelo::sys::testing::SecretsLeftIn;
  std::string key_elsewhere = "\n" + SecretsLeftIn(set.path(), {kTestSecrets.key});
  const std::string key_file = "\nkeys/database.key: " + kTestSecrets.key + "\n";
  if (const std::size_t at = key_elsewhere.find(key_file); at != std::string::npos)
    key_elsewhere.erase(at, key_file.size() - 1);
  return OpenToOthers(set.path()) + OpenToOthers(folder) + SecretsLeftIn(set.path(), {password}) +
         SecretsLeftIn(folder, {password, kTestSecrets.key}) + key_elsewhere.substr(1);
}

}  // namespace kelo::controller::data::testing

// DataSetGuard: while it lives, the database key file and the registry of
// the user are the test's own, in a folder that goes with the guard (the
// previous settings come back afterwards), and the set's data folder is
// "data" inside it. Child processes (the updater) inherit both.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "kits/companion/data/database_key.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller::data::testing {

inline const DatabaseSecrets kTestSecrets{"8070605040302010", "fallbakk", "saltig"};

class DataSetGuard {
 public:
  explicit DataSetGuard(const DatabaseSecrets& secrets = kTestSecrets) : folder_("kelo_data_set") {
    Remember("KELO_DATABASE_KEY", old_key_);
    Remember("KELO_REGISTRY_DIR", old_registry_);
    std::filesystem::create_directories(folder_ / "registry");
    std::filesystem::create_directories(data());
    WriteKeyFile(secrets);
    ::setenv("KELO_REGISTRY_DIR", (folder_ / "registry").c_str(), 1);
  }
  ~DataSetGuard() {
    Restore("KELO_DATABASE_KEY", old_key_);
    Restore("KELO_REGISTRY_DIR", old_registry_);
  }
  DataSetGuard(const DataSetGuard&) = delete;
  DataSetGuard& operator=(const DataSetGuard&) = delete;

  // Another key file for the same set, as a program of another site has.
  void WriteKeyFile(const DatabaseSecrets& secrets) {
    const std::filesystem::path key = folder_ / "keys" / "database.key";
    std::filesystem::create_directories(key.parent_path());
    std::filesystem::remove(key);
    std::ofstream(key) << KeyFileText(secrets);
    ::chmod(key.c_str(), 0600);
    ::setenv("KELO_DATABASE_KEY", key.c_str(), 1);
  }

  std::filesystem::path data() const { return folder_ / "data"; }
  std::filesystem::path path() const { return folder_.path(); }

 private:
  static void Remember(const char* name, std::optional<std::string>& old) {
    if (const char* value = ::getenv(name)) old = value;
  }
  static void Restore(const char* name, const std::optional<std::string>& old) {
    if (old)
      ::setenv(name, old->c_str(), 1);
    else
      ::unsetenv(name);
  }

  kelo::sys::testing::TempFolder folder_;
  std::optional<std::string> old_key_;
  std::optional<std::string> old_registry_;
};

}  // namespace kelo::controller::data::testing

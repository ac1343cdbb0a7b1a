// TemporaryProfile: a user profile of the test's own for the time of one
// test: a folder with the registry (a copy of the build registry's machine
// hive, so every plug-in of the build is registered, and an empty user
// hive), home, configuration, data and runtime folders. The environment
// points there while the profile lives and is put back afterwards; the
// folder is removed with everything in it, also when the test fails.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/sys/testing/temp_folder.h"

namespace kelo::app::testing {

class TemporaryProfile {
 public:
  TemporaryProfile();
  ~TemporaryProfile();
  TemporaryProfile(const TemporaryProfile&) = delete;
  TemporaryProfile& operator=(const TemporaryProfile&) = delete;

  const std::filesystem::path& root() const { return folder_.path(); }
  std::filesystem::path registry() const { return root() / "registry"; }
  // $XDG_DATA_HOME, under which the base folder lies.
  std::filesystem::path data() const { return root() / "data"; }
  // The base folder of the program with nothing configured.
  std::filesystem::path base() const { return data() / "Quorvane" / "Kelo"; }
  // The first folder of $XDG_DATA_DIRS (the scope "all users"); the
  // system's folders follow it.
  std::filesystem::path system_data() const { return root() / "system"; }

  // Removes a class's registration from this profile's registry, so that
  // the class cannot be created.
  void Unregister(const std::string& clsid_text);
  // Sets a variable of the environment while the profile lives.
  void Set(const char* name, const std::string& value);

 private:

  kelo::sys::testing::TempFolder folder_{"kelo_frame"};
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace kelo::app::testing

// OwnInstallation: while it lives, the installation (the machine's registry
// part and, beside it, the installation's secret and issuer, see
// platform/crypto/installation_keys.h) is one of the test's own: a folder
// with a copy of the machine hive that was in use, so that every plug-in
// registered there can still be made, and nothing of the build's or the
// machine's secrets is read or made. The previous setting comes back
// afterwards and the folder goes with everything in it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/registry/registry_paths.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::crypto::testing {

class OwnInstallation {
 public:
  OwnInstallation() : folder_("kelo_installation") {
    const std::filesystem::path hive = kelo::registry::HivePath(false);
    if (const char* old = ::getenv(kSetting)) old_ = old;
    std::error_code ignored;
    if (std::filesystem::exists(hive, ignored))
      std::filesystem::copy_file(hive, folder_.path() / hive.filename(), ignored);
    ::setenv(kSetting, folder_.path().c_str(), 1);
  }
  ~OwnInstallation() {
    if (old_)
      ::setenv(kSetting, old_->c_str(), 1);
    else
      ::unsetenv(kSetting);
  }
  OwnInstallation(const OwnInstallation&) = delete;
  OwnInstallation& operator=(const OwnInstallation&) = delete;

  const std::filesystem::path& folder() const { return folder_.path(); }

 private:
  static constexpr char kSetting[] = "KELO_REGISTRY_DIR";

  kelo::sys::testing::TempFolder folder_;
  std::optional<std::string> old_;
};

}  // namespace kelo::crypto::testing

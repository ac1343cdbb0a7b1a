// InstallationKeyGuard: while it lives, the installation's key (see
// platform/crypto/secret_seal.h) is one of the test's own, in a folder that
// goes with the guard; the previous setting comes back afterwards. A test
// that seals device secrets holds one, so that no test ever makes or reads
// the machine's key.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/sys/testing/temp_folder.h"

namespace kelo::crypto::testing {

class InstallationKeyGuard {
 public:
  InstallationKeyGuard() : folder_("kelo_installation_key") {
    if (const char* old = ::getenv(kSetting)) old_ = old;
    UseOwnInstallation();
  }
  ~InstallationKeyGuard() {
    if (old_)
      ::setenv(kSetting, old_->c_str(), 1);
    else
      ::unsetenv(kSetting);
  }
  InstallationKeyGuard(const InstallationKeyGuard&) = delete;
  InstallationKeyGuard& operator=(const InstallationKeyGuard&) = delete;

  // Another installation: a key of its own, in the same folder; and back.
  void UseAnotherInstallation() { Use(folder_ / "other" / "secret.key"); }
  void UseOwnInstallation() { Use(folder_ / "keys" / "secret.key"); }
  std::string KeyPath() const { return ::getenv(kSetting); }

 private:
  static constexpr char kSetting[] = "KELO_INSTALLATION_KEY";
  void Use(const std::filesystem::path& key) { ::setenv(kSetting, key.c_str(), 1); }

  kelo::sys::testing::TempFolder folder_;
  std::optional<std::string> old_;
};

}  // namespace kelo::crypto::testing

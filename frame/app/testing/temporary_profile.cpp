/*
 * Builds the profile's folders, points the environment into them and undoes that on destruction.
 * The variables are changed through Set, which notes their earlier values in saved_ for the
 * destructor to put back. The destructor's body runs before the member folder_ is destroyed, so
 * the environment no longer points into the folder when it goes.
 */
#include "frame/app/testing/temporary_profile.h"

#include <cstdlib>

#include "platform/registry/registry.h"
#include "platform/text/code_page.h"
#include "frame/app/file_system_handler.h"

namespace kelo::app::testing {

namespace fs = std::filesystem;

TemporaryProfile::TemporaryProfile() {
  for (const char* folder : {"registry", "home", "config", "data", "system", "runtime", "common"})
    fs::create_directories(root() / folder);
  fs::permissions(root() / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  fs::copy_file(fs::path(KELO_BUILD_REGISTRY_DIR) / "machine.reg", registry() / "machine.reg");
  Set("KELO_REGISTRY_DIR", registry().string());
  Set("HOME", (root() / "home").string());
  Set("XDG_CONFIG_HOME", (root() / "config").string());
  Set("XDG_DATA_HOME", data().string());
  // The system's folders stay behind the profile's: the toolkit finds its
  // icons and the types of files there, as it does for a user.
  const char* system = std::getenv("XDG_DATA_DIRS");
  // An unset and an empty variable both fall back to the usual two folders, since an empty entry
  // would name no folder to search.
  Set("XDG_DATA_DIRS", system_data().string() + ":" + (system && *system ? system : "/usr/local/share:/usr/share"));
  Set("XDG_RUNTIME_DIR", (root() / "runtime").string());
  Set("KELO_COMMON_DIR", (root() / "common").string());
  CFileSystemHandler::GetInstance()->SetCompanyName("Quorvane");
  CFileSystemHandler::GetInstance()->SetProductName("Kelo");
}

TemporaryProfile::~TemporaryProfile() {
  for (const auto& [name, value] : saved_) {
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
}

void TemporaryProfile::Set(const char* name, const std::string& value) {
  // Only the first change of a name is noted: after A, B and C in turn, saved_ still holds A.
  // nullopt marks a variable that was unset, which the destructor removes again.
  if (!saved_.count(name)) {
    const char* old = std::getenv(name);
    saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
  }
  setenv(name, value.c_str(), 1);
}

void TemporaryProfile::Unregister(const std::string& clsid_text) {
  const std::u16string key = kelo::text::Utf8ToUtf16("CLSID\\" + clsid_text);
  RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
}

}  // namespace kelo::app::testing

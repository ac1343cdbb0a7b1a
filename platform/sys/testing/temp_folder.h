// TempFolder: a folder of a test's own under the temporary folder ($TMPDIR,
// else the system's), made under a unique name and removed with everything
// in it when the object goes, also when the test failed. A test program
// that shares one folder between its tests keeps it in a function-local
// static, which goes when the program ends.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace kelo::sys::testing {

class TempFolder {
 public:
  // The folder's name begins with the prefix; the rest makes it unique.
  explicit TempFolder(const std::string& prefix = "kelo_test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder for " + prefix);
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // A path inside the folder.
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace kelo::sys::testing

// The key and the initial chaining block of enciphered device files. They
// are settings of the installation, never constants of the code: a file
// "comm_file.key" in the user's application-data folder, readable by its
// owner only, holding two lines of 32 hexadecimal digits (key, then
// chaining block).
#pragma once

#include <string>

#include "transports/file/file_security.h"

namespace kelo::commfile {

inline constexpr char kCipherSettingsName[] = "comm_file.key";

// The settings file of the current user.
std::string CipherSettingsPath();
// False (and a reason) when the file is missing, readable by others or not
// of the form above.
bool LoadCipherSettings(const std::string& path, CipherBlock* key, CipherBlock* chain, std::string* why);

// The filter used when no settings can be loaded: every enciphered file is
// kept, with the reason.
class CFileSecurityUnavailable : public CFileSecurity {
 public:
  explicit CFileSecurityUnavailable(std::string why) : why_(std::move(why)) {}
  void Put(const BYTE*, size_t) override {}
  void Reset() override {}
  const BYTE* GetOutput() const override { return nullptr; }
  size_t GetOutputLength() const override { return 0; }
  std::string GetFailure(bool) const override { return why_; }

 private:
  std::string why_;
};

}  // namespace kelo::commfile

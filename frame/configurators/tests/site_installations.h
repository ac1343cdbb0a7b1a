// Further workstations beside the one a test's profile makes: a folder
// stands for a workstation's registry folder, where its seal keys live, and
// documents are sealed there as the push seals them.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/crypto/certificate/cipher_data.h"
#include "platform/crypto/installation_keys.h"

namespace kelo::configurators::test {

// The keys follow this workstation's folder for as long as it lives.
class AtInstallation {
 public:
  explicit AtInstallation(const std::filesystem::path& folder) {
    if (const char* value = std::getenv(kVariable)) old_ = value;
    setenv(kVariable, folder.c_str(), 1);
  }
  ~AtInstallation() {
    if (old_)
      setenv(kVariable, old_->c_str(), 1);
    else
      unsetenv(kVariable);
  }
  AtInstallation(const AtInstallation&) = delete;
  AtInstallation& operator=(const AtInstallation&) = delete;

 private:
  static constexpr char kVariable[] = "KELO_REGISTRY_DIR";
  std::optional<std::string> old_;
};

// The plain document sealed as a push with ciphering on seals it; empty
// when that fails.
inline std::vector<BYTE> SealedAsPushed(const std::string& plain) {
  kelo::crypto::CCipherData data;
  data.SetData(std::span<const BYTE>(reinterpret_cast<const BYTE*>(plain.data()), plain.size()),
               kelo::crypto::CCipherData::kKindPlain);
  if (!data.SetKind(kelo::crypto::CCipherData::kKindSealed)) return {};
  return std::vector<BYTE>(data.GetData(), data.GetData() + data.GetSize());
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<BYTE>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<BYTE> ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A workstation whose own secret is the pair every build once shared
// seals as builds did then.
inline void GiveFormerPair(const std::filesystem::path& folder) {
  const kelo::crypto::SealKeyPair& pair = kelo::crypto::FormerSealKey();
  std::vector<BYTE> secret(pair.key.begin(), pair.key.end());
  secret.insert(secret.end(), pair.chaining.begin(), pair.chaining.end());
  WriteBytes(folder / "seal.key", secret);
  std::filesystem::permissions(folder / "seal.key", std::filesystem::perms(0600),
                               std::filesystem::perm_options::replace);
}

// The current workstation takes over the key of the one at `first` as its
// site key, as the README tells an administrator.
inline void TakeOverSiteKey(const std::filesystem::path& first) {
  const std::filesystem::path site_key = kelo::crypto::SiteSealKeyPath();
  std::filesystem::copy_file(first / "seal.key", site_key);
  std::filesystem::permissions(site_key, std::filesystem::perms(0600), std::filesystem::perm_options::replace);
}

}  // namespace kelo::configurators::test

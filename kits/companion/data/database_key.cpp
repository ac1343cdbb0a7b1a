/*
 * Turns the fixed-layout key file into a DatabaseSecrets value and back. ReadDatabaseSecrets cuts
 * the bytes at fixed offsets and accepts them only when all the parts pass; otherwise it returns a
 * message for the operator in place of the secrets. KeyFileText builds the same layout, so its
 * text for valid secrets reads back to equal values.
 */
#include "kits/companion/data/database_key.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/crypto/key_file.h"

namespace kelo::controller::data {
namespace {

constexpr std::size_t kKeyDigits = 20;
constexpr std::size_t kFallbackLength = 8;
constexpr std::size_t kSaltLength = 6;
// The installation step that makes the file (shipped beside the programs).
constexpr const char* kMakeKeyCommand = "scripts/make_database_key.sh";

bool IsLowerWord(std::string_view text, std::size_t length) {
  return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The key's text: digits only, a number of 1 to 2^63 - 1.
std::optional<std::string> KeyNumber(std::string_view digits) {
  if (digits.size() != kKeyDigits) return std::nullopt;
  // from_chars takes a minus sign and stops at the first other character, so both the end check
  // and the sign check are needed; a number above 2^63 - 1 comes back as an error.
  // "00000000000000000042" gives "42".
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size() || number <= 0) return std::nullopt;
  return std::to_string(number);
}

}  // namespace

std::filesystem::path DatabaseKeyPath() {
  // A variable that is set but empty counts as unset.
  if (const char* path = std::getenv("KELO_DATABASE_KEY"); path != nullptr && *path != '\0') return path;
  return "/etc/kelo/keys/database.key";
}

std::variant<DatabaseSecrets, std::string> ReadDatabaseSecrets(const std::filesystem::path& path) {
  const std::optional<std::vector<BYTE>> bytes =
      kelo::crypto::ReadKeyFile(path, kKeyFileSize, kelo::crypto::KeyFileReach::kGroupMayRead);
  if (!bytes) {
    std::error_code error;
    // symlink_status does not follow links, so a link to a missing target gets the second message,
    // not the advice to make a key.
    if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found) {
      return "The database key file " + path.string() + " is missing; make it once for the installation with " +
             kMakeKeyCommand + " " + path.string() + " (or name another one in KELO_DATABASE_KEY)";
    }
    return "The database key file " + path.string() +
           " cannot be read, is short, or is open to others than its owner and group (a regular file owned by this"
           " account or root, mode 0600 or 0640)";
  }
  const std::string text(bytes->begin(), bytes->end());
  const std::string_view view(text);
  const std::optional<std::string> key = KeyNumber(view.substr(0, kKeyDigits));
  // With 20, 8 and 6 characters, the line breaks stand at 20, 29 and 36, the fallback key starts
  // at 21 and the salt at 30.
  const std::string_view fallback = view.substr(kKeyDigits + 1, kFallbackLength);
  const std::string_view salt = view.substr(kKeyDigits + kFallbackLength + 2, kSaltLength);
  const bool breaks = text[kKeyDigits] == '\n' && text[kKeyDigits + kFallbackLength + 1] == '\n' && text.back() == '\n';
  if (!key || !breaks || !IsLowerWord(fallback, kFallbackLength) || !IsLowerWord(salt, kSaltLength)) {
    return "The database key file " + path.string() +
           " is malformed: 20 digits, 8 lower-case letters and 6 lower-case letters, a line each";
  }
  return DatabaseSecrets{*key, std::string(fallback), std::string(salt)};
}

std::string KeyFileText(const DatabaseSecrets& secrets) {
  std::string digits = secrets.key;
  // The key "42" gets 18 zeros in front; the other two parts are written as given.
  if (digits.size() < kKeyDigits) digits.insert(0, kKeyDigits - digits.size(), '0');
  return digits + "\n" + secrets.fallback_key + "\n" + secrets.salt + "\n";
}

}  // namespace kelo::controller::data

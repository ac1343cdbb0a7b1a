// The secrets of the database set, shared by every program that opens its
// files: one key file of three lines, read under the installation key's
// rules (a regular file, owned by the account or root, mode 0600 or 0640):
//   the database key, the decimal text of a positive 64-bit number, padded
//   with leading zeros to 20 digits;
//   the fallback key of attached files, 8 lower-case letters;
//   the salt word of the audit hashes, 6 lower-case letters.
// There is no built-in key: a missing or malformed file is an error the
// controller stops on.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace kelo::controller::data {

struct DatabaseSecrets {
  std::string key;           // the number's decimal text, without padding
  std::string fallback_key;  // tried once for an attached file given no key
  std::string salt;          // the last part of every audit hash's text
};

// The bytes of the file: 20 + 8 + 6 and a line break after each line.
inline constexpr std::size_t kKeyFileSize = 37;

// KELO_DATABASE_KEY, else /etc/kelo/keys/database.key.
std::filesystem::path DatabaseKeyPath();

// The secrets, or the text that says why there are none.
std::variant<DatabaseSecrets, std::string> ReadDatabaseSecrets(const std::filesystem::path& path);

// The file's text for the secrets (for the set-up and the tests).
std::string KeyFileText(const DatabaseSecrets& secrets);

}  // namespace kelo::controller::data

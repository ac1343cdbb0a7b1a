// What the files a test leaves still hold of the secrets it used: an
// end-to-end test calls it at its end over its temporary folder, so that a
// password or PIN that reached a log, a settings file, a hive or an export
// in the clear shows, with the file that holds it.
//
// Every regular file below the folder is read whole (links are not
// followed) and searched for each secret as its own bytes and as UTF-16
// (little-endian, the form of wide strings in hives and documents). A
// secret must be one the files cannot hold by chance: a short number such
// as "1234" matches counters and dates.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace kelo::sys::testing {

namespace secrets_left {

inline std::string Utf16Of(const std::string& text) {
  std::string wide;
  for (const char c : text) {
    wide.push_back(c);
    wide.push_back('\0');
  }
  return wide;
}

inline bool Holds(const std::string& bytes, const std::string& secret) {
  return !secret.empty() && std::search(bytes.begin(), bytes.end(), secret.begin(), secret.end()) != bytes.end();
}

}  // namespace secrets_left

// One line "<path inside the folder>: <secret>" for each secret a file
// holds, in the folder's order; empty when none does.
inline std::string SecretsLeftIn(const std::filesystem::path& folder, const std::vector<std::string>& secrets) {
  std::string found;
  std::error_code error;
  for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
       !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
    std::error_code kind_error;
    if (!entry->is_regular_file(kind_error) || entry->is_symlink(kind_error)) continue;
    std::ifstream file(entry->path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    for (const std::string& secret : secrets) {
      // Pure ASCII secrets give the UTF-16 form by widening each byte; others
      // are searched for as their bytes only.
      const bool ascii = std::all_of(secret.begin(), secret.end(), [](char c) { return (c & 0x80) == 0; });
      if (secrets_left::Holds(bytes, secret) || (ascii && secrets_left::Holds(bytes, secrets_left::Utf16Of(secret))))
        found += entry->path().lexically_relative(folder).string() + ": " + secret + "\n";
    }
  }
  return found;
}

}  // namespace kelo::sys::testing

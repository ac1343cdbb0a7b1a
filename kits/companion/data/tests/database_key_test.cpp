/*
 * Checks how the database secrets are read from a key file and how dbu behaves without one. A
 * table of file texts and modes goes one by one into a temporary folder, and the reader answers
 * with a variant of either the secrets or an error text. The second test runs the built dbu
 * through a shell command and judges it by exit status, output and what is left on disk.
 */
#include "kits/companion/data/database_key.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <variant>

#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller::data {
namespace {

using kelo::sys::testing::TempFolder;

struct KeyFileCase {
  const char* name;
  const char* text;  // none: no file
  mode_t mode;
  const char* key;  // none: refused
};

// The file pads the key with zeros to twenty digits and the reader drops them:
// 00009182736450192837 is expected as 9182736450192837. The second case holds 2^63 - 1, the
// largest signed 64-bit number.
const KeyFileCase kKeyFileCases[] = {
    {"a padded key, the fallback key and the salt", "00009182736450192837\nfallbakk\nsaltig\n", 0600,
     "9182736450192837"},
    {"the group may read it", "09223372036854775807\nfallbakk\nsaltig\n", 0640, "9223372036854775807"},
    {"no file", nullptr, 0600, nullptr},
    {"others may read it", "00009182736450192837\nfallbakk\nsaltig\n", 0644, nullptr},
    {"the key zero", "00000000000000000000\nfallbakk\nsaltig\n", 0600, nullptr},
    {"a key beyond 64 bits", "99999999999999999999\nfallbakk\nsaltig\n", 0600, nullptr},
    {"a letter in the key", "0000918273645019283x\nfallbakk\nsaltig\n", 0600, nullptr},
    {"an upper-case fallback key", "00009182736450192837\nFallbakk\nsaltig\n", 0600, nullptr},
    {"a short salt", "00009182736450192837\nfallbakk\nsalt\n", 0600, nullptr},
};

TEST(DatabaseKeyTest, KeyFileCases) {
  for (const KeyFileCase& c : kKeyFileCases) {
    SCOPED_TRACE(c.name);
    TempFolder folder("database_key");
    const auto path = folder / "database.key";
    if (c.text != nullptr) {
      std::ofstream(path) << c.text;
      ::chmod(path.c_str(), c.mode);
    }
    const auto secrets = ReadDatabaseSecrets(path);
    if (c.key == nullptr) {
      ASSERT_TRUE(std::holds_alternative<std::string>(secrets));
      EXPECT_NE(std::get<std::string>(secrets).find(path.string()), std::string::npos);
      continue;
    }
    // The message is built only when the assertion fails, so std::get finds the error text there
    // and does not throw on success.
    ASSERT_TRUE(std::holds_alternative<DatabaseSecrets>(secrets)) << std::get<std::string>(secrets);
    const DatabaseSecrets& read = std::get<DatabaseSecrets>(secrets);
    EXPECT_EQ(read.key, c.key);
    EXPECT_EQ(read.fallback_key, "fallbakk");
    EXPECT_EQ(read.salt, "saltig");
    // Writing the secrets out again must pad the key back to twenty digits to match the file.
    EXPECT_EQ(KeyFileText(read), c.text);
  }
}

TEST(DatabaseKeyTest, DbuWithoutKeyFileStopsAndMakesNothing) {
  TempFolder folder("database_key_dbu");
  const auto result = kelo::sys::testing::RunCommand(
      "KELO_DATABASE_KEY=" + kelo::sys::testing::Quoted(folder / "none.key") + " " + KELO_BIN_DIR +
      "/dbu UpdFreshOrLegacy " + kelo::sys::testing::Quoted(folder / "data"));
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.output.find("database key file"), std::string::npos);
  EXPECT_NE(result.output.find("make_database_key.sh"), std::string::npos) << result.output;
  // UpdateDatabaseSet creates the folder itself, so dbu has to stop before calling it.
  EXPECT_FALSE(std::filesystem::exists(folder / "data"));
}

}  // namespace
}  // namespace kelo::controller::data

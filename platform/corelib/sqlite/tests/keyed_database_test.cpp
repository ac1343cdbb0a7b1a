/*
 * Checks keyed files in the build with the cipher, from both sides: what the wrapper writes is
 * read back by the wrapper, by the sqlcipher command line or as raw bytes. MakeKeyed writes a file
 * and closes it, and the tests then open it with the right key, a wrong one or none.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/corelib/sqlite/database.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::sqlite {
namespace {

using kelo::sqlite::testing::CipherShell;
using kelo::sys::testing::TempFolder;

constexpr char kKey[] = "9182736450192837465";

// Reads in binary so that two snapshots compare byte for byte; a file that does not open gives an
// empty string.
std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The connection closes on return, so callers find a finished file. A failed ASSERT leaves only
// this helper: the failure is recorded, but the calling test goes on.
void MakeKeyed(const std::string& path, const std::string& key, const std::string& sql) {
  Database db;
  ASSERT_TRUE(db.OpenKeyed(path, key).ok());
  ASSERT_TRUE(db.Run(sql).ok());
}

TEST(KeyedDatabaseTest, CommandLineReadsWhatTheWrapperWroteWithTheKeyAlone) {
  TempFolder folder("sqlcipher_key");
  const std::string path = (folder / "keyed.db").string();
  ASSERT_TRUE(HasCipher());
  MakeKeyed(path, kKey, "CREATE TABLE t(x TEXT); INSERT INTO t VALUES('secret row');");
  // In a file without a key the row's text would stand readable among the bytes.
  EXPECT_EQ(Bytes(path).find("secret row"), std::string::npos);
  const auto read = CipherShell(path, kKey, "SELECT x FROM t;");
  EXPECT_EQ(read.status, 0);
  EXPECT_EQ(read.output, "secret row\n");
}

TEST(KeyedDatabaseTest, WrongKeyGives26AndLeavesTheFileAsItWas) {
  TempFolder folder("sqlcipher_wrong");
  const std::string path = (folder / "keyed.db").string();
  MakeKeyed(path, kKey, "CREATE TABLE t(x INTEGER); INSERT INTO t VALUES(1);");
  const std::string before = Bytes(path);
  // The empty key makes SQLite read the file as an ordinary one, and its encrypted start is no
  // valid header, so both keys end in the same code.
  for (const char* key : {"1", ""}) {
    Database db;
    const Outcome outcome = db.OpenKeyed(path, key);
    EXPECT_EQ(outcome.primary(), SQLITE_NOTADB) << key;
    EXPECT_FALSE(db.IsOpen());
  }
  Database main;
  // The main file opens with its right key, so the failure that follows can only come from the
  // attached one.
  ASSERT_TRUE(main.OpenKeyed((folder / "main.db").string(), kKey).ok());
  EXPECT_EQ(main.Attach(path, "Other", "wrongkey").primary(), SQLITE_NOTADB);
  // Compared once, after two failed opens and one failed attach, so a write by any of them would
  // show.
  EXPECT_EQ(Bytes(path), before);
}

TEST(KeyedDatabaseTest, AttachTakesItsOwnKeyAndTheEmptyKeyMeansNone) {
  TempFolder folder("sqlcipher_attach");
  const std::string plain = (folder / "plain.db").string();
  const std::string other_key = (folder / "other.db").string();
  MakeKeyed(plain, "", "CREATE TABLE p(x INTEGER); INSERT INTO p VALUES(1);");
  MakeKeyed(other_key, "abcdefgh", "CREATE TABLE o(x INTEGER); INSERT INTO o VALUES(2);");
  Database db;
  ASSERT_TRUE(db.OpenKeyed((folder / "main.db").string(), kKey).ok());
  // The main connection has a key of its own; were it passed on to this attachment, the plain file
  // would not read.
  ASSERT_TRUE(db.Attach(plain, "Plain", "").ok());
  ASSERT_TRUE(db.Attach(other_key, "Other", "abcdefgh").ok());
  // Each table name exists in one attached file only, so no alias is needed, and the sum 1 + 2 = 3
  // needs both files readable.
  auto statement = db.Prepare("SELECT (SELECT x FROM p) + (SELECT x FROM o)");
  ASSERT_TRUE(statement);
  ASSERT_EQ(statement->Step(), Statement::StepResult::kRow);
  EXPECT_EQ(statement->ColumnInt64(0), 3);
}

TEST(KeyedDatabaseTest, BackupOfAKeyedAttachmentIsKeyedAndWhole) {
  TempFolder folder("sqlcipher_backup");
  Database db;
  ASSERT_TRUE(db.OpenKeyed((folder / "main.db").string(), kKey).ok());
  ASSERT_TRUE(db.Attach((folder / "part.db").string(), "Part", kKey).ok());
  ASSERT_TRUE(db.Run("CREATE TABLE Part.t(x TEXT); INSERT INTO Part.t VALUES('copied');").ok());
  const std::string copy_path = (folder / "copy.db").string();
  {
    // The copy closes with this block, before the command line opens the file.
    Database copy;
    ASSERT_TRUE(copy.OpenKeyed(copy_path, kKey).ok());
    ASSERT_TRUE(db.BackupTo("Part", copy).ok());
  }
  const auto read = CipherShell(copy_path, kKey, "PRAGMA integrity_check; SELECT x FROM t;");
  // The first line is the answer of integrity_check, the second the copied row.
  EXPECT_EQ(read.output, "ok\ncopied\n");
}

}  // namespace
}  // namespace kelo::sqlite

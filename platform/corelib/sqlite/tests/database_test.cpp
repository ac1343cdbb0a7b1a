/*
 * Checks the connection in the build without the cipher: attaching, error outcomes, refused keys
 * and backup. The tests each work in a temporary folder of their own and open main.db through
 * OpenKeyed with an empty key, which stands for a file without one.
 */
#include "platform/corelib/sqlite/database.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sys/testing/temp_folder.h"

namespace kelo::sqlite {
namespace {

using kelo::sys::testing::TempFolder;

TEST(DatabaseTest, AttachBindsPathAndAliasSoQuotesNeedNothing) {
  TempFolder folder("sqlite_attach");
  const std::string other = (folder / "it's other.db").string();
  {
    // The writing connection ends with this block, so the file is complete and unlocked when it is
    // attached below.
    Database made;
    ASSERT_TRUE(made.Open(other));
    ASSERT_TRUE(made.Run("CREATE TABLE t(x INTEGER); INSERT INTO t VALUES(7);").ok());
  }
  Database db;
  ASSERT_TRUE(db.OpenKeyed((folder / "main.db").string(), "").ok());
  // Path and alias both hold an apostrophe, which would end a quoted SQL text early if they were
  // pasted into the statement.
  ASSERT_TRUE(db.Attach(other, "Other'Alias", "").ok());
  auto statement = db.Prepare("SELECT x FROM \"Other'Alias\".t");
  ASSERT_TRUE(statement);
  ASSERT_EQ(statement->Step(), Statement::StepResult::kRow);
  EXPECT_EQ(statement->ColumnInt64(0), 7);
}

TEST(DatabaseTest, FailuresCarrySqliteCodeAndMessage) {
  TempFolder folder("sqlite_outcome");
  Database db;
  ASSERT_TRUE(db.OpenKeyed((folder / "main.db").string(), "").ok());
  const Outcome syntax = db.Run("SELEC 1");
  EXPECT_EQ(syntax.primary(), SQLITE_ERROR);
  EXPECT_NE(syntax.message.find("syntax"), std::string::npos);
  ASSERT_TRUE(db.Attach((folder / "a.db").string(), "A", "").ok());
  // A different file under the same alias, so only the alias can be the cause of the refusal.
  const Outcome twice = db.Attach((folder / "b.db").string(), "A", "");
  EXPECT_EQ(twice.primary(), SQLITE_ERROR);
  EXPECT_NE(twice.message.find("already in use"), std::string::npos);
}

TEST(DatabaseTest, PlainBuildRefusesKeysAndNoFileIsMade) {
  TempFolder folder("sqlite_nokey");
  ASSERT_FALSE(HasCipher());
  Database db;
  EXPECT_EQ(db.OpenKeyed((folder / "keyed.db").string(), "123").code, SQLITE_MISUSE);
  EXPECT_FALSE(db.IsOpen());
  // The refused open left the object closed, so it can be opened again without a key.
  ASSERT_TRUE(db.OpenKeyed((folder / "main.db").string(), "").ok());
  EXPECT_EQ(db.Attach((folder / "a.db").string(), "A", "123").code, SQLITE_MISUSE);
}

TEST(DatabaseTest, BackupCopiesAnAttachedDatabase) {
  TempFolder folder("sqlite_backup");
  Database db;
  ASSERT_TRUE(db.OpenKeyed((folder / "main.db").string(), "").ok());
  ASSERT_TRUE(db.Attach((folder / "part.db").string(), "Part", "").ok());
  ASSERT_TRUE(db.Run("CREATE TABLE Part.t(x TEXT); INSERT INTO Part.t VALUES('kept');").ok());
  Database copy;
  ASSERT_TRUE(copy.OpenKeyed((folder / "copy.db").string(), "").ok());
  ASSERT_TRUE(db.BackupTo("Part", copy).ok());
  // The table is found without a schema name because the pages of Part became the main database of
  // the copy.
  auto statement = copy.Prepare("SELECT x FROM t");
  ASSERT_TRUE(statement);
  ASSERT_EQ(statement->Step(), Statement::StepResult::kRow);
  EXPECT_EQ(statement->ColumnText(0), "kept");
  EXPECT_EQ(db.BackupTo("NoSuchSchema", copy).primary(), SQLITE_ERROR);
}

}  // namespace
}  // namespace kelo::sqlite

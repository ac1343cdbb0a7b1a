/*
 * Checks the instrument store against a real SQLite file: a test seeds rows with plain SQL, drives
 * the store through saves, deletes and document calls, then compares the stored rows and the log
 * lines. The fixture gives every test a fresh database, so ids start at 1 and expected ids can be
 * written out as literals. Rows are read back over a second connection while the first is still
 * open, so only committed changes show up. Stores built by the fixture's helper share one
 * connection and one log, which therefore grows over a whole test.
 */
#include "programs/orlan/instruments/instrument_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "kits/companion/data/schema.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"

namespace kelo::orlan::instruments {
namespace {

using kelo::sqlite::testing::CipherShell;
using Status = WriteOutcome::Status;

// The name turns up after the @ in audit lines and the 7 in the creation person columns, so a test
// can tell which rows this actor wrote.
const Actor kAnna{"anna", 7};

// A MastData.db made by the updater's schema in a folder of the test's own;
// every value is read back through the command line, as another program
// of the site would see it.
class InstrumentStoreTest : public ::testing::Test {
 protected:
  // Process id and test name together keep parallel runs apart. The folder is cleared first
  // because a run that died before its TearDown may have left a database under the same name. The
  // schema can only be applied once the connection is open.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("kelo_instruments_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    file_ = folder_ / "MastData.db";
    ASSERT_TRUE(db_.Open(file_.string()));
    ASSERT_TRUE(kelo::controller::data::ApplySchema(db_, "MastData.db").ok());
  }
  // The connection is closed before its files are deleted.
  void TearDown() override {
    db_.Close();
    std::filesystem::remove_all(folder_);
  }

  // The logger captures this fixture, so a store must not outlive the test. Several stores made in
  // one test append to the same log_.
  InstrumentStore Store() {
    return InstrumentStore(&db_, [this](int level, const std::string& text) { log_.emplace_back(level, text); });
  }
  // Rows come back one per line with columns joined by |, and a NULL prints as nothing, just like
  // an empty text. A failing shell is reported with its output, but the test goes on, since a
  // fatal assertion cannot be used in a function that returns a value.
  std::string Shell(const std::string& sql) {
    const auto result = CipherShell(file_, "", sql);
    EXPECT_EQ(result.status, 0) << result.output;
    return result.output;
  }
  // Takes several statements in one string. The fatal assertion leaves only this helper, so after
  // a failed seed the test body still runs on, with the failure recorded.
  void Given(const std::string& sql) { ASSERT_TRUE(db_.Run(sql).ok()) << sql; }
  // Keeps the order in which the lines were logged; tests compare the whole list, so an extra or
  // missing line of that level fails too.
  std::vector<std::string> Logged(int level) const {
    std::vector<std::string> lines;
    for (const auto& [at, text] : log_) {
      if (at == level) lines.push_back(text);
    }
    return lines;
  }

  // instrument_id and template_id keep their defaults; a test that edits a record must set
  // instrument_id itself.
  static SaveRequest Create(ColumnValues values, int quantity, EditorMode mode = EditorMode::kCreate) {
    SaveRequest request;
    request.mode = mode;
    request.values = std::move(values);
    request.quantity = quantity;
    return request;
  }

  // Without clone_contents the request would not ask for the instruments inside the template to be
  // copied.
  static SaveRequest FromTemplate(ColumnValues values, int quantity, std::int64_t template_id) {
    SaveRequest request = Create(std::move(values), quantity, EditorMode::kCreateFromTemplate);
    request.template_id = template_id;
    request.clone_contents = true;
    return request;
  }

  std::filesystem::path folder_;
  std::filesystem::path file_;
  kelo::sqlite::Database db_;
  std::vector<std::pair<int, std::string>> log_;
};

// The ## in a name or scan code becomes the record's running number within the save, so quantity 3
// turns S-## into S-1, S-2 and S-3. Text without ## is repeated unchanged, and an empty scan code
// stays empty instead of receiving a number.
TEST_F(InstrumentStoreTest, NumbersNamesAndScanCodesOfEachRecordCreated) {
  const struct {
    const char* name;
    const char* scan;
    int quantity;
    const char* stored;  // name|scan per record
  } cases[] = {{"##", "S-##", 3, "1|S-1\n2|S-2\n3|S-3\n"},
               {"Tray", "T", 3, "Tray|T\nTray|T\nTray|T\n"},
               {"Set ##", "", 1, "Set 1|\n"}};
  for (const auto& c : cases) {
    Given("DELETE FROM tblInstruments");
    InstrumentStore store = Store();
    const WriteOutcome outcome =
        store.Save(Create({{"InstrName", c.name}, {"InstrScanID", c.scan}, {"InstrSerial", ""}}, c.quantity), kAnna);
    ASSERT_TRUE(outcome.ok()) << outcome.message;
    EXPECT_EQ(outcome.created.size(), static_cast<std::size_t>(c.quantity));
    EXPECT_EQ(Shell("SELECT InstrName, InstrScanID FROM tblInstruments ORDER BY InstrID;"), c.stored) << c.name;
    // DISTINCT folds the records into a single line only if they all agree: each one counts as 1
    // and carries the actor's id, even when three were created.
    EXPECT_EQ(Shell("SELECT DISTINCT InstrCount, fkInstrCreationPersID FROM tblInstruments;"), "1|7\n");
  }
  // The log still holds the lines of the earlier cases, hence back(). The range gives first and
  // last id; it is 1-1 because ids start over once the table has been emptied.
  EXPECT_EQ(Logged(kLevelAudit).back(), "1 instruments created ID: 1-1@anna");
}

// With InstrIsTemplate 1, a quantity of 12 gives one row whose InstrCount is 12. With 0 it gives
// twelve rows, and their sum of 12 shows that the InstrCount of 12 sent along was not copied into
// each. The audit ranges follow: id 1 for the swabs, then 2 to 13 for the clamps.
TEST_F(InstrumentStoreTest, ACollectiveRecordIsOneRecordStandingForItsCount) {
  InstrumentStore store = Store();
  ASSERT_TRUE(store.Save(Create({{"InstrName", "Swab"}, {"InstrIsTemplate", "1"}, {"InstrCount", "12"}}, 12), kAnna)
                  .ok());
  ASSERT_TRUE(store.Save(Create({{"InstrName", "Clamp"}, {"InstrIsTemplate", "0"}, {"InstrCount", "12"}}, 12), kAnna)
                  .ok());
  EXPECT_EQ(Shell("SELECT InstrName, COUNT(*), SUM(InstrCount) FROM tblInstruments GROUP BY InstrName ORDER BY 1;"),
            "Clamp|12|12\nSwab|1|12\n");
  EXPECT_EQ(Logged(kLevelAudit), (std::vector<std::string>{"1 instruments created ID: 1-1@anna",
                                                             "12 instruments created ID: 2-13@anna"}));
}

// All three conditions must hold before the user is asked: mode kCreate, not collective, and more
// than one record. Each of the last three cases breaks exactly one of them.
TEST_F(InstrumentStoreTest, OnlyIndividualRecordsCreatedFromNothingAskFirst) {
  const struct {
    EditorMode mode;
    const char* collective;
    int quantity;
    bool asks;
  } cases[] = {{EditorMode::kCreate, "0", 12, true},
               {EditorMode::kCreate, "1", 12, false},
               {EditorMode::kCreate, "0", 1, false},
               {EditorMode::kCreateFromTemplate, "0", 3, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(NeedsConfirmation(Create({{"InstrIsTemplate", c.collective}}, c.quantity, c.mode)), c.asks)
        << static_cast<int>(c.mode) << " " << c.collective << " " << c.quantity;
  }
}

// The flags follow from the serial and the packaging, not from the values sent for them. In the
// first case both are claimed as 1, but an empty serial and package 0 store 0|0; in the last both
// are claimed as 0, but package 2 makes the record a container.
TEST_F(InstrumentStoreTest, DerivesTheSerialAndContainerFlagsWhateverTheEditorSent) {
  const struct {
    const char* serial;
    const char* package;
    const char* claimed;  // what a stale grid sent for both flags
    const char* stored;
  } cases[] = {{"", "0", "1", "0|0"}, {"SN-4", "0", "0", "1|0"}, {"", "2", "0", "0|1"}};
  for (const auto& c : cases) {
    Given("DELETE FROM tblInstruments");
    InstrumentStore store = Store();
    ASSERT_TRUE(store.Save(Create({{"InstrName", "x"}, {"InstrSerial", c.serial}, {"InstrHasSerial", c.claimed},
                                   {"fkInstrPackage", c.package}, {"InstrIsContainer", c.claimed}},
                                  1),
                           kAnna)
                    .ok());
    EXPECT_EQ(Shell("SELECT InstrHasSerial, InstrIsContainer FROM tblInstruments;"), std::string(c.stored) + "\n")
        << c.serial << " " << c.package;
  }
}

TEST_F(InstrumentStoreTest, StoresApostrophesAndBackslashesOnce) {
  InstrumentStore store = Store();
  // Each doubled backslash is a single one in the string itself, so the expected output holds
  // exactly one as well. Doubling left over from quoting, of either character, would show up in
  // the comparison.
  const std::string name = "O'Brien \\ tray";
  const std::string remark = "C:\\docs\\set's";
  const WriteOutcome created = store.Save(Create({{"InstrName", name}, {"InstrRemark", remark}}, 1), kAnna);
  ASSERT_TRUE(created.ok());
  EXPECT_EQ(Shell("SELECT InstrName, InstrRemark FROM tblInstruments;"), name + "|" + remark + "\n");
  // The leading 0 is the id and marks an entry that has no row yet.
  DocumentEntry document{0, "it's.pdf", "/srv/a\\b/", "O'Neil", "pdf"};
  ASSERT_TRUE(store.SaveDocument(created.created[0], document, kAnna).ok());
  EXPECT_EQ(Shell("SELECT InstrFileName, InstrFilePath, InstrFileDesc FROM tblInstrFiles;"),
            "it's.pdf|/srv/a\\b/|O'Neil\n");
  // Reading through the store must give the same text as the shell, so nothing is unescaped a
  // second time on load.
  EXPECT_EQ(store.LoadDocuments(created.created[0])[0].folder, "/srv/a\\b/");
}

// Every case runs as a creation of two records and as a change of record 5, so the checks must
// hold in both modes. The column name case carries SQL in its key: names cannot be bound as
// parameters, so an unknown one has to be refused before any statement is built from it.
TEST_F(InstrumentStoreTest, BadInputIsRefusedAndChangesNoRow) {
  const struct {
    ColumnValues values;
    const char* message;
  } cases[] = {
      {{{"InstrName", ""}}, "Please enter a name for this instrument!"},
      {{{"InstrName", "a"}, {"InstrScanID", std::string(128, 'x')}}, "ScanID too long! Only 127 characters allowed!"},
      {{{"InstrName", "a"}, {"InstrName = 'b', InstrIsDeleted", "1"}}, "Unknown column: InstrName = 'b', InstrIsDeleted"},
      {{{"InstrName", "a"}, {"fkInstrPackage", "2"}, {"InstrIsTemplate", "1"}},
       "A packaging cannot be a collective instrument!"},
      {{{"InstrName", "a"}, {"InstrIsTemplate", "0"}, {"fkInstrStatID", "4"}},
       "This state is reserved for collective instruments and cannot be set manually!"},
  };
  Given("INSERT INTO tblInstruments (InstrID, InstrName) VALUES (5, 'kept')");
  for (const auto& c : cases) {
    InstrumentStore store = Store();
    for (EditorMode mode : {EditorMode::kCreate, EditorMode::kEdit}) {
      SaveRequest request = Create(c.values, 2, mode);
      request.instrument_id = 5;
      const WriteOutcome outcome = store.Save(request, kAnna);
      EXPECT_EQ(outcome.status, Status::kRefused) << c.message;
      EXPECT_EQ(outcome.message, c.message);
    }
  }
  // One check after all cases is enough: a stray insert would add a row and a stray update would
  // alter the name 'kept'.
  EXPECT_EQ(Shell("SELECT InstrID, InstrName FROM tblInstruments;"), "5|kept\n");
  // 127 characters, counted as characters and not as bytes, pass.
  std::string scan;
  // The two bytes are one character in UTF-8, so the code is 254 bytes long yet exactly at the
  // limit of 127 characters.
  for (int i = 0; i < 127; ++i) scan += "\xc3\xa4";
  EXPECT_TRUE(Store().Save(Create({{"InstrName", "a"}, {"InstrScanID", scan}}, 1), kAnna).ok());
}

TEST_F(InstrumentStoreTest, AFailedStatementRollsTheWholeSaveBack) {
  // The second record's insert fails after the first record, its document
  // and its contents were written.
  Given("INSERT INTO tblInstruments (InstrID, InstrName, InstrHasChildren) VALUES (1, 'Set', 1), (2, 'Kid', 0);"
        "INSERT INTO tblInstrContains VALUES (1, 2);"
        "CREATE TRIGGER refuse BEFORE INSERT ON tblInstruments WHEN NEW.InstrName = 'Copy 2' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  // Quantity 2 makes the names Copy 1 and Copy 2, and the trigger refuses only the second.
  SaveRequest request = FromTemplate({{"InstrName", "Copy ##"}}, 2, 1);
  request.documents = {{0, "a.pdf", "/d/", "", "pdf"}};
  InstrumentStore store = Store();
  const WriteOutcome outcome = store.Save(request, kAnna);
  EXPECT_EQ(outcome.status, Status::kFailed);
  // 19 is SQLite's constraint error, which RAISE(ABORT) reports together with the trigger's own
  // text.
  EXPECT_EQ(Logged(kLevelDatabaseError), std::vector<std::string>{"Insert failed: 19:refused"});
  // No audit line may claim records that were rolled back, although Copy 1 had already been
  // inserted.
  EXPECT_TRUE(Logged(kLevelAudit).empty());
  EXPECT_EQ(Shell("SELECT COUNT(*) FROM tblInstruments; SELECT COUNT(*) FROM tblInstrContains;"
                  "SELECT COUNT(*) FROM tblInstrFiles;"),
            "2\n1\n0\n");
  // The connection is usable again: nothing was left open.
  Given("DROP TRIGGER refuse");
  // The same request succeeds once the trigger is gone; a transaction still open from the failed
  // save would get in the way of a new one.
  EXPECT_TRUE(store.Save(request, kAnna).ok());
}

TEST_F(InstrumentStoreTest, ChangesTheShownRecordOnly) {
  Given("INSERT INTO tblInstruments (InstrID, InstrName, InstrSerial) VALUES (5, 'old', 'S'), (6, 'other', 'T')");
  // A change ignores the quantity, here 0, and keeps ## as literal text, since there is no series
  // to number. Emptying the serial also resets InstrHasSerial to 0, while row 6 keeps its NULL.
  SaveRequest request = Create({{"InstrName", "new ##"}, {"InstrSerial", ""}}, 0, EditorMode::kEdit);
  request.instrument_id = 5;
  InstrumentStore store = Store();
  ASSERT_TRUE(store.Save(request, kAnna).ok());
  EXPECT_EQ(Shell("SELECT InstrID, InstrName, InstrHasSerial FROM tblInstruments ORDER BY 1;"),
            "5|new ##|0\n6|other|\n");
  EXPECT_EQ(Logged(kLevelAudit), std::vector<std::string>{"Instrument changed ID: 5@anna"});
  // An update that matches no row is no SQL error, yet the store must report it as failed so that
  // the user does not believe the change was stored.
  request.instrument_id = 99;
  EXPECT_EQ(store.Save(request, kAnna).status, Status::kFailed);
}

TEST_F(InstrumentStoreTest, ClonesATemplatesContentsSharingItsCollectiveInstruments) {
  // Set 1 holds the singles 2 and 3 and the collective 4 (also held by 9);
  // single 3 holds 5; 2 has a document.
  Given("INSERT INTO tblInstruments (InstrID, InstrName, InstrHasChildren, InstrIsTemplate, InstrHasParent, "
        "InstrSerial, InstrScanID, InstrActProc) VALUES (1, 'Set', 1, 0, 0, 'S1', 'C1', 4), "
        "(2, 'Scissors', 0, 0, 1, 'S2', 'C2', 3), (3, 'Tray', 1, 0, 1, '', '', 0), (4, 'Swabs', 0, 1, 2, '', '', 0), "
        "(5, 'Probe', 0, 0, 1, '', '', 0), (9, 'Other set', 1, 0, 0, '', '', 0);"
        "INSERT INTO tblInstrContains VALUES (1, 2), (1, 3), (1, 4), (3, 5), (9, 4);"
        "INSERT INTO tblInstrFiles (fkIstrID, InstrFileName, InstrFilePath, fkInstrFileCreationPersID) "
        "VALUES (2, 'manual.pdf', '/d/', 3), (1, 'set.pdf', '/d/', 3);");
  SaveRequest request = FromTemplate({{"InstrName", "Set copy"}}, 1, 1);
  // The documents of the top record come from the request, as the editor would send them after
  // loading the template. Those of the contents, such as the manual of Scissors, are copied by the
  // store itself.
  request.documents = Store().LoadDocuments(1);
  InstrumentStore store = Store();
  const WriteOutcome outcome = store.Save(request, kAnna);
  ASSERT_TRUE(outcome.ok()) << outcome.message;
  // Scissors, Tray and the Probe inside the tray are copied; the collective Swabs is only linked
  // and does not count.
  EXPECT_EQ(outcome.contents_created, 3);
  // The third column tells a copy, with an id above 9, from an original. Ordering by rowid shows
  // the depth-first walk: the tray's probe is linked before the set's next item.
  EXPECT_EQ(Shell("SELECT p.InstrName, c.InstrName, c.InstrID > 9 FROM tblInstrContains l "
                  "JOIN tblInstruments p ON p.InstrID = l.fkInstrParent JOIN tblInstruments c ON c.InstrID = "
                  "l.fkInstrChild WHERE l.fkInstrParent >= 10 ORDER BY l.rowid;"),
            "Set copy|Scissors|1\nSet copy|Tray|1\nTray|Probe|1\nSet copy|Swabs|0\n");
  // Copies lose their identity and history and are held once; the shared
  // collective is held once more.
  EXPECT_EQ(Shell("SELECT InstrName, InstrSerial IS NULL, InstrScanID IS NULL, InstrActProc IS NULL, InstrHasParent, "
                  "InstrHasChildren, fkInstrCreationPersID FROM tblInstruments WHERE InstrID >= 10 ORDER BY InstrID;"
                  "SELECT InstrHasParent FROM tblInstruments WHERE InstrID = 4;"),
            "Set copy|1|1|1||1|7\nScissors|1|1|1|1|0|7\nTray|1|1|1|1|1|7\nProbe|1|1|1|1|0|7\n3\n");
  // The originals keep their rows and creator 3; the copies are new rows created by 7.
  EXPECT_EQ(Shell("SELECT i.InstrName, f.InstrFileName, f.fkInstrFileCreationPersID FROM tblInstrFiles f "
                  "JOIN tblInstruments i ON i.InstrID = f.fkIstrID ORDER BY f.InstrFileID;"),
            "Scissors|manual.pdf|3\nSet|set.pdf|3\nSet copy|set.pdf|7\nScissors|manual.pdf|7\n");
  // Only the document taken from the request gets its own audit line; the cloned manual does not.
  // The line for the top record comes last.
  EXPECT_EQ(Logged(kLevelAudit), (std::vector<std::string>{"Document appended ID: 3@anna",
                                                            "3 sub instruments created@anna",
                                                            "1 instruments created ID: 10-10@anna"}));
}

// A copy becomes 3 and B's copy 4. B holds 1, which is already being cloned further up, so the
// walk stops there instead of recursing without end. Record 4 therefore has InstrHasChildren 0,
// although its source has 1: the flag describes the links really written.
TEST_F(InstrumentStoreTest, ACycleOfContainmentIsClonedOnceAndLogged) {
  Given("INSERT INTO tblInstruments (InstrID, InstrName, InstrHasChildren) VALUES (1, 'A', 1), (2, 'B', 1);"
        "INSERT INTO tblInstrContains VALUES (1, 2), (2, 1);");
  SaveRequest request = FromTemplate({{"InstrName", "A copy"}}, 1, 1);
  InstrumentStore store = Store();
  const WriteOutcome outcome = store.Save(request, kAnna);
  ASSERT_TRUE(outcome.ok()) << outcome.message;
  EXPECT_EQ(outcome.contents_created, 1);
  EXPECT_EQ(Shell("SELECT COUNT(*) FROM tblInstruments; SELECT fkInstrParent, fkInstrChild FROM tblInstrContains "
                  "WHERE rowid > 2; SELECT InstrHasChildren FROM tblInstruments WHERE InstrID = 4;"),
            "4\n3|4\n0\n");
  EXPECT_EQ(Logged(kLevelDataWarning),
            std::vector<std::string>{"Containment cycle: instrument 1 holds itself through 2; not cloned again"});
}

TEST_F(InstrumentStoreTest, DeletingRepairsTheCountersAndKeepsTheRow) {
  // 1 holds 3 only; 2 holds 4 and 5; 6 holds 7 (held twice) and 8 (held by
  // nobody, its counter already 0).
  Given("INSERT INTO tblInstruments (InstrID, InstrName, InstrHasChildren, InstrHasParent) VALUES "
        "(1, 'a', 1, 0), (2, 'b', 1, 0), (3, 'c', 0, 1), (4, 'd', 0, 1), (5, 'e', 0, 1), (6, 'f', 1, 0), "
        "(7, 'g', 0, 2), (8, 'h', 0, 0);"
        "INSERT INTO tblInstrContains VALUES (1, 3), (2, 4), (2, 5), (6, 7), (6, 8), (9, 7);"
        "INSERT INTO tblInstrFiles (fkIstrID, InstrFileName) VALUES (6, 'kept.pdf');");
  InstrumentStore store = Store();
  // The order covers three situations: 3 is the only content of its parent, 4 leaves a sibling
  // behind, and 6 is itself a parent.
  for (std::int64_t id : {3, 4, 6}) ASSERT_TRUE(store.Delete(id, kAnna).ok()) << id;
  // Record 1 loses its children flag with its last content, while 2 keeps it because 5 remains.
  // Deleting 6 lowers the counter of 7 from 2 to 1 and leaves that of 8 at 0 instead of going
  // below. The deleted rows keep their own counters and flags as they were. COALESCE is needed
  // because untouched rows hold NULL in InstrIsDeleted.
  EXPECT_EQ(Shell("SELECT InstrID, InstrHasChildren, InstrHasParent, COALESCE(InstrIsDeleted, 0) "
                  "FROM tblInstruments ORDER BY 1;"),
            "1|0|0|0\n2|1|0|0\n3|0|1|1\n4|0|1|1\n5|0|1|0\n6|1|0|1\n7|0|1|0\n8|0|0|0\n");
  // Links go when either end is deleted, so only those between other records stay. Document rows
  // of a deleted instrument stay with its row.
  EXPECT_EQ(Shell("SELECT fkInstrParent, fkInstrChild FROM tblInstrContains ORDER BY rowid;"
                  "SELECT InstrFileName FROM tblInstrFiles;"),
            "2|5\n9|7\nkept.pdf\n");
  EXPECT_EQ(Logged(kLevelAudit).back(), "Instrument deleted ID: 6@anna");
}

// The trigger blocks the removal of the link, so the flag on record 1 and the counter of record 2
// must both be as before, wherever in the sequence the failure comes. The blank last column is
// InstrIsDeleted, still NULL.
TEST_F(InstrumentStoreTest, AFailedDeleteChangesNothing) {
  Given("INSERT INTO tblInstruments (InstrID, InstrName, InstrHasChildren, InstrHasParent) VALUES "
        "(1, 'set', 1, 0), (2, 'kid', 0, 1);"
        "INSERT INTO tblInstrContains VALUES (1, 2);"
        "CREATE TRIGGER refuse BEFORE DELETE ON tblInstrContains BEGIN SELECT RAISE(ABORT, 'held'); END;");
  InstrumentStore store = Store();
  EXPECT_EQ(store.Delete(1, kAnna).status, Status::kFailed);
  EXPECT_EQ(Logged(kLevelDatabaseError), std::vector<std::string>{"Deletion error: 19:held"});
  EXPECT_TRUE(Logged(kLevelAudit).empty());
  EXPECT_EQ(Shell("SELECT InstrID, InstrHasParent, InstrIsDeleted FROM tblInstruments ORDER BY 1;"
                  "SELECT COUNT(*) FROM tblInstrContains;"),
            "1|0|\n2|1|\n1\n");
}

TEST_F(InstrumentStoreTest, EachRecordCreatedGetsItsOwnDocumentRows) {
  SaveRequest request = Create({{"InstrName", "Drill ##"}}, 3);
  // The third entry is the editor's empty placeholder and must not become a row, so three records
  // with two real documents each give six rows.
  request.documents = {{0, "manual.pdf", "/d/", "Manual", "pdf"},
                       {0, "cert.pdf", "/d/", "", "pdf"},
                       {0, kEmptyDocument, "", "", ""}};
  InstrumentStore store = Store();
  ASSERT_TRUE(store.Save(request, kAnna).ok());
  EXPECT_EQ(Shell("SELECT fkIstrID, group_concat(InstrFileName), MIN(fkInstrFileCreationPersID) FROM tblInstrFiles "
                  "GROUP BY fkIstrID ORDER BY 1;"),
            "1|manual.pdf,cert.pdf|7\n2|manual.pdf,cert.pdf|7\n3|manual.pdf,cert.pdf|7\n");
}

TEST_F(InstrumentStoreTest, DocumentEntriesOfAStoredInstrumentAreWrittenAtOnce) {
  Given("INSERT INTO tblInstruments (InstrID, InstrName) VALUES (5, 'a')");
  InstrumentStore store = Store();
  DocumentEntry entry{0, "a.pdf", "/d/", "first", "pdf"};
  ASSERT_TRUE(store.SaveDocument(5, entry, kAnna).ok());
  // SaveDocument writes the new row's id back into the entry. That id is what makes the next call
  // with the same entry update row 1 instead of appending another.
  EXPECT_EQ(entry.id, 1);
  entry.description = "second";
  ASSERT_TRUE(store.SaveDocument(5, entry, kAnna).ok());
  // Saving the placeholder succeeds without a row or an audit line. Removing id 0 also succeeds
  // and leaves row 1 alone, but it is logged like any other removal.
  DocumentEntry unsaved{0, kEmptyDocument, "", "", ""};
  ASSERT_TRUE(store.SaveDocument(5, unsaved, kAnna).ok());
  ASSERT_TRUE(store.RemoveDocument(0, kAnna).ok());
  EXPECT_EQ(Shell("SELECT InstrFileID, InstrFileDesc FROM tblInstrFiles;"), "1|second\n");
  ASSERT_TRUE(store.RemoveDocument(1, kAnna).ok());
  EXPECT_EQ(Shell("SELECT COUNT(*) FROM tblInstrFiles;"), "0\n");
  EXPECT_EQ(Logged(kLevelAudit),
            (std::vector<std::string>{"Document appended ID: 1@anna", "Document changed ID: 1@anna",
                                      "Document deleted ID:0@anna", "Document deleted ID:1@anna"}));
}

TEST_F(InstrumentStoreTest, NothingIsWrittenWhileTheDatabaseIsNotReady) {
  std::vector<std::pair<int, std::string>> log;
  // A null database stands for a connection that is not there yet. The store must answer kNotReady
  // before touching it and log one line per attempt at the level shown to the user.
  InstrumentStore store(nullptr, [&](int level, const std::string& text) { log.emplace_back(level, text); });
  EXPECT_EQ(store.Save(Create({{"InstrName", "a"}}, 1), kAnna).status, Status::kNotReady);
  EXPECT_EQ(store.Delete(1, kAnna).status, Status::kNotReady);
  EXPECT_EQ(log, (std::vector<std::pair<int, std::string>>{{kLevelShownError, "Database not ready - saving"},
                                                           {kLevelShownError, "Database not ready - deleting"}}));
}

TEST_F(InstrumentStoreTest, ReadsTheDomainsForTheChoiceLists) {
  Given("INSERT INTO tblExtInstrStatusDomain VALUES (0, 'none', 'a.png', 'r.dlr'), (1, 'lent', 'b.png', 'r.dlr'), "
        "(2, 'third', 'c.png', 'r.dlr');"
        "INSERT INTO tblInstrPackageDomain VALUES (0, 'no packaging'), (1, 'tray');");
  InstrumentStore store = Store();
  const auto external = store.LoadDomain(Domain::kExternalState);
  // Three states were inserted, but the list for external states leaves out the one with id 2. The
  // assertion is fatal because the next lines index into the result.
  ASSERT_EQ(external.size(), 2u);
  EXPECT_EQ(external[1].text, "lent");
  EXPECT_EQ(external[1].icon_file, "b.png");
  EXPECT_EQ(store.LoadDomain(Domain::kPackaging).size(), 2u);
  // A domain table without rows gives an empty list and not an error.
  EXPECT_TRUE(store.LoadDomain(Domain::kRiskClass).empty());
}

}  // namespace
}  // namespace kelo::orlan::instruments

/*
 * Feeds release jobs as XML text to StoreReleaseJob and compares what ends up in the database, the
 * log, the audit trail and the list of closed record windows. Context() wires these four to
 * members of the fixture, and Store() converts the job to UTF-16 and runs it. Rows() reads the
 * file back through a separate shell process, so it sees committed rows only, not what the
 * connection under test still holds open. The last three tests need no database and cover the
 * helpers for expiry dates, days and paths.
 */
#include "programs/kelocontroller/assign/release_store.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "programs/kelocontroller/assign/testing/release_fixture.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

namespace kelo::controller::assign {
namespace {

using namespace std::chrono;
using kelo::sqlite::testing::CipherShell;
using testing::ReleaseJobText;

// Takes the place of the record windows and notes which files were asked to close, in order.
class RecordingWindows : public RecordWindows {
 public:
  void RequestClose(const std::string& record_file) override { closed.push_back(record_file); }
  std::vector<std::string> closed;
};

// One audit call; the defaulted comparison lets whole lists be compared with EXPECT_EQ.
struct AuditLine {
  int level;
  std::string text;
  std::string user;
  bool operator==(const AuditLine&) const = default;
};

class ReleaseStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    ASSERT_TRUE(testing::MakeReleaseFixture(file(), reason)) << reason;
    ASSERT_TRUE(database_.OpenKeyed(file().string(), "").ok());
  }

  std::filesystem::path file() const { return folder_ / "release.db"; }

  // With open false the context has no database, which is how a closed set looks to the store. The
  // callbacks capture this, so a context must not outlive the fixture.
  ReleaseContext Context(bool open = true) {
    ReleaseContext context;
    context.database = open ? &database_ : nullptr;
    context.windows = &windows_;
    context.record_folder = "E:\\Archive";
    // A fixed day that differs from the job's cycle end on 30 January, so an expiry counted from
    // the wrong day shows up.
    context.today = sys_days{2026y / February / 15};
    context.log = [this](const std::string& line) { log_.push_back(line); };
    context.audit = [this](int level, const std::string& text, const std::string& user) {
      audit_.push_back({level, text, user});
    };
    return context;
  }

  ReleaseOutcome Store(const std::string& job, bool open = true) {
    return StoreReleaseJob(Context(open), text::Utf8ToUtf16(job));
  }

  // The rows as the command line prints them.
  std::string Rows(const std::string& sql) {
    // A failing statement is reported with the shell's own message, which is also part of the
    // returned text.
    const auto result = CipherShell(file(), "", sql);
    EXPECT_EQ(result.status, 0) << result.output;
    return result.output;
  }

  // Snapshot of the five tables a release writes to. The fixed row order makes two snapshots equal
  // exactly when the rows are, which is how the tests prove that nothing was written.
  std::string WrittenRows() {
    return Rows(
        "SELECT * FROM tblLoad ORDER BY LoadID; SELECT * FROM tblLoadInstrument ORDER BY rowid;"
        " SELECT * FROM tblInstruments ORDER BY InstrID; SELECT * FROM tblProcess ORDER BY ProcID;"
        " SELECT * FROM tblUpdateExch ORDER BY rowid;");
  }

  sys::testing::TempFolder folder_{"release_store"};
  kelo::sqlite::Database database_;
  RecordingWindows windows_;
  std::vector<std::string> log_;
  std::vector<AuditLine> audit_;
};

TEST_F(ReleaseStoreTest, NewLoadStoresLoadInstrumentsProcessAndJournalInOrder) {
  const ReleaseOutcome outcome = Store(ReleaseJobText({}));
  EXPECT_EQ(outcome.status_bits, 0u);
  EXPECT_TRUE(outcome.stored);
  EXPECT_EQ(outcome.load_id, 8);
  // The fixture's highest load is 7, so the new one becomes 8. The stored XML keeps parent 9 for
  // instrument 50, although its row in tblLoadInstrument gets 0.
  EXPECT_EQ(Rows("SELECT * FROM tblLoad WHERE LoadID = 8;"),
            "8|Beladung|3|0|12|<?xml version='1.0' encoding='UTF-8' standalone='yes'?><OrlanData><ReleaseJob>"
            "<InstData><I InstrID='10' fkInstrParent='0' InstrName='Sieb \\\\ 1' InstrDurability='30'"
            " InstrActProc='12' IsTemplate='0' CounterID='' TopLevel='1'/><I InstrID='20' fkInstrParent='10'"
            " InstrName='Schere' InstrDurability='0' InstrActProc='12' IsTemplate='0' CounterID='4' TopLevel='0'/>"
            "<I InstrID='50' fkInstrParent='9' InstrName='Vorlage' IsTemplate='1' CounterID='7' TopLevel='1'/>"
            "</InstData></ReleaseJob></OrlanData>|2026-01-30 08:00:00.000|1\n");
  // The expiry counts from the cycle's end, not from the day of the store;
  // only the template at the top of its tree loses its parent.
  EXPECT_EQ(Rows("SELECT * FROM tblLoadInstrument WHERE fkLoadID = 8 ORDER BY rowid;"),
            "8|10|0|0|2026-03-01 23:59:59|2026-01-30 08:00:00.000|1|\n"
            "8|20|10|4|2026-01-30 23:59:59|2026-01-30 08:00:00.000|1|\n"
            "8|50|0|7|2026-01-30 23:59:59|2026-01-30 08:00:00.000|1|\n");
  // Instrument 50 is a template: it gets a row in the load, but its own entry keeps status, expiry
  // and processes as they were.
  EXPECT_EQ(Rows("SELECT InstrID, fkInstrStatID, InstrExpiryDate, InstrActProc, fkProcIDLastReleased"
                 " FROM tblInstruments ORDER BY InstrID;"),
            "10|2|2026-03-01 23:59:59|12|12\n20|2|2026-01-30 23:59:59|12|12\n50|1||0|0\n");
  EXPECT_EQ(Rows("SELECT ProcPDFFile, ProcKeloID, fkProcOutcome, fkProcClearing, ProcStart, ProcEnd, ProcProgram,"
                 " ProcDeviceCycleID, fkProcLoadID, fkProcPersID, ProcCreatedTS FROM tblProcess WHERE ProcID = 12;"),
            "D:\\Data\\Records\\Dev1\\x.pdf|B204718|1|1|2026-01-30 08:00:00|2026-01-30 09:10:11|134 °C|815|8|1|"
            "2026-01-30 08:00:00.000\n");
  // Only the load is journaled with its id; the other two tables get a single line with id 0
  // however many rows they received. The change to tblProcess leaves no line.
  EXPECT_EQ(Rows("SELECT * FROM tblUpdateExch;"),
            "tblLoad|8|INSERT|SERVER|ORLAN\ntblLoadInstrument|0|INSERT|SERVER|ORLAN\n"
            "tblInstruments|0|UPDATE|SERVER|ORLAN\n");
  EXPECT_EQ(windows_.closed, std::vector<std::string>{"D:\\Data\\Records\\Dev1\\x.vsf"});
  EXPECT_EQ(outcome.document_path, "E:\\Archive\\Records\\Dev1\\x.pdf");
  EXPECT_EQ(log_, (std::vector<std::string>{"Saving release data for Kelo charge: B204718\n",
                                            "Batch B204718 released\n"}));
  // The audit gets the user as the job spells it, blanks included; trimming serves only the lookup
  // of the person.
  EXPECT_EQ(audit_, (std::vector<AuditLine>{{3, "Batch B204718 released", "  Müller,  Anna "}}));
}

TEST_F(ReleaseStoreTest, UpdateReplacesTheLoadsInstrumentsAndKeepsTheLoadItWrote) {
  struct Case {
    std::string is_update;
    std::string process;
    std::string loads;        // LoadID, device, process of every load
    std::string instruments;  // load and instrument of every load row
    std::string journal;
  };
  // With IsUpdate 1, load 5 is rewritten, its instruments are replaced and load 6, of the same
  // device 3 and without a process, is deleted; load 7 of device 9 stays. With IsUpdate 2 the
  // loads stay as they are and instruments are only added, so instrument 10 is listed twice and
  // the journal has no line for tblLoad.
  const Case cases[] = {
      {"1", "12", "5|3|12\n7|9|0\n", "5|10\n5|20\n5|50\n",
       "tblLoad|5|UPDATE\ntblLoad|0|DELETE\ntblLoadInstrument|0|INSERT\ntblInstruments|0|UPDATE\n"},
      // With ProcID 0 the load just written looks unassigned; it stays.
      {"1", "0", "5|3|0\n7|9|0\n", "5|10\n5|20\n5|50\n",
       "tblLoad|5|UPDATE\ntblLoad|0|DELETE\ntblLoadInstrument|0|INSERT\ntblInstruments|0|UPDATE\n"},
      {"2", "12", "5|3|12\n6|3|0\n7|9|0\n", "5|10\n5|10\n5|20\n5|50\n",
       "tblLoadInstrument|0|INSERT\ntblInstruments|0|UPDATE\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.is_update + " " + c.process);
    // Each case needs the untouched fixture. The connection is closed before its file is removed,
    // and SetUp then makes and opens a new one.
    database_.Close();
    std::filesystem::remove(file());
    SetUp();
    EXPECT_EQ(Store(ReleaseJobText({{"IsUpdate", c.is_update}, {"ProcID", c.process}})).status_bits, 0u);
    EXPECT_EQ(Rows("SELECT LoadID, LoadAssignedDevice, fkLoadProcID FROM tblLoad ORDER BY LoadID;"), c.loads);
    EXPECT_EQ(Rows("SELECT fkLoadID, fkInstrID FROM tblLoadInstrument ORDER BY fkLoadID, fkInstrID;"), c.instruments);
    EXPECT_EQ(Rows("SELECT UpdTableName, UpdItemID, UpdAction FROM tblUpdateExch ORDER BY rowid;"), c.journal);
  }
}

TEST_F(ReleaseStoreTest, ReleasingUserIsFoundByTrimmedNames) {
  struct Case {
    std::string user;
    std::string creator;
    std::uint32_t bits;
  };
  // An unknown user does not stop the release: the load is stored with creator 0 and the status
  // bit tells of it. The apostrophe in O'Brien must reach the query as part of the name.
  const Case cases[] = {
      {"  Müller,  Anna ", "1", 0},
      {"O'Brien,Liam", "2", 0},
      // Blanks before the comma belong to the surname.
      {" Berg , Ute", "3", 0},
      {"Müller", "0", kStatusUserNotFound},
      {"Nobody, Anna", "0", kStatusUserNotFound},
  };
  for (const Case& c : cases) {
    log_.clear();
    const ReleaseOutcome outcome = Store(ReleaseJobText({{"User", c.user}}));
    EXPECT_EQ(outcome.status_bits, c.bits) << c.user;
    EXPECT_TRUE(outcome.stored) << c.user;
    // The cases share one database and each adds a load, so the row is looked up by the id from
    // the outcome instead of a fixed 8.
    EXPECT_EQ(Rows("SELECT fkLoadCreationPersID FROM tblLoad WHERE LoadID = " + std::to_string(outcome.load_id) + ";"),
              c.creator + "\n")
        << c.user;
    // The first line is the one about saving; the size check keeps the index valid when nothing
    // follows it.
    const bool reported = log_.size() > 1 && log_[1] == "Error: Releasing users ID not found\n";
    EXPECT_EQ(reported, c.bits != 0) << c.user;
  }
}

TEST_F(ReleaseStoreTest, DocumentsThatAreNoReleaseWriteNothing) {
  struct Case {
    std::string text;
    std::uint32_t bits;
    std::vector<std::string> log;
  };
  const std::vector<std::string> parse_error = {"Error parsing chargen data\n"};
  // Text that does not parse, another root element and a root without a known job all count as
  // unreadable. A label job is readable but no release, so it is passed over with status 0 and
  // without a log line.
  const Case cases[] = {
      {"not xml", kStatusJobUnreadable, parse_error},
      {"", kStatusJobUnreadable, parse_error},
      {"<Other><ReleaseJob/></Other>", kStatusJobUnreadable, parse_error},
      {"<OrlanData><ChargenJob/></OrlanData>", kStatusJobUnreadable, parse_error},
      {"<OrlanData><LabelJob><ProcData><ProcID>12</ProcID></ProcData></LabelJob></OrlanData>", 0, {}},
  };
  const std::string before = WrittenRows();
  for (const Case& c : cases) {
    log_.clear();
    EXPECT_EQ(Store(c.text).status_bits, c.bits) << c.text;
    EXPECT_EQ(log_, c.log) << c.text;
  }
  EXPECT_EQ(WrittenRows(), before);
  EXPECT_TRUE(windows_.closed.empty());
}

TEST_F(ReleaseStoreTest, ProcessIdIsReadAsItsUnsigned32BitImage) {
  // The row has to exist first, because a release for a missing process is refused. -1 as an
  // unsigned 32 bit number is 4294967295, that is 2^32 - 1.
  ASSERT_EQ(Rows("INSERT INTO tblProcess(ProcID,ProcKeloID) VALUES(4294967295,'wrapped');"), "");
  const ReleaseOutcome outcome = Store(ReleaseJobText({{"ProcID", "-1"}}));
  EXPECT_TRUE(outcome.stored);
  EXPECT_EQ(Rows("SELECT fkLoadProcID FROM tblLoad WHERE LoadID = 8;"
                 " SELECT fkProcIDLastReleased FROM tblInstruments WHERE InstrID = 10;"),
            "4294967295\n4294967295\n");
}

TEST_F(ReleaseStoreTest, ReleaseMessageSaysWhetherTheClearingWasPositive) {
  // Only 1 counts as positive; 0, 2 and an empty value all give the negative message.
  const std::pair<std::string, std::string> cases[] = {
      {"1", "Batch B204718 released"},
      {"0", "Batch B204718 released with negativ result"},
      {"2", "Batch B204718 released with negativ result"},
      {"", "Batch B204718 released with negativ result"},
  };
  for (const auto& [clearing, message] : cases) {
    audit_.clear();
    Store(ReleaseJobText({{"ProcClearing", clearing}}));
    EXPECT_EQ(audit_, (std::vector<AuditLine>{{3, message, "  Müller,  Anna "}})) << clearing;
    // The value is stored as the job gave it, not reduced to yes or no. quote() makes an empty
    // text visible as '' and would show NULL as a word, so the two cannot be mixed up.
    EXPECT_EQ(Rows("SELECT quote(fkProcClearing) FROM tblProcess WHERE ProcID = 12;"),
              (clearing.empty() ? "''" : clearing) + "\n");
  }
}

TEST_F(ReleaseStoreTest, FailingStatementLeavesNoneOfItsUnitsRowsAndNoTransactionOpen) {
  // The trigger makes SQLite itself refuse instrument 666, so the failure comes in the middle of
  // the store and not from a check of the job.
  ASSERT_EQ(CipherShell(file(), "",
                        "CREATE TRIGGER refuse BEFORE INSERT ON tblLoadInstrument WHEN NEW.fkInstrID = 666"
                        " BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                .status,
            0);
  const std::string before = WrittenRows();
  struct Case {
    std::string instruments;
    std::string line;
  };
  // Where instrument 10 comes first, it is accepted before the second one fails, so its rows must
  // be undone as well. 19 is SQLITE_CONSTRAINT, raised by the trigger, and 20 is SQLITE_MISMATCH,
  // reported for ids and counters that are not wholly numeric.
  const Case cases[] = {
      {"<I InstrID='10' InstrDurability='3'/><I InstrID='666'/>", "ESD9: 19:refused"},
      {"<I InstrID='10'/><I InstrID='7a'/>", "ESD9: 20:InstrID is not a number: '7a'"},
      {"<I InstrID=''/>", "ESD9: 20:InstrID is not a number: ''"},
      {"<I InstrID='10' CounterID='12x'/>", "ESD9: 20:CounterID is not a number: '12x'"},
  };
  for (const Case& c : cases) {
    // 0 fails after a new load was begun, 1 after an existing one was changed; both must leave the
    // snapshot as it was. Since nothing is written, one snapshot serves every round.
    for (const std::string is_update : {"0", "1"}) {
      log_.clear();
      windows_.closed.clear();
      const ReleaseOutcome outcome = Store(ReleaseJobText({{"IsUpdate", is_update}}, c.instruments));
      EXPECT_EQ(outcome.status_bits, kStatusStatementFailed) << c.instruments;
      EXPECT_FALSE(outcome.stored);
      EXPECT_EQ(log_.back(), c.line);
      // The record window is asked to close even though the release fails.
      EXPECT_EQ(windows_.closed.size(), 1u);
      EXPECT_EQ(WrittenRows(), before) << c.instruments << " " << is_update;
      // Another program gets the write lock at once.
      EXPECT_EQ(Rows("BEGIN IMMEDIATE; INSERT INTO tblUpdateExch(UpdTableName) VALUES('x'); ROLLBACK;"), "");
    }
  }
}

TEST_F(ReleaseStoreTest, ReleaseOfAMissingProcessRowIsRefusedWhole) {
  const std::string before = WrittenRows();
  for (const std::string process : {"99", "-1"}) {
    for (const std::string is_update : {"0", "1"}) {
      log_.clear();
      const ReleaseOutcome outcome = Store(ReleaseJobText({{"ProcID", process}, {"IsUpdate", is_update}}));
      EXPECT_EQ(outcome.status_bits, kStatusStatementFailed) << process;
      EXPECT_FALSE(outcome.stored);
      // The 12 is SQLITE_NOTFOUND, not a process id. The message repeats the id as the job wrote
      // it, so -1 is not shown as 4294967295.
      EXPECT_EQ(log_.back(), "ESD11: 12:Batch B204718 not released: no process with ProcID " + process);
      EXPECT_TRUE(audit_.empty());
      EXPECT_EQ(WrittenRows(), before) << process << " " << is_update;
    }
  }
}

TEST_F(ReleaseStoreTest, ClosedSetStillClosesTheRecordWindow) {
  const std::string before = WrittenRows();
  // Without a database the status is 0 although nothing was stored; only the stored flag tells the
  // two apart.
  const ReleaseOutcome outcome = Store(ReleaseJobText({}), false);
  EXPECT_EQ(outcome.status_bits, 0u);
  EXPECT_FALSE(outcome.stored);
  EXPECT_EQ(WrittenRows(), before);
  EXPECT_EQ(log_, std::vector<std::string>{"Saving release data for Kelo charge: B204718\n"});
  EXPECT_EQ(windows_.closed, std::vector<std::string>{"D:\\Data\\Records\\Dev1\\x.vsf"});
}

TEST(ReleaseExpiryTest, DurabilityCountsCalendarDaysFromTheStartDay) {
  struct Case {
    sys_days start;
    std::string durability;
    std::string expiry;
  };
  // The day is counted in the calendar: 30 January plus 30 days is 1 March in 2026 but 29 February
  // in the leap year 2028. Durability is read leniently: " 2x" counts as 2, text without a leading
  // number as 0, and a negative value goes back in time.
  const Case cases[] = {
      {sys_days{2026y / January / 30}, "30", "2026-03-01 23:59:59"},
      {sys_days{2028y / January / 30}, "30", "2028-02-29 23:59:59"},
      {sys_days{2026y / January / 30}, "0", "2026-01-30 23:59:59"},
      {sys_days{2026y / January / 30}, "", "2026-01-30 23:59:59"},
      {sys_days{2026y / January / 30}, "abc", "2026-01-30 23:59:59"},
      {sys_days{2026y / January / 30}, " 2x", "2026-02-01 23:59:59"},
      {sys_days{2026y / January / 30}, "-31", "2025-12-30 23:59:59"},
      {sys_days{2026y / December / 31}, "1", "2027-01-01 23:59:59"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpiryFromDurability(c.durability, c.start), c.expiry) << c.durability;
}

TEST(ReleaseExpiryTest, StartIsTheCycleEndWhenTheJobCarriesOneElseToday) {
  // Dotted dates are day first, so 1.2.1970 is 1 February. A day that does not exist, such as
  // 31.02., gives no value instead of rolling over into March.
  const std::pair<std::string, std::optional<sys_days>> cases[] = {
      {"30.01.2026 09:10:11", sys_days{2026y / January / 30}},
      {"1.2.1970 00:00:00", sys_days{1970y / February / 1}},
      {"2014-03-05 10:20:30", sys_days{2014y / March / 5}},
      {"31.02.2026 10:00:00", std::nullopt},
      {"", std::nullopt},
      {"gestern", std::nullopt},
  };
  for (const auto& [text, day] : cases) EXPECT_EQ(DayOf(text), day) << text;
}

TEST(ReleasePathsTest, DatesRecordFilesAndDocumentPaths) {
  // Only the date part is turned round: dots after the blank stay, and single digits are not
  // padded, so 5.3.2014 becomes 2014-3-5. Text that is no dotted date comes back unchanged.
  const std::pair<std::string, std::string> dates[] = {
      {"05.03.2014 10:20:30", "2014-03-05 10:20:30"},
      {"2014-03-05 10:20:30", "2014-03-05 10:20:30"},
      {"5.3.2014", "2014-3-5"},
      {"", ""},
      {"2014-03-05 10.20.30", "2014-03-05 10.20.30"},
      {"1 2.3", "1 2.3"},
  };
  for (const auto& [dotted, iso] : dates) EXPECT_EQ(DottedDateToIso(dotted), iso) << dotted;
  // Only the ending .pdf is exchanged; a path with another ending, or an empty one, is returned as
  // it is.
  const std::pair<std::string, std::string> records[] = {
      {"D:\\Data\\Records\\Dev1\\x.pdf", "D:\\Data\\Records\\Dev1\\x.vsf"},
      {"/data/pdfs/pdf_1.pdf", "/data/pdfs/pdf_1.vsf"},
      {"/data/x.txt", "/data/x.txt"},
      {"", ""},
  };
  for (const auto& [pdf, record] : records) EXPECT_EQ(RecordFileOf(pdf), record) << pdf;
  struct Path {
    std::string folder;
    std::string pdf;
    std::string path;
  };
  // The path is kept from its records folder on and put behind the archive folder, with a single
  // separator even if that folder ends in one. The folder name must match as a whole: RecordsOld
  // does not count, and without a match the result is the archive folder alone.
  const Path paths[] = {
      {"E:\\Archive", "D:\\Data\\Records\\Dev1\\x.pdf", "E:\\Archive\\Records\\Dev1\\x.pdf"},
      {"/srv/archive/", "/data/records/dev1/x.pdf", "/srv/archive/records/dev1/x.pdf"},
      {"E:\\Archive", "D:\\Data\\RecordsOld\\x.pdf", "E:\\Archive"},
      {"E:\\Archive", "D:\\Data\\x.pdf", "E:\\Archive"},
      {"", "D:\\Records\\x.pdf", "\\Records\\x.pdf"},
  };
  for (const Path& p : paths) EXPECT_EQ(DocumentPath(p.folder, p.pdf), p.path) << p.pdf;
}

}  // namespace
}  // namespace kelo::controller::assign

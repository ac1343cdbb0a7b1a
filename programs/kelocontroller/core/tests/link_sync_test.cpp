/*
 * Checks how records and device lists become rows of an SQLite set, and how a release notification
 * becomes a job document and dialog arguments. The fixture gives each test a new database file
 * with the sync tables; a test seeds it with SQL, builds its input with Record or Device, calls
 * the write under test and compares the tables as one text from Rows. Cases within a test share
 * that database, so they clear the tables themselves. The tests of pure conversions need no
 * database.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "programs/kelocontroller/core/device_sync.h"
#include "programs/kelocontroller/core/record_sync.h"
#include "programs/kelocontroller/core/release_start.h"
#include "programs/kelocontroller/core/testing/sync_tables.h"
#include "platform/corelib/sqlite/database.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller {
namespace {

class LinkSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(database_.Open((folder_.path() / "set.db").string()));
    ASSERT_TRUE(database_.Run(testing::kSyncTables).ok());
  }
  // The rows of the queries, each ended by ";", as "a|b" lines.
  std::string Rows(const std::string& queries) const {
    // The text is cut at each semicolon, so a query without a closing one is ignored and a
    // semicolon inside a literal would split it. "SELECT 1; SELECT 2;" gives "1\n2\n". A query
    // that cannot be prepared gives its own text, so it is not mistaken for an empty table. NULL
    // reads as empty text.
    std::string text;
    for (std::size_t from = 0, end = queries.find(';'); end != std::string::npos;
         from = end + 1, end = queries.find(';', from)) {
      std::optional<kelo::sqlite::Statement> select = database_.Prepare(queries.substr(from, end - from));
      if (!select) return "prepare failed";
      while (select->Step() == kelo::sqlite::Statement::StepResult::kRow) {
        for (int column = 0; column < select->ColumnCount(); ++column)
          text += (column > 0 ? "|" : "") + select->ColumnText(column);
        text += "\n";
      }
    }
    return text;
  }

  // Declared before the database, so the database is destroyed first and its file is no longer
  // open when the folder is removed.
  kelo::sys::testing::TempFolder folder_{"link_sync"};
  kelo::sqlite::Database database_;
};

CKeloData Record(const std::string& path, std::vector<std::pair<std::string, std::string>> values) {
  CKeloData data;
  data.Append(path, 3004);
  data.Append("DevKeloID", std::string("DEV-1"));
  data.Append("D4", std::string("Washer 1"));
  // The values were passed by value, so their texts can be moved out without touching the caller's
  // list.
  for (auto& [id, value] : values) data.Append(id, std::move(value));
  return data;
}

TEST(RecordSyncTest, DatesStatesAndPathsAreReadAsTheMainProgramWritesThem) {
  // An empty text stands for a fixed date, not for an error. Days, months and hours may have one
  // digit and come out padded, but the day must exist in its year, so 29.02. passes for 2016 and
  // fails for 2014. Hour 24, a two-digit year and missing seconds are refused.
  const std::pair<const char*, std::optional<std::string>> dates[] = {
      {"", "1970-11-30 00:00:00"},          {"05.03.2014 10:11:12", "2014-03-05 10:11:12"},
      {"5.3.2014 9:01:02", "2014-03-05 09:01:02"}, {"29.02.2016 00:00:00", "2016-02-29 00:00:00"},
      {"29.02.2014 10:11:12", std::nullopt}, {"05.13.2014 10:11:12", std::nullopt},
      {"05.03.2014 24:00:00", std::nullopt}, {"05.03.14 10:11:12", std::nullopt},
      {"gestern", std::nullopt},             {"05.03.2014 10:11", std::nullopt}};
  for (const auto& [text, sql] : dates) EXPECT_EQ(ToSqlDateTime(text), sql) << text;
  // The comparison is exact: the same words with a small first letter already give 0, like an
  // empty text.
  const std::pair<const char*, int> states[] = {
      {"Zyklus beendet", 1}, {"Abgebrochen", 2}, {"zyklus beendet", 0}, {"", 0}};
  for (const auto& [text, code] : states) EXPECT_EQ(ProcessStatus(text), code) << text;
  // Only the ending of the file name is exchanged; the folder named "records.vsf" keeps its name.
  // A path without that ending comes back unchanged.
  EXPECT_EQ(PdfPath(RecordPath("C:\\VSF\\Records.vsf\\0815.VSF")), "c:\\vsf\\records.vsf\\0815.pdf");
  EXPECT_EQ(PdfPath("c:\\vsf\\0815"), "c:\\vsf\\0815");
  EXPECT_EQ(RecordKey("c:\\records\\0815.vsf"), "0815.vsf");
}

TEST_F(LinkSyncTest, OnlyRecordsNotWrittenAsFinishedAreWanted) {
  // File 1 is marked finished under the same path and drops out. File 2 is listed as unfinished, 3
  // is finished but under another folder, and 4 is not listed, so these three are wanted. Paths
  // match regardless of case, yet are returned in the spelling they were given in.
  ASSERT_TRUE(database_.Run("INSERT INTO PramixRecordList VALUES('1.vsf', 'c:\\r\\1.vsf', 1);"
                            "INSERT INTO PramixRecordList VALUES('2.vsf', 'c:\\r\\2.vsf', 0);"
                            "INSERT INTO PramixRecordList VALUES('3.vsf', 'd:\\other\\3.vsf', 1);")
                  .ok());
  EXPECT_EQ(RecordsToSync(database_, {"C:\\R\\1.VSF", "C:\\R\\2.VSF", "C:\\R\\3.VSF", "C:\\R\\4.VSF"}),
            (std::vector<std::string>{"C:\\R\\2.VSF", "C:\\R\\3.VSF", "C:\\R\\4.VSF"}));
  EXPECT_EQ(RecordsToSync(database_, {"C:\\R\\1.VSF"}), std::vector<std::string>{});
}

// Rows shows NULL and empty text alike, so typeof tells whether an outcome was written at all, and
// ifnull marks a list entry whose end is still open as 'none'.
constexpr char kProcessRow[] =
    "SELECT ProcDatafile, ProcPDFFile, typeof(fkProcOutcome), fkProcOutcome, fkProcClearing, fkProcStatus,"
    " ProcStart, ProcEnd, ProcKeloID, fkProcDeviceID, fkProcPersID FROM tblProcess;"
    " SELECT PramixKey, PramixFullPath, ifnull(PramixProcEnd, 'none') FROM PramixRecordList;";

TEST_F(LinkSyncTest, ARecordsContentIsInsertedOrUpdatesItsProcessInOneTransaction) {
  // The apostrophes in the programme and the user's name would break any statement that pasted the
  // values in without escaping.
  const std::vector<std::pair<std::string, std::string>> full = {
      {"4", "05.03.2014 10:11:12"}, {"5", "05.03.2014 11:12:13"}, {"7", "Zyklus beendet"}, {"8", "C-1"},
      {"9", "Vario 'TD'"},          {"C4", "In Ordnung"},         {"C5", "ja"},             {"C6", "O'Neil Anna"}};
  // An empty rows text means that the input must be refused and nothing written. Where a process
  // row already exists, its content fills in end, charge, clearing and state, while PDF path,
  // start, device and user stay as they were. The outcome of such a row changes from 0 to 1 only
  // without remote_release. A start changes nothing in a row that is already there.
  const struct {
    const char* name;
    std::string before;
    std::vector<std::pair<std::string, std::string>> values;
    bool remote_release;
    RecordWriteKind kind;
    std::string rows;
  } cases[] = {
      {"a new finished record",
       "INSERT INTO tblUser(UserID, UserText) VALUES(7, 'O''Neil Anna');"
       "INSERT INTO tblDevices(DevID, DevName, DevKeloID) VALUES(4, 'Washer 1', 'DEV-1');",
       full, true, RecordWriteKind::kContent,
       "c:\\r\\0815.vsf|c:\\r\\0815.pdf|integer|1|1|1|2014-03-05 10:11:12|2014-03-05 11:12:13|C-1|4|7\n"
       "0815.vsf|c:\\r\\0815.vsf|1\n"},
      {"an unfinished record while the release is remote keeps its evaluation",
       "INSERT INTO tblProcess(ProcID, ProcDatafile, fkProcOutcome) VALUES(9, 'c:\\r\\0815.vsf', 0);"
       "INSERT INTO PramixRecordList VALUES('0815.vsf', 'c:\\r\\0815.vsf', 0);",
       full, true, RecordWriteKind::kContent,
       "c:\\r\\0815.vsf||integer|0|1|1||2014-03-05 11:12:13|C-1||\n0815.vsf|c:\\r\\0815.vsf|1\n"},
      {"the same while the main program releases takes its evaluation",
       "INSERT INTO tblProcess(ProcID, ProcDatafile, fkProcOutcome) VALUES(9, 'c:\\r\\0815.vsf', 0);"
       "INSERT INTO PramixRecordList VALUES('0815.vsf', 'c:\\r\\0815.vsf', 0);",
       full, false, RecordWriteKind::kContent,
       "c:\\r\\0815.vsf||integer|1|1|1||2014-03-05 11:12:13|C-1||\n0815.vsf|c:\\r\\0815.vsf|1\n"},
      {"an aborted record without times and an unknown device and user", "",
       {{"7", "Abgebrochen"}, {"C5", "nein"}, {"C6", "Niemand"}}, true, RecordWriteKind::kContent,
       "c:\\r\\0815.vsf|c:\\r\\0815.pdf|integer|0|2|2|1970-11-30 00:00:00|1970-11-30 00:00:00||1|0\n"
       "0815.vsf|c:\\r\\0815.vsf|1\n"},
      {"a started record", "", full, true, RecordWriteKind::kStarted,
       "c:\\r\\0815.vsf||null||||2014-03-05 10:11:12||C-1|1|\n0815.vsf|c:\\r\\0815.vsf|none\n"},
      {"a started record already there", "INSERT INTO tblProcess(ProcID, ProcDatafile) VALUES(9, 'c:\\r\\0815.vsf');",
       full, true, RecordWriteKind::kStarted, "c:\\r\\0815.vsf||null||||||||\n"},
      {"impossible dates", "", {{"4", "31.02.2014 10:11:12"}}, true, RecordWriteKind::kContent, ""},
  };
  for (const auto& c : cases) {
    // Every case starts from empty tables in the shared database. The expected device id 1 relies
    // on numbering beginning again once the table is empty.
    ASSERT_TRUE(database_.Run("DELETE FROM tblProcess; DELETE FROM PramixRecordList; DELETE FROM tblDevices;"
                              "DELETE FROM tblUser;" + c.before)
                    .ok());
    RecordWrite write;
    write.kind = c.kind;
    write.remote_release = c.remote_release;
    // This fixed time must not turn up in any column read back: missing dates are expected as
    // 1970-11-30.
    write.now = "2026-12-31 01:02:03";
    const RecordWriteResult result = WriteRecord(database_, Record("C:\\R\\0815.VSF", c.values), write);
    EXPECT_EQ(result.bad_input, c.rows.empty()) << c.name;
    EXPECT_EQ(Rows(kProcessRow), c.rows) << c.name;
  }
}

TEST_F(LinkSyncTest, ARecordOfNoPathOrAFailingWriteLeavesNoRow) {
  const RecordWriteResult none = WriteRecord(database_, CKeloData(), RecordWrite{});
  EXPECT_TRUE(none.bad_input);
  // A device first seen in a record waits, deleted, for the device stage.
  ASSERT_TRUE(WriteRecord(database_, Record("C:\\R\\0.VSF", {}), RecordWrite{}).written);
  EXPECT_EQ(Rows("SELECT DevName, DevKeloID, DevDeleted FROM tblDevices;"), "Washer 1|DEV-1|1\n");
  // The rows of the successful write are removed so that the counts after the failing one can be
  // expected to be zero.
  ASSERT_TRUE(database_.Run("DELETE FROM tblProcess; DELETE FROM tblDevices;").ok());
  // The record list row cannot be written: the process row goes with it.
  ASSERT_TRUE(database_.Run("DROP TABLE PramixRecordList;").ok());
  // A database error is told apart from bad input: failure is set and bad_input is not. The new
  // device's row has to vanish as well, because it belongs to the same transaction.
  const RecordWriteResult failed = WriteRecord(database_, Record("C:\\R\\1.VSF", {}), RecordWrite{});
  ASSERT_TRUE(failed.failure);
  EXPECT_FALSE(failed.bad_input);
  EXPECT_EQ(Rows("SELECT count(*) FROM tblProcess; SELECT count(*) FROM tblDevices;"), "0\n0\n");
}

LinkDevice Device(std::string key, std::string name, std::string labels) {
  LinkDevice device;
  device.key = std::move(key);
  device.name = std::move(name);
  device.serial = "SN";
  device.cycle_count = "12";
  device.device_class = "Sterilisator";
  device.label_option = std::move(labels);
  return device;
}

TEST_F(LinkSyncTest, DevicesAreMatchedByTheirKeyAndTheNameOnlyWaitsForOne) {
  // Row 1 waits for a key and is taken by the first device of its name, DEV-1. DEV-2 has the same
  // name but finds no waiting row left and is inserted as 4. DEV-9 finds row 2 by its key, and
  // DEV-8, absent from the list, is marked deleted. Of the label texts, "Ja, drucken" gives 1,
  // while "ja" and "Nein" give 0.
  ASSERT_TRUE(database_.Run("INSERT INTO tblDevices(DevID, DevName, DevKeloID, DevDeleted)"
                            " VALUES(1, 'Washer', 'pleaseupdate', 0), (2, 'Washer', 'DEV-9', 0),"
                            " (3, 'Gone', 'DEV-8', 0);")
                  .ok());
  ASSERT_EQ(WriteDevices(database_, {Device("DEV-1", "Washer", "Ja, drucken"), Device("DEV-2", "Washer", "ja"),
                                     Device("DEV-9", "Washer", "Nein")}),
            std::nullopt);
  EXPECT_EQ(Rows("SELECT DevID, DevName, DevKeloID, DevLabelPrint, DevDeleted, ifnull(fkDevClass, '') FROM tblDevices"
                 " ORDER BY DevID; SELECT count(*) FROM tblUpdateExch;"),
            "1|Washer|DEV-1|1|0|\n2|Washer|DEV-9|0|0|\n3|Gone|DEV-8||1|\n4|Washer|DEV-2|0|0|3\n1\n");

  // A stage that cannot be written whole writes nothing, its marks neither.
  ASSERT_TRUE(database_.Run("DROP TABLE tblUpdateExch;").ok());
  // An empty optional means success, so a value is expected here. Had the marks been kept, the
  // three devices missing from this list would count as deleted too and the sum would be 4.
  EXPECT_NE(WriteDevices(database_, {Device("DEV-5", "New", "")}), std::nullopt);
  EXPECT_EQ(Rows("SELECT count(*), sum(DevDeleted) FROM tblDevices;"), "4|1\n");
}

TEST(ReleaseStartTest, TheJobEscapesEveryValueAndTheDialogGetsTheLowerCaseFileName) {
  CKeloData data;
  data.Append("C:\\R\\0815.VSF", 7000);
  data.Append("ProcDatafile", std::string("C:\\R\\0815.VSF"));
  data.Append("Type", std::string("RecordEnd"));
  data.Append("9", std::string("O'Brien & <Söhne>"));
  data.Append("7", std::string("\"ok\""));
  // The id passed in goes into the document as it is, even -1. The path is put into lower case,
  // while the other values keep their spelling and have their quotes, ampersands and angle
  // brackets escaped.
  const std::string document = ReleaseJobDocument(ReleaseFromNotification(data, -1));
  EXPECT_NE(document.find("<ProcID>-1</ProcID>\n<ProcDataFile>c:\\r\\0815.vsf</ProcDataFile>\n"), std::string::npos);
  EXPECT_NE(document.find("<ProgName>O&apos;Brien &amp; &lt;Söhne&gt;</ProgName>\n"), std::string::npos) << document;
  EXPECT_NE(document.find("<State>&quot;ok&quot;</State>\n"), std::string::npos) << document;
  EXPECT_EQ(ReleaseItem("C:\\R\\0815.VSF"), "0815.vsf");
  // An empty language code falls back to "EN".
  const std::pair<const char*, const char*> languages[] = {{"DE", "DE"}, {"EN", "EN"}, {"", "EN"}};
  for (const auto& [code, argument] : languages)
    EXPECT_EQ(ReleaseDialogArguments("0815.vsf", code),
              (std::vector<std::string>{"0815.vsf", "none", "none", "none", argument}));
}

TEST_F(LinkSyncTest, AnEndedRecordIsInsertedAsWaitingOrUpdatesItsProcessAndTellsItsId) {
  RecordWrite write;
  write.kind = RecordWriteKind::kEnded;
  write.remote_release = true;
  const CKeloData ended = Record("C:\\R\\1.VSF", {{"7", "Zyklus beendet"}, {"C4", "In Ordnung"}});
  const RecordWriteResult first = WriteRecord(database_, ended, write);
  EXPECT_TRUE(first.written);
  // A newly inserted process is reported as -1 although its row has the id 1; the second call,
  // which finds the row, returns the real id. The record list entry stays open after the first end
  // and is marked with 1 by the second.
  EXPECT_EQ(first.process_id, -1);
  EXPECT_EQ(
      Rows("SELECT ProcID, fkProcStatus FROM tblProcess; SELECT ifnull(PramixProcEnd, 'none') FROM PramixRecordList;"),
      "1|1\nnone\n");
  // Its evaluation comes with its content, not with its end.
  ASSERT_TRUE(database_.Run("UPDATE tblProcess SET fkProcOutcome=2;").ok());
  // Even with the release no longer remote, the outcome 2 set by hand must survive, although the
  // record says "In Ordnung".
  write.remote_release = false;
  const RecordWriteResult second = WriteRecord(database_, ended, write);
  EXPECT_EQ(second.process_id, 1);
  EXPECT_EQ(Rows("SELECT ProcID, fkProcOutcome FROM tblProcess; SELECT PramixProcEnd FROM PramixRecordList;"),
            "1|2\n1\n");
}

}  // namespace
}  // namespace kelo::controller

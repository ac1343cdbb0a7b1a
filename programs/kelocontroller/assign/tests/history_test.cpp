/*
 * Runs PatientHistory against a real SQLite file and pins its answers character by character, both
 * as separator text and as the portal's XML. SetUp makes the fixture, adds kHistoryRows through
 * the command line shell and only then opens the connection that History() passes on. Requests
 * read kind:surname,first name:birthday:from+to, with ALL or PAR as the kind. The context's log
 * callback gathers lines in log_, so a test can check text, status bits and log of the same call.
 */
#include "programs/kelocontroller/assign/history.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "programs/kelocontroller/assign/testing/release_fixture.h"
#include "kits/companion/codes/code128.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller::assign {
namespace {

using kelo::sqlite::testing::CipherShell;

// Patient 1 has a visit of two processes with materials, one without
// processes and one of a whole charge of the main program; patient 2 was
// treated in the same second as patient 1's first visit.
constexpr char kHistoryRows[] =
    "INSERT INTO tblDevices(DevID,DevName) VALUES(20,'Autoklav & Co');"
    "INSERT INTO tblProcess(ProcID,ProcKeloID,ProcEnd,fkProcDeviceID) VALUES(40,'K40','2026-01-30 09:10:11',20),"
    "(41,'K41','',20),(42,'K42',NULL,NULL);"
    "INSERT INTO tblInstruments(InstrID,InstrName,InstrIsTemplate) VALUES(60,'Sieb',0),(61,'Schere',0),"
    "(62,'Vorlage',1);"
    "INSERT INTO tblPatients(PatID,PatNachname,PatVorname,PatBirthday) VALUES(1,'Muster','Eva','1970-02-01'),"
    "(2,'O''Brien','Otto','1980-01-01');"
    "INSERT INTO tblPatVDDS VALUES(1,1,'Dr. A','r1','2026-01-30 10:00:00'),(2,2,'Dr. B','r2','2026-01-30 10:00:00'),"
    "(3,1,'Dr. C','','2026-02-01 08:00:00'),(4,1,'Dr. D','r4','2025-12-01 08:00:00');"
    "INSERT INTO tblPatientProcess VALUES(1,40,60,5,1),(1,40,61,5,0),(1,41,62,7,1),(2,40,61,0,1),(4,42,0,0,0);"
    "INSERT INTO tblMaterialManufacturer VALUES(1,'M','Hersteller & Söhne','');"
    "INSERT INTO tblMaterial VALUES(3,'x','Tupfer',1),(4,'y','Watte',NULL);"
    "INSERT INTO tblPatientMaterial VALUES(1,3),(1,4),(2,3);"
    "INSERT INTO tblMyKeloProcess VALUES(1,'C1',12,'7','Sieb ''A'' & B','c','P','Dev <1>','S','2026-01-30');"
    "INSERT INTO tblPatientMyKeloProcess VALUES(1,1);";

// Digits expected for an instrument that is no template: the counter stays out of the code.
// Instrument 60 has a 5 in its row, yet its code is built from 40 and 60 alone. The digits are
// copied into a string because the code object ends with the call.
std::string Pair(std::uint32_t process, std::uint32_t instrument) {
  Code128 code;
  code.MakePair('C', process, instrument);
  return std::string(code.digit_text());
}

// Digits expected for a template, whose counter is part of the code: instrument 62 in process 41
// gives 41, 62 and 7.
std::string Triple(std::uint32_t process, std::uint32_t instrument, std::uint32_t counter) {
  Code128 code;
  code.MakeTriple(process, instrument, counter);
  return std::string(code.digit_text());
}

class HistoryTest : public ::testing::Test {
 protected:
  // A failed ASSERT returns from SetUp, and gtest then skips the test body, so no test runs on a
  // half-filled file.
  void SetUp() override {
    std::string reason;
    ASSERT_TRUE(testing::MakeReleaseFixture(file(), reason)) << reason;
    const auto made = CipherShell(file(), "", kHistoryRows);
    ASSERT_EQ(made.status, 0) << made.output;
    ASSERT_TRUE(database_.OpenKeyed(file().string(), "").ok());
  }

  std::filesystem::path file() const { return folder_ / "history.db"; }

  HistoryAnswer History(const std::string& request, bool portal = false) {
    HistoryContext context;
    context.database = &database_;
    context.portal_mode = portal;
    // Lines are joined as they come, without a separator, so the expected logs also pin the line
    // feed that ends each message.
    context.log = [this](const std::string& line) { log_ += line; };
    return PatientHistory(context, request);
  }

  // Members are destroyed in reverse order, so database_ goes before the folder that holds its
  // file. Keep folder_ declared first.
  sys::testing::TempFolder folder_{"history"};
  kelo::sqlite::Database database_;
  std::string log_;
};

TEST_F(HistoryTest, SeparatorTextsOfBothModes) {
  // Literals are split after a hex escape wherever the next character is a hex digit: "\x03Dr"
  // would be read as the single escape \x03D followed by "r".
  const std::string kelo_visit = "2025-12-01 08:00:00\x02#FMT_KELO%$K42\x03" "Dr. D\x03r4\x14\x06";
  // Process 40 has two instruments but one code; the second, whose last column is 0, only adds its
  // name after the %. The empty ProcEnd of process 41 becomes 00-00-0000. Material 4 has no
  // manufacturer and leaves nothing but its \x1D, hence two of them in a row.
  const std::string orlan_visit = "2026-01-30 10:00:00\x02#" + Pair(40, 60) + ":Sieb%Schere:$K40~30-01-2026\x11" +
                                  "Autoklav & Co\x02#" + Triple(41, 62, 7) + ":Vorlage%$K41~00-00-0000\x11" +
                                  "Autoklav & Co\x03" "Dr. A\x03r1\x14" "3\x13Tupfer\x13Hersteller & Söhne\x1D\x1D\x06";
  const std::string empty_visit = "2026-02-01 08:00:00\x02#FMT_OTHER%\x02\x03" "Dr. C\x03\x14\x06";
  struct Case {
    std::string request;
    std::string text;
    std::uint32_t bits;
  };
  // ALL ignores a period that is given, while PAR applies it and finds nothing when the end after
  // the + is absent. An empty period keeps the status at 0; only an unknown patient, or a request
  // without one, sets the status bit. Visits come oldest first.
  const Case cases[] = {
      {"ALL:Muster,Eva:1970-02-01:", kelo_visit + orlan_visit + empty_visit, 0},
      {"ALL:Muster,Eva:1970-02-01:2026-01-01 00:00:00+2026-01-31 23:59:59", kelo_visit + orlan_visit + empty_visit,
       0},
      {"PAR:Muster,Eva:1970-02-01:2026-01-01 00:00:00+2026-01-31 23:59:59", orlan_visit, 0},
      {"PAR:Muster,Eva:1970-02-01:2026-01-01 00:00:00", "NOT_FOUND", 0},
      // Treated in the same second, yet with its own doctor and material.
      {"ALL:O'Brien,Otto:1980-01-01:",
       "2026-01-30 10:00:00\x02#" + Pair(40, 61) + ":Schere%$K40~30-01-2026\x11" "Autoklav & Co\x03" "Dr. B\x03r2\x14" +
           "3\x13Tupfer\x13Hersteller & Söhne\x1D\x06",
       0},
      {"ALL:Muster,Eva:1970-02-02:", "NOT_FOUND", kStatusPatientNotFound},
      {"ALL", "NOT_FOUND", kStatusPatientNotFound},
  };
  for (const Case& c : cases) {
    const HistoryAnswer answer = History(c.request);
    EXPECT_EQ(answer.text, c.text) << c.request;
    EXPECT_EQ(answer.status_bits, c.bits) << c.request;
    EXPECT_FALSE(answer.failed);
  }
  // Two lines for the two requests without a patient; the PAR request that found no visit logs
  // nothing.
  EXPECT_EQ(log_, "Exception when querying the charge number history: Patient not found\n"
                  "Exception when querying the charge number history: Patient not found\n");
}

TEST_F(HistoryTest, FailedStepIsReportedAsError) {
  // The patient and the visits can still be read, so the failure comes from the material step
  // alone.
  ASSERT_EQ(CipherShell(file(), "", "DROP TABLE tblMaterialManufacturer;").status, 0);
  database_.Close();
  ASSERT_TRUE(database_.OpenKeyed(file().string(), "").ok());
  const HistoryAnswer answer = History("ALL:Muster,Eva:1970-02-01:");
  EXPECT_TRUE(answer.failed);
  EXPECT_EQ(answer.status_bits, kStatusStatementFailed);
  // The 1 before the message is SQLite's general error code, SQLITE_ERROR.
  EXPECT_NE(log_.find("EBH10: 1:no such table: tblMaterialManufacturer\n"), std::string::npos) << log_;
}

// The document as xmllint reads it: well formed, and the values it holds.
std::string Lint(const sys::testing::TempFolder& folder, const std::string& document, const std::string& xpath) {
  const auto path = folder / "history.xml";
  // The temporary stream is closed at the end of this statement, so the document is complete on
  // disk before xmllint reads it.
  std::ofstream(path) << document;
  std::string value =
      sys::testing::RunCommand("xmllint --xpath " + sys::testing::Quoted(xpath) + " " + sys::testing::Quoted(path)).output;
  // Some versions end the value with a line feed.
  if (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

TEST_F(HistoryTest, PortalDocumentListsTheSessionsNewestFirstWithEscapedValues) {
  // Portal mode takes charges from tblPatientMyKeloProcess: K40, K41 and K42 do not appear, and
  // the visit of Dr. D has no instruments here. The material without a manufacturer is left out
  // altogether.
  const HistoryAnswer all = History("ALL:Muster,Eva:1970-02-01:", true);
  EXPECT_EQ(all.text,
            "<?xml version='1.0' encoding='UTF-8' standalone='yes'?><MyKeloData><PatientHistory>"
            "<Assignment timestamp='2026-02-01 08:00:00' doctor='Dr. C' remark=''><Instruments></Instruments>"
            "<Materials></Materials></Assignment>"
            "<Assignment timestamp='2026-01-30 10:00:00' doctor='Dr. A' remark='r1'><Instruments>"
            "<Charge nr='C1' date='2026-01-30'><Content loadid='12' device='Dev &lt;1&gt;'"
            " inst_name='Sieb &apos;A&apos; &amp; B' inst_content='c'></Content></Charge></Instruments><Materials>"
            "<Material m_id='3' name='Tupfer' manufacturer='Hersteller &amp; Söhne'></Material></Materials>"
            "</Assignment>"
            "<Assignment timestamp='2025-12-01 08:00:00' doctor='Dr. D' remark='r4'><Instruments></Instruments>"
            "<Materials></Materials></Assignment></PatientHistory></MyKeloData>");
  EXPECT_EQ(Lint(folder_, all.text, "string(//Content/@inst_name)"), "Sieb 'A' & B");
  EXPECT_EQ(Lint(folder_, all.text, "string(//Material/@manufacturer)"), "Hersteller & Söhne");
  // Bare dates work as limits too; of the three visits only the one of 2026-01-30 lies between
  // them.
  const HistoryAnswer period = History("PAR:Muster,Eva:1970-02-01:2026-01-01+2026-01-31", true);
  EXPECT_EQ(Lint(folder_, period.text, "count(//Assignment)"), "1");
  // A known patient without a visit in the period gets a well formed document with an empty list,
  // where the separator mode answers NOT_FOUND.
  const HistoryAnswer none = History("PAR:Muster,Eva:1970-02-01:2014-01-01+2014-12-31", true);
  EXPECT_EQ(none.text, "<?xml version='1.0' encoding='UTF-8' standalone='yes'?><MyKeloData><PatientHistory>"
                       "</PatientHistory></MyKeloData>");
  EXPECT_EQ(Lint(folder_, none.text, "count(/MyKeloData/PatientHistory/*)"), "0");
}

}  // namespace
}  // namespace kelo::controller::assign

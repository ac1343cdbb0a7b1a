/*
 * Runs four lookups (document files, material texts, one charge's file, a history patient) against
 * a small SQLite file and compares answers, result codes, status bits and log lines. The suite
 * builds the file once and each test opens its own connection to it, which works because the
 * lookups leave the rows alone. Log lines collect in the fixture, so a test can also show that
 * nothing was logged. The last test uses a second database without the expected tables to reach
 * the failure paths.
 */
#include "kits/companion/jobs/charge_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

using kelo::sqlite::testing::CipherShell;

class ChargeLookupTest : public ::testing::Test {
 protected:
  static std::filesystem::path Path() {
    static sys::testing::TempFolder folder("charge_lookup");
    return folder / "lookup.db";
  }
  static void SetUpTestSuite() {
    // The rows cover the edge cases: a doubled quote stores K10'002, process 3 has a NULL file,
    // and patient 0 is a real row whose id must not be mistaken for "none".
    const auto made = CipherShell(
        Path(), "",
        "CREATE TABLE tblProcess(ProcID INTEGER PRIMARY KEY, ProcKeloID TEXT, ProcPDFFile TEXT);"
        "CREATE TABLE tblMaterialManufacturer(ManufacturerID INTEGER PRIMARY KEY, ManufacturerName TEXT);"
        "CREATE TABLE tblMaterial(MatID INTEGER PRIMARY KEY, MatDescription TEXT, fkManufacturerID INTEGER);"
        "CREATE TABLE tblPatients(PatID INTEGER PRIMARY KEY, PatNachname TEXT, PatVorname TEXT, PatBirthday TEXT);"
        "INSERT INTO tblProcess VALUES(1,'K100001','/docs/k1.pdf'),(2,'K10''002','/docs/k2 & 3.pdf'),(3,'K100003',NULL);"
        "INSERT INTO tblMaterialManufacturer VALUES(1,'Aesculap');"
        "INSERT INTO tblMaterial VALUES(1,'Tupfer',1),(2,'Faden O''Brien',1);"
        "INSERT INTO tblPatients VALUES(0,'Null','Nora','2000-01-01'),(5,'O''Brien','Liam','1990-05-06');");
    ASSERT_EQ(made.status, 0) << made.output;
  }
  void SetUp() override { ASSERT_TRUE(database_.OpenKeyed(Path().string(), "").ok()); }
  JobLog Log() {
    return [this](const std::string& line) { log_.push_back(line); };
  }

  kelo::sqlite::Database database_;
  std::vector<std::string> log_;
};

TEST_F(ChargeLookupTest, DocumentFilesOfAChargeList) {
  struct Case {
    std::string request;
    int result;
    std::vector<std::string> entries;
  };
  // The tag ends at \x03. FMT_KELO looks up ProcKeloID and appends #file; FMT_ORLAN looks up
  // ProcID, so 2 gives #file and then #K10'002. Entries that match nothing come back unchanged,
  // and an empty entry keeps its place in the list. A NULL file leaves a bare # at the end. The
  // literal is split before "2:" because a hex escape would otherwise swallow the 2.
  const Case cases[] = {
      {"FMT_KELO\x03K100001", 0, {"FMT_KELO\x03K100001#/docs/k1.pdf"}},
      {"FMT_KELO\x03K999999", 1, {"FMT_KELO\x03K999999"}},
      {"FMT_ORLAN\x03" "2:FMT_OTHER\x03K100001", 1, {"FMT_ORLAN\x03" "2#/docs/k2 & 3.pdf#K10'002", "FMT_OTHER\x03K100001"}},
      {"FMT_KELO\x03K10'002::FMT_KELO\x03K100003", 1,
       {"FMT_KELO\x03K10'002#/docs/k2 & 3.pdf", "", "FMT_KELO\x03K100003#"}},
      {"FMT_KELO\x03' OR ''='", 1, {"FMT_KELO\x03' OR ''='"}},
      {"", 0, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> entries;
    EXPECT_EQ(DocumentFiles(&database_, text::Utf8ToUtf16(c.request), entries, Log()).result, c.result) << c.request;
    EXPECT_EQ(entries, c.entries) << c.request;
  }
  // With no database the request is still split at its colons, but nothing is appended and the
  // result stays 0.
  std::vector<std::string> closed;
  EXPECT_EQ(DocumentFiles(nullptr, u"FMT_KELO\x03K1:x", closed, Log()).result, 0);
  EXPECT_EQ(closed, (std::vector<std::string>{"FMT_KELO\x03K1", "x"}));
  EXPECT_TRUE(log_.empty());
}

TEST_F(ChargeLookupTest, MaterialTextsOfTheIdsBeforeTheLastColon) {
  // An id counts only when a colon follows it, so "1:2" yields the text of 1 alone. Each piece
  // must be an id as a whole: "1 OR 1=1" and "2;DROP TABLE tblMaterial" give no text, and neither
  // does 9, which has no row.
  const std::pair<std::u16string, std::vector<std::string>> cases[] = {
      {u"1:2:", {"Tupfer, Aesculap", "Faden O'Brien, Aesculap"}},
      {u"1:2", {"Tupfer, Aesculap"}},
      {u"1", {}},
      {u":", {}},
      {u"1 OR 1=1:9:2;DROP TABLE tblMaterial:", {}},
  };
  for (const auto& [request, texts] : cases) {
    std::vector<std::string> found;
    EXPECT_EQ(MaterialTexts(&database_, request, found, Log()).result, 0);
    EXPECT_EQ(found, texts) << text::Utf16ToUtf8(request);
  }
  EXPECT_TRUE(log_.empty());
}

TEST_F(ChargeLookupTest, DocumentFileOfOneChargeNumber) {
  struct Case {
    std::u16string request;
    int result;
    std::string file;
  };
  // The .pdf ending does not hinder the match, while upper and lower case do. A row with a NULL
  // file counts as found and gives 0 with empty text, unlike NOT_FOUND with 1.
  const Case cases[] = {
      {u"K100001.pdf", 0, "/docs/k1.pdf"},
      {u"k100001", 1, "NOT_FOUND"},
      {u"K10'002", 0, "/docs/k2 & 3.pdf"},
      {u"K100003", 0, ""},
  };
  for (const Case& c : cases) {
    std::string file;
    EXPECT_EQ(ChargeDocumentFile(&database_, c.request, file, Log()).result, c.result);
    EXPECT_EQ(file, c.file) << text::Utf16ToUtf8(c.request);
  }
  std::string closed;
  EXPECT_EQ(ChargeDocumentFile(nullptr, u"K100001", closed, Log()).result, 0);
  EXPECT_EQ(closed, "");
}

TEST_F(ChargeLookupTest, HistoryPatientIsFoundByNameAndBirthday) {
  // The rest begins with the birthday, so it holds everything after the second colon of the
  // request.
  const HistoryPatient found = FindHistoryPatient(&database_, u"PAR:O'Brien,Liam:1990-05-06:2026-01-01:2026-02-01", Log());
  EXPECT_EQ(found.id, 5);
  EXPECT_EQ(found.rest, "1990-05-06:2026-01-01:2026-02-01");
  // Id 0 is a hit here; the empty log below tells it from a patient who was not found.
  EXPECT_EQ(FindHistoryPatient(&database_, u"ALL:Null,Nora:2000-01-01", Log()).id, 0);
  EXPECT_TRUE(log_.empty());
  const HistoryPatient missing = FindHistoryPatient(&database_, u"ALL:O'Brien,Liam:1990-05-07", Log());
  EXPECT_FALSE(missing.id);
  EXPECT_EQ(missing.reply, "NOT_FOUND");
  EXPECT_EQ(missing.answer.result, 0);
  EXPECT_EQ(missing.answer.status_bits, kStatusPatientMissing);
  EXPECT_EQ(log_, std::vector<std::string>{"Exception when querying the charge number history: Patient not found\n"});
}

TEST_F(ChargeLookupTest, FailedQueriesAreLoggedWithTheirStepCodes) {
  sys::testing::TempFolder folder("lookup_broken");
  ASSERT_EQ(CipherShell(folder / "broken.db", "", "CREATE TABLE t(a);").status, 0);
  kelo::sqlite::Database broken;
  ASSERT_TRUE(broken.OpenKeyed((folder / "broken.db").string(), "").ok());
  std::vector<std::string> entries;
  std::string file;
  EXPECT_EQ(DocumentFiles(&broken, u"FMT_KELO\x03K1", entries, Log()).status_bits, kStatusStatementFailed);
  EXPECT_EQ(MaterialTexts(&broken, u"1:", entries, Log()).status_bits, kStatusStatementFailed);
  // A failed query gives result 0 and an empty file, not the NOT_FOUND of a missing charge.
  EXPECT_EQ(ChargeDocumentFile(&broken, u"K100001", file, Log()).result, 0);
  const HistoryPatient patient = FindHistoryPatient(&broken, u"ALL:A,B:C", Log());
  EXPECT_EQ(patient.answer.result, 1);
  EXPECT_EQ(patient.answer.status_bits, kStatusStatementFailed | kStatusPatientMissing);
  // The patient lookup runs last and adds a further line after its EBH1 line, which makes five.
  // The loop checks the first four, and rfind from position 0 tests just the start of a line,
  // leaving the table name open.
  ASSERT_EQ(log_.size(), 5u);
  const char* steps[] = {"EGD1: 1:no such table", "EGM1: 1:no such table", "EPD1: 1:no such table",
                         "EBH1: 1:no such table"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(log_[i].rfind(steps[i], 0), 0u) << log_[i];
  EXPECT_EQ(file, "");
}

}  // namespace
}  // namespace kelo::controller

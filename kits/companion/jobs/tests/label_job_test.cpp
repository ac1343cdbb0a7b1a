/*
 * Builds label jobs from a fixture database and reads them back with the project's own XML reader
 * and bar code parser, so the tests compare values and not raw text. The charge number picks the
 * case: a load with labels, templates, printing switched off, a broken load document or no load.
 * Where there is no job the answer is a plain word in place of a document, and the log line tells
 * apart causes that share a word.
 */
#include "kits/companion/jobs/label_job.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/companion/codes/code128.h"
#include "kits/companion/jobs/job_document.h"
#include "kits/companion/jobs/testing/label_fixture.h"
#include "kits/companion/jobs/testing/xmllint.h"
#include "kits/companion/jobs/xml_reader.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

using kelo::sqlite::testing::CipherShell;

class LabelJobTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const auto made = CipherShell(Path(), "", testing::LabelFixtureSql());
    ASSERT_EQ(made.status, 0) << made.output;
  }
  // The folder is made at the first call and lasts until the process ends, so the suite and its
  // tests share one file.
  static std::filesystem::path Path() {
    static sys::testing::TempFolder folder("label_job");
    return folder / "fixture.db";
  }

  void SetUp() override { ASSERT_TRUE(database_.OpenKeyed(Path().string(), "").ok()); }

  LabelJobAnswer Build(std::string_view charge) {
    return BuildLabelJob(&database_, charge, [this](const std::string& line) { log_.push_back(line); });
  }

  kelo::sqlite::Database database_;
  std::vector<std::string> log_;
};

// Collects the named field of each label in document order, so the same index in two lists means
// the same label. A document that does not parse gives an empty list. The loop starts at 1 because
// the nested labels follow the first entry, and std::get would throw on an entry of another kind.
std::vector<std::string> Values(const std::string& document, const std::string& name) {
  CXmlReader reader(text::Utf8ToUtf16(document), JobReadMode::kJobWithData);
  std::vector<std::string> values;
  if (!reader.Parse()) return values;
  for (size_t i = 1; i < reader.result().Count(); ++i) {
    const auto& nested = std::get<std::shared_ptr<const CKeloData>>(reader.result().At(i)->value);
    values.push_back(nested->GetValue(name));
  }
  return values;
}

using testing::PassesXmllint;

TEST_F(LabelJobTest, AutomaticTopLevelInstrumentsGiveLabelsInLoadOrder) {
  const LabelJobAnswer answer = Build("B204718");
  EXPECT_EQ(answer.status_bits, 0u);
  EXPECT_TRUE(PassesXmllint(answer.text));
  EXPECT_EQ(Values(answer.text, "MedProdName"),
            (std::vector<std::string>{"Sieb 10% _a_", "Schere \"gebogen\"", "Pinzette"}));
  EXPECT_EQ(Values(answer.text, "ExpDays"), (std::vector<std::string>{"30", "180", "90"}));
  EXPECT_EQ(Values(answer.text, "Count"), (std::vector<std::string>{"0", "2", "1"}));
  EXPECT_EQ(Values(answer.text, "MedDevice")[0], "Autoklav <A&B>");
  EXPECT_EQ(Values(answer.text, "Serial")[0], "S'N 7");
  EXPECT_EQ(Values(answer.text, "User")[0], "O'Brien");
  EXPECT_EQ(Values(answer.text, "RelDate")[0], "2026-03-04 09:08:07");
  const auto codes = Values(answer.text, "BarCode");
  // The labels follow the load, 30, 10, 20; output sorted by instrument number would fail here.
  // All three codes carry the same first number, 12, and the instrument as the second.
  const std::uint32_t instruments[] = {30, 10, 20};
  for (size_t i = 0; i < 3; ++i) {
    Code128 code;
    ASSERT_EQ(code.ParseScan(codes[i]), ScanContent::kPair) << codes[i];
    EXPECT_EQ(code.kind_letter(), 'C');
    EXPECT_EQ(code.number1(), 12u);
    EXPECT_EQ(code.number2(), instruments[i]);
  }
}

TEST_F(LabelJobTest, TemplatesGiveTripleCodes) {
  const auto codes = Values(Build("T204718").text, "BarCode");
  ASSERT_EQ(codes.size(), 2u);
  const std::uint32_t counters[] = {7, 12};
  for (size_t i = 0; i < 2; ++i) {
    Code128 code;
    ASSERT_EQ(code.ParseScan(codes[i]), ScanContent::kTriple) << codes[i];
    // The first 18 characters are 2 + 6 + 6 + 4 digits: the first label gives 52 000013 000050
    // 0007, and its last group is read back as number3, 7. Whatever follows them is left to
    // ParseScan.
    EXPECT_EQ(codes[i].substr(0, 18), "52" "000013" + std::string(i == 0 ? "000050" : "000051") +
                                          (i == 0 ? "0007" : "0012"));
    EXPECT_EQ(code.number3(), counters[i]);
  }
}

TEST_F(LabelJobTest, AnswerWordsAndTheirLogLines) {
  struct Case {
    std::string charge;
    std::string answer;
    std::string log;
  };
  // A charge without a leading letter (2047183), or with three or eight characters, is turned down
  // as empty. Seven characters after a letter reach the lookup, where case matters and quotes, %
  // and _ are ordinary text, so b204718 and B%0471_ find no load.
  const Case cases[] = {
      {"2047183", "NO_LOAD", "Empty batch number. No batch information specified!"},
      {"ABC", "NO_LOAD", "Empty batch number. No batch information specified!"},
      {"B2047189", "NO_LOAD", "Empty batch number. No batch information specified!"},
      {"Z999999", "NO_LOAD", "No instruments / load data. Release without load specified!"},
      {"b204718", "NO_LOAD", "No instruments / load data. Release without load specified!"},
      {"N204718", "NO_PRINTING_ENABLED", "Label printing is not activated for instruments!"},
      {"a' OR 1", "NO_LOAD", "No instruments / load data. Release without load specified!"},
      {"B%0471_", "NO_LOAD", "No instruments / load data. Release without load specified!"},
  };
  // Counting the rows before and after shows that the odd charge texts changed neither table's
  // size.
  const std::string rows = "SELECT count(*) FROM tblProcess; SELECT count(*) FROM tblInstruments;";
  const auto before = CipherShell(Path(), "", rows).output;
  for (const Case& c : cases) {
    log_.clear();
    const LabelJobAnswer answer = Build(c.charge);
    EXPECT_EQ(answer.text, c.answer) << c.charge;
    EXPECT_EQ(log_, std::vector<std::string>{c.log}) << c.charge;
  }
  EXPECT_EQ(CipherShell(Path(), "", rows).output, before);
  EXPECT_EQ(BuildLabelJob(nullptr, "B204718", [](const std::string&) {}).text, "NO_LOAD");
}

TEST_F(LabelJobTest, BrokenLoadDocumentGivesTheErrorLabel) {
  // An unreadable load still gives a printable document: one label with an error text as its name
  // and 180 days. The status bit marks the failure.
  const LabelJobAnswer answer = Build("X204718");
  EXPECT_EQ(answer.status_bits, kStatusDocumentUnreadable);
  EXPECT_TRUE(PassesXmllint(answer.text));
  EXPECT_EQ(Values(answer.text, "MedProdName"), std::vector<std::string>{"Error reading load data"});
  EXPECT_EQ(Values(answer.text, "ExpDays"), std::vector<std::string>{"180"});
  EXPECT_EQ(log_, std::vector<std::string>{"XML parse error when reading load data."});
}

TEST_F(LabelJobTest, FailedStatementIsLoggedWithItsStepAndCode) {
  kelo::sqlite::Database broken;
  sys::testing::TempFolder folder("label_broken");
  ASSERT_EQ(CipherShell(folder / "broken.db", "", "CREATE TABLE t(a);").status, 0);
  ASSERT_TRUE(broken.OpenKeyed((folder / "broken.db").string(), "").ok());
  std::vector<std::string> lines;
  const auto answer = BuildLabelJob(&broken, "B204718", [&](const std::string& line) { lines.push_back(line); });
  // The caller gets the same word as for a missing load; the status bit and the step code in the
  // first log line show that a statement failed.
  EXPECT_EQ(answer.text, "NO_LOAD");
  EXPECT_EQ(answer.status_bits, kStatusStatementFailed);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("ERPD1: 1:no such table", 0), 0u) << lines[0];
}

}  // namespace
}  // namespace kelo::controller

/*
 * Checks the replies of SearchPatients against a real patients table. CipherShell builds the table
 * once for the suite, and each fixture test then opens its own Database on that same file, so a
 * row added by one test stays there for tests that run later. Log lines from a search are gathered
 * in the fixture, which lets a test demand that nothing was logged.
 */
#include "kits/companion/jobs/patient_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

using kelo::sqlite::testing::CipherShell;

class PatientSearchTest : public ::testing::Test {
 protected:
  static std::filesystem::path Path() {
    // Being a function static, the folder is made once, so the shell and each fixture work on the
    // same file.
    static sys::testing::TempFolder folder("patient_search");
    return folder / "patients.db";
  }
  static void SetUpTestSuite() {
    // Some rows are near twins that only an unescaped LIKE wildcard would mix up: 10%Rabatt and
    // 10xRabatt, a_b and axb.
    const auto made = CipherShell(
        Path(), "",
        "CREATE TABLE tblPatients(PatID INTEGER PRIMARY KEY, PatNachname TEXT, PatVorname TEXT, PatBirthday TEXT);"
        "INSERT INTO tblPatients(PatNachname,PatVorname,PatBirthday) VALUES"
        "('Mülheim','Jan','1985-11-30'),('Müller','Anna','1970-02-01'),('O''Brien','Liam','1990-05-06'),"
        "('Derur','Eva',NULL),('10%Rabatt','A','2000-01-01'),('10xRabatt','B','2000-01-02'),"
        "('a_b','C','2001-01-01'),('axb','D','2001-01-02'),('Ba\\ck','E','2002-02-02'),"
        "('x''); DROP TABLE tblPatients; --','F','2003-03-03');");
    ASSERT_EQ(made.status, 0) << made.output;
  }
  void SetUp() override { ASSERT_TRUE(database_.OpenKeyed(Path().string(), "").ok()); }

  std::u16string Search(const std::u16string& text) {
    return SearchPatients(&database_, text, [this](const std::string& line) { log_.push_back(line); }).reply;
  }

  kelo::sqlite::Database database_;
  std::vector<std::string> log_;
};

TEST_F(PatientSearchTest, PrefixesFindTheirPatientsAndNothingElse) {
  // Fields are joined by commas and patients by colons; a NULL birthday leaves its field empty,
  // and NA means no match. A lone M gives NA although two surnames start with it. Müller precedes
  // Mülheim, which is neither insertion order nor the alphabetical order of the surnames. The
  // seven-unit text ends at its zero and so searches for Mü.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"Mül", u"Müller,Anna,1970-02-01:Mülheim,Jan,1985-11-30"},
      {u"mey", u"NA"},
      {u"der", u"Derur,Eva,"},
      {u"O'B", u"O'Brien,Liam,1990-05-06"},
      {u"10%", u"10%Rabatt,A,2000-01-01"},
      {u"a_", u"a_b,C,2001-01-01"},
      {u"Ba\\", u"Ba\\ck,E,2002-02-02"},
      {u"x'); DROP TABLE tblPatients; --", u"x'); DROP TABLE tblPatients; --,F,2003-03-03"},
      {u"%%", u"NA"},
      {u"Zz", u"NA"},
      {u"", u"NA"},
      {u"M", u"NA"},
      {std::u16string(u"Mü\0ller", 7), u"Müller,Anna,1970-02-01:Mülheim,Jan,1985-11-30"},
      {u"Mül" + std::u16string(300, u'x'), u"NA"},
  };
  // The count is compared afterwards, because a DROP TABLE text that ran as SQL would change this
  // output.
  const auto before = CipherShell(Path(), "", "SELECT count(*) FROM tblPatients;").output;
  for (const auto& [text, reply] : cases) EXPECT_EQ(Search(text), reply) << text::Utf16ToUtf8(text);
  EXPECT_EQ(CipherShell(Path(), "", "SELECT count(*) FROM tblPatients;").output, before);
  EXPECT_TRUE(log_.empty());
}

TEST_F(PatientSearchTest, LongRequestIsCutToItsFirst256Units) {
  // The text ends at its first zero; what lies behind it does not count.
  const std::u16string text = u"Mül";
  EXPECT_EQ(Search(text + std::u16string(kMaxSearchUnits, u'\0') + u"x"), Search(text));
  const std::u16string long_name(kMaxSearchUnits, u'L');
  EXPECT_EQ(CipherShell(Path(), "", "INSERT INTO tblPatients(PatNachname,PatVorname,PatBirthday) VALUES('" +
                                        std::string(kMaxSearchUnits, 'L') + "tail','G','2004-04-04');")
                .status,
            0);
  // The stored name continues with tail, so the request matches only if zzzz is cut off before the
  // search.
  EXPECT_EQ(Search(long_name + u"zzzz"), std::u16string(kMaxSearchUnits, u'L') + u"tail,G,2004-04-04");
}

TEST_F(PatientSearchTest, ClosedSetAndFailedQueryAnswerEmpty) {
  // A failure answers with an empty reply, which keeps it distinct from the NA of a search without
  // matches.
  EXPECT_EQ(SearchPatients(nullptr, u"Mül", [](const std::string&) {}).reply, u"");
  sys::testing::TempFolder folder("patient_broken");
  // The file opens normally but has no tblPatients, so the failure comes from the statement
  // itself.
  ASSERT_EQ(CipherShell(folder / "broken.db", "", "CREATE TABLE t(a);").status, 0);
  kelo::sqlite::Database broken;
  ASSERT_TRUE(broken.OpenKeyed((folder / "broken.db").string(), "").ok());
  std::vector<std::string> lines;
  const auto answer = SearchPatients(&broken, u"Mül", [&](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(answer.reply, u"");
  EXPECT_EQ(answer.status_bits, kStatusStatementFailed);
  ASSERT_EQ(lines.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so the rest of the message is
  // left open.
  EXPECT_EQ(lines[0].rfind("EGP1: 1:no such table", 0), 0u) << lines[0];
}

}  // namespace
}  // namespace kelo::controller

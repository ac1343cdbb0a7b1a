/*
 * Feeds requests to the usage and assignment checks and compares whole replies, log lines and
 * status bits with what the fixture's rows must give. The suite makes one database file through
 * the sqlcipher shell, and each test opens it anew. Bar-code digits come from the same Code128
 * coder in request and expectation, so no test spells them out. Documents are compared as exact
 * text and then read by xmllint. The portal's charge ids and the time stamps are tested through
 * their own functions.
 */
#include "kits/companion/jobs/charge_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/companion/codes/b34_coder.h"
#include "kits/companion/codes/code128.h"
#include "kits/companion/jobs/testing/check_fixture.h"
#include "kits/companion/jobs/testing/xmllint.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

using kelo::sqlite::testing::CipherShell;

using testing::kLater;
using testing::kNow;

// The cases use kind 'C' with a process and an instrument, as in ('C', 3, 10), and kind 'I' with 0
// and an instrument.
std::string Pair(char kind, std::uint32_t a, std::uint32_t b) {
  Code128 code;
  code.MakePair(kind, a, b);
  return std::string(code.digit_text());
}

// Process, instrument and counter, the form used for templates: (5, 50, 8) is instrument 50 of
// process 5 with counter 8.
std::string Triple(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  Code128 code;
  code.MakeTriple(a, b, c);
  return std::string(code.digit_text());
}

std::u16string Scan(const std::string& tag, const std::string& text) {
  return text::Utf8ToUtf16(tag + "\x03" + text);
}

// Leaves OrlanData open; each expectation adds the closing tag itself.
constexpr char kHead[] = "<?xml version='1.0' encoding='UTF-8' standalone='yes'?><OrlanData>";

class ChargeChecksTest : public ::testing::Test {
 protected:
  // The static folder is made on the first call and lives until the program ends, so the suite's
  // setup, every test and Rows reach the same file.
  static std::filesystem::path Path() {
    static sys::testing::TempFolder folder("charge_checks");
    return folder / "checks.db";
  }
  static void SetUpTestSuite() {
    const auto made = CipherShell(Path(), "", testing::ChecksFixtureSql());
    ASSERT_EQ(made.status, 0) << made.output;
  }
  void SetUp() override { ASSERT_TRUE(database_.OpenKeyed(Path().string(), "").ok()); }

  // The returned log holds this test object and must not outlive it.
  JobLog Log() {
    return [this](const std::string& line) { log_.push_back(line); };
  }
  // Passing kNow instead of the clock keeps the expiry answers the same on whatever day the tests
  // run.
  std::u16string Usage(const std::u16string& request) {
    return CheckReply(CheckUsage(&database_, request, kNow, Log()));
  }
  std::u16string Assignment(const std::u16string& request, bool portal) {
    return CheckReply(CheckAssignment(&database_, request, portal, Log()));
  }
  // Counts through a separate shell rather than database_, so the numbers show what is in the
  // file. Equal counts before and after mean that SQL text inside a scan neither dropped a table
  // nor changed its number of rows.
  static std::string Rows() {
    return CipherShell(Path(), "", "SELECT count(*) FROM tblInstruments; SELECT count(*) FROM tblProcess;").output;
  }

  kelo::sqlite::Database database_;
  // GoogleTest builds a new fixture object per test, so this starts empty and a test can demand
  // that nothing was logged.
  std::vector<std::string> log_;
};

// One row or more per refusal. Instrument 20 expires exactly at kNow and 21 has no expiry at all,
// and both are "EXPIRED". Counter 7 of template 50 is already assigned to a patient, hence
// "DIRTY", while process 6 does not exist and gives "NO_RELEASE". The scan "%" must match no
// instrument, which shows that it is not taken as a wildcard.
TEST_F(ChargeChecksTest, UsageWordsFollowReleaseSterilityAndExpiry) {
  struct Case {
    std::u16string request;
    std::u16string reply;
  };
  const std::string c310 = Pair('C', 3, 10);
  // Keeps 18 digits and replaces the last two. A code ending in '0' gets "01" and any other gets
  // "00", so the last digit differs in either case.
  const std::string bad_check = c310.substr(0, 18) + (c310[19] == '0' ? "01" : "00");
  const Case cases[] = {
      {Scan("FMT_KELO", "K100002"), u"NO_RELEASE"},
      {Scan("FMT_ORLAN", Pair('C', 3, 20)), u"EXPIRED"},
      {Scan("FMT_ORLAN", Pair('C', 3, 21)), u"EXPIRED"},
      {Scan("FMT_ORLAN", Pair('C', 3, 22)), u"DIRTY"},
      {Scan("FMT_ORLAN", Pair('C', 4, 10)), u"NO_RELEASE"},
      {Scan("FMT_ORLAN", Pair('C', 99, 98)), u"NA"},
      {Scan("FMT_ORLAN", Pair('I', 0, 30)), u"DIRTY"},
      {Scan("FMT_ORLAN", Pair('I', 0, 77)), u"DIRTY"},
      {Scan("FMT_ORLAN", Triple(5, 50, 7)), u"DIRTY"},
      {Scan("FMT_ORLAN", Triple(6, 50, 8)), u"NO_RELEASE"},
      {Scan("FMT_ORLAN", bad_check), u"NA"},
      {Scan("FMT_ORLAN", Pair('P', 3, 10)), u"NA"},
      {Scan("FMT_OTHER", "nirgends"), u"DIRTY"},
      {Scan("FMT_OTHER", "%"), u"DIRTY"},
      {Scan("FMT_OTHER", ""), u"NA"},
      {u"", u"NA"},
      {Scan("FMT_KELO", "x' OR 1"), u"DIRTY"},
  };
  const std::string before = Rows();
  for (const Case& c : cases) EXPECT_EQ(Usage(c.request), c.reply) << text::Utf16ToUtf8(c.request);
  EXPECT_EQ(Rows(), before);
  EXPECT_TRUE(log_.empty());
}

TEST_F(ChargeChecksTest, UsableItemsGiveTheirChargeJob) {
  struct Case {
    std::u16string request;
    std::string charge;
  };
  // Instruments 11 and 12 have no load row of their own; they carry counter 4 of instrument 10,
  // which contains them.
  const std::string nested =
      "<Instrument id='11' name='Schere' counterid='4'><Instrument id='12' name='Klemme &quot;k&quot;'"
      " counterid='4' /></Instrument>";
  const std::string sieve = "' id='10' name ='Sieb &apos;A&apos; &amp; &lt;B&gt;' counterid='4' templ='0'>" +
                            nested + "</Charge>";
  const std::string c310 = "<Charge format='FMT_ORLAN' nr='" + Pair('C', 3, 10) + sieve;
  // Five requests lead to the same c310: whether instrument 10 is named by its own code or by its
  // scan code, with or without a fitting tag, the answer carries the bar code of its last released
  // process, 3. The first row shows the cut to seven characters and a lookup that ignores case
  // while "nr" keeps the typed spelling.
  const Case cases[] = {
      {Scan("FMT_KELO", "k100001xyz"),
       "<Charge format='FMT_KELO' nr='k100001' id='none' name ='134 °C O&apos;Neil &amp; &lt;Co&gt;'></Charge>"},
      {Scan("FMT_ORLAN", Pair('C', 3, 10)), c310},
      {Scan("FMT_ORLAN", Pair('I', 0, 10)), c310},
      {Scan("FMT_OTHER", "SC10"), c310},
      {u"SC10", c310},
      {Scan("FMT_KELO", "SC10"), c310},
      {Scan("FMT_ORLAN", Pair('C', 3, 23)),
       "<Charge format='FMT_ORLAN' nr='" + Pair('C', 3, 23) +
           "' id='23' name ='Ohne Sterilisation' counterid='4' templ='0'></Charge>"},
      {Scan("FMT_ORLAN", Triple(5, 50, 8)),
       "<Charge format='FMT_ORLAN' nr='" + Triple(5, 50, 8) +
           "' id='50' name ='Vorlage' counterid='8' templ='1'><Instrument id='12' name='Klemme &quot;k&quot;'"
           " counterid='8' /></Charge>"},
      {Scan("FMT_OTHER", "x'); DROP TABLE tblInstruments; --"),
       "<Charge format='FMT_ORLAN' nr='" + Pair('C', 3, 60) +
           "' id='60' name ='&lt;&amp;&apos;%_&gt;' counterid='4' templ='0'></Charge>"},
      {Scan("FMT_OTHER", "%_"),
       "<Charge format='FMT_ORLAN' nr='" + Pair('C', 3, 61) + "' id='61' name ='Muster' counterid='4' templ='0'></Charge>"},
  };
  const std::string before = Rows();
  for (const Case& c : cases) {
    const std::u16string reply = Usage(c.request);
    const std::string document = text::Utf16ToUtf8(reply).substr(3);
    EXPECT_EQ(reply.substr(0, 3), u"OK:");
    EXPECT_EQ(document, std::string(kHead) + "<ChargenJob>" + c.charge + "</ChargenJob></OrlanData>");
    EXPECT_TRUE(testing::PassesXmllint(document));
  }
  EXPECT_EQ(Rows(), before);
  EXPECT_TRUE(log_.empty());
}

// Instrument 40 holds 41, which holds 40 again. The walk must stop at the repeat, log it once and
// still answer with 41, whose element is then empty but keeps its separate closing tag.
TEST_F(ChargeChecksTest, ContainmentCycleIsLoggedOnceAndLeftOut) {
  const std::u16string reply = Usage(Scan("FMT_ORLAN", Pair('C', 3, 40)));
  const std::string document = text::Utf16ToUtf8(reply).substr(3);
  EXPECT_NE(document.find("<Charge format='FMT_ORLAN' nr='" + Pair('C', 3, 40) +
                          "' id='40' name ='Ring' counterid='4' templ='0'><Instrument id='41' name='Gegenring'"
                          " counterid='4'></Instrument></Charge>"),
            std::string::npos)
      << document;
  EXPECT_TRUE(testing::PassesXmllint(document));
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "ERI2: containment of instrument 41 repeats instrument 40; left out");
}

TEST_F(ChargeChecksTest, AssignmentListsThePatientsOfAReleasedCharge) {
  const std::string k_info = "<ReverseBatch><Info charge='K100001' prog='134 °C O&apos;Neil &amp; &lt;Co&gt;' doc='K100001'>";
  const std::string anna_1 = "<Date id='2026-03-01 10:00:00'><Patient name='Müller, Anna' birth='1970-02-01'"
                             " insurance='I&amp;1' /></Date>";
  // Stored as "2026-03-02T11:00:00.250"; the answer has a space for the "T" and no fraction.
  const std::string anna_2 = "<Date id='2026-03-02 11:00:00'><Patient name='Müller, Anna' birth='1970-02-01'"
                             " insurance='I&amp;1' /></Date>";
  // The stored time stamp is "kaputt", so the id is empty, yet the patient is still listed.
  const std::string liam = "<Date id=''><Patient name='O&apos;Brien, Liam' birth='1990-05-06' insurance='&lt;x&gt;' /></Date>";
  const std::string placeholder = "<Date id='2026-03-03 09:00:00'><Patient name='QUORVANE_DEVALUE, Platz' birth=''"
                                  " insurance='' /></Date>";
  const std::string tail = "</Info></ReverseBatch></OrlanData>";
  struct Case {
    std::u16string request;
    bool portal;
    std::string document;
  };
  // A released charge without patients, as process 3, answers "OK:" with an empty Info and is not
  // refused. The last two rows reach one portal charge, by its id and by its load number 100 in
  // B34 form. That charge also links tblPatVDDS row 4, which its expected list leaves out although
  // the first row's list has it.
  const Case cases[] = {
      {Scan("FMT_KELO", "k100001"), false, k_info + anna_1 + anna_2 + liam + placeholder + tail},
      {Scan("FMT_ORLAN", Pair('C', 3, 10)), false, "<ReverseBatch><Info charge='" + Pair('C', 3, 10) +
                                                        "' prog='' doc=''>" + tail},
      {u"mk7", true, "<ReverseBatch><Info charge='MK7' prog='Web &apos;1&apos;' doc='mk7'>" + anna_1 + liam + tail},
      {text::Utf8ToUtf16("@" + B34Coder::Encode(100)), true,
       "<ReverseBatch><Info charge='MK7' prog='Web &apos;1&apos;' doc='mk7'>" + anna_1 + liam + tail},
  };
  for (const Case& c : cases) {
    const std::u16string reply = Assignment(c.request, c.portal);
    // Must stop the test here: substr(3) throws on a shorter reply such as "NA".
    ASSERT_EQ(reply.substr(0, 3), u"OK:") << text::Utf16ToUtf8(c.request);
    const std::string document = text::Utf16ToUtf8(reply).substr(3);
    EXPECT_EQ(document, kHead + c.document);
    EXPECT_TRUE(testing::PassesXmllint(document));
  }
  EXPECT_TRUE(log_.empty());
}

// The same wrong bar code that the usage check answers with "NA" gives "NO_RELEASE" here, and so
// does an unknown charge number. "NA" is left for requests without a charge tag, even when the
// text is a valid number such as K100001. An unknown portal charge has its own word, "NO_ASSIGN".
TEST_F(ChargeChecksTest, AssignmentRefusals) {
  std::string bad_check = Pair('C', 3, 10);
  bad_check[19] = bad_check[19] == '0' ? '1' : '0';
  const std::pair<std::u16string, std::u16string> normal[] = {
      {Scan("FMT_KELO", "K100002"), u"NO_RELEASE"},
      {Scan("FMT_KELO", "Z999999"), u"NO_RELEASE"},
      {Scan("FMT_KELO", "K10000'"), u"NO_RELEASE"},
      {Scan("FMT_ORLAN", Pair('C', 4, 10)), u"NO_RELEASE"},
      {Scan("FMT_ORLAN", bad_check), u"NO_RELEASE"},
      {Scan("FMT_OTHER", "SC10"), u"NA"},
      {u"K100001", u"NA"},
  };
  for (const auto& [request, reply] : normal) EXPECT_EQ(Assignment(request, false), reply) << text::Utf16ToUtf8(request);
  EXPECT_EQ(Assignment(u"unbekannt", true), u"NO_ASSIGN");
  EXPECT_TRUE(log_.empty());
}

// After "MyK67" the digits are a number that is just encoded, so 1000 needs no row. After "MyK73"
// they are a load to look up: 100 belongs to mk7, while load 101 exists but has no portal charge
// and gives an empty text. Another number after "MyK" or a letter among the digits also gives an
// empty text; anything of neither form passes unchanged.
TEST_F(ChargeChecksTest, PortalChargeIdsResolve) {
  const std::pair<std::string, std::string> cases[] = {
      {"MyK67" + std::string(14, '0') + "1", B34Coder::Encode(1)},
      {"MyK67000000000001000", B34Coder::Encode(1000)},
      {"MyK73000000000000100", "mk7"},
      {"MyK73000000000000101", ""},
      {"MyK99000000000000100", ""},
      {"MyK73x00000000000100", ""},
      {"@" + B34Coder::Encode(100), "mk7"},
      {"@" + B34Coder::Encode(5), ""},
      {"1234567890123456789", "1234567890123456789"},
      {"mk7", "mk7"},
  };
  for (const auto& [text, charge] : cases) EXPECT_EQ(ResolveMyKeloCharge(&database_, text, Log()), charge) << text;
}

TEST_F(ChargeChecksTest, ClosedSetAndFailedChargeQueryAreRefusedAndLogged) {
  std::vector<std::string> lines;
  const JobLog log = [&](const std::string& line) { lines.push_back(line); };
  EXPECT_EQ(CheckReply(CheckUsage(nullptr, Scan("FMT_KELO", "K100001"), kNow, log)), u"NA");
  EXPECT_EQ(CheckReply(CheckAssignment(nullptr, Scan("FMT_KELO", "K100001"), false, log)), u"NA");
  EXPECT_EQ(lines, (std::vector<std::string>{"Usage check not possible: the database set is closed",
                                             "Assignment check not possible: the database set is closed"}));
  // A set that opens but lacks the expected tables makes the queries fail, not the opening.
  sys::testing::TempFolder folder("checks_broken");
  ASSERT_EQ(CipherShell(folder / "broken.db", "", "CREATE TABLE t(a);").status, 0);
  kelo::sqlite::Database broken;
  ASSERT_TRUE(broken.OpenKeyed((folder / "broken.db").string(), "").ok());
  const std::pair<std::u16string, bool> requests[] = {{Scan("FMT_KELO", "K100001"), false},
                                                      {Scan("FMT_ORLAN", Pair('C', 3, 10)), false},
                                                      {u"mk7", true}};
  for (const auto& [request, portal] : requests) {
    lines.clear();
    const CheckAnswer usage = CheckUsage(&broken, request, kNow, log);
    // Runs after the usage check on purpose: lines.back() is then the assignment's, and the first
    // two lines are the usage check's.
    const CheckAnswer assignment = CheckAssignment(&broken, request, portal, log);
    EXPECT_EQ(CheckReply(assignment), u"NA");
    EXPECT_EQ(assignment.status_bits, kStatusStatementFailed);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Assignment check not possible: the charge query failed");
    if (portal) continue;
    EXPECT_EQ(CheckReply(usage), u"NA");
    EXPECT_EQ(usage.status_bits, kStatusStatementFailed);
    ASSERT_GE(lines.size(), 4u);
    // rfind from position 0 tests the beginning alone, since the rest of the message names the
    // table. The second 1 is SQLite's general error code.
    EXPECT_EQ(lines[0].rfind("ECB1: 1:no such table", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "Usage check not possible: the charge query failed");
  }
}

TEST(TimeStampTest, OnlyValidTimeStampsCount) {
  // A date alone counts as midnight, but a time without seconds is refused. 2024 is a leap year
  // and 2026 is not, so February 29 passes once and fails once.
  const std::pair<std::string, std::string> cases[] = {
      {"2026-03-04 09:08:07", "2026-03-04 09:08:07"}, {"2026-03-04T09:08:07.123", "2026-03-04 09:08:07"},
      {"2026-03-04", "2026-03-04 00:00:00"},           {"2024-02-29 00:00:00", "2024-02-29 00:00:00"},
      {"2026-02-29 00:00:00", ""},                     {"2026-13-01 00:00:00", ""},
      {"2026-03-04 24:00:00", ""},                     {"kaputt", ""},
      {"", ""},                                        {"2026-03-04 09:08", ""},
      {"2026-03-04 09:08:07x", ""},                    {"20a6-03-04 09:08:07", ""},
  };
  for (const auto& [stored, stamp] : cases) EXPECT_EQ(NormalTimeStamp(stored), stamp) << stored;
  EXPECT_FALSE(NormalTimeStamp(LocalTimeStamp()).empty());
}

}  // namespace
}  // namespace kelo::controller

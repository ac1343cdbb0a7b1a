// The KS printout: its input chain against iconv, the line table row by row,
// the tokens of every kind of line, the line cap, and a whole printout
// against its golden record however it is cut.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "parsers/framework/ansi_regex_traits.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/zared_ks/ks_expressions.h"
#include "parsers/zared_ks/ks_filters.h"
#include "parsers/zared_ks/token_assembly_zared_ks.h"
#include "parsers/zared_ks/zared_ks_family.h"
#include "platform/text/code_page.h"

using kelo::parsers::zared_ks::CTokenAssemblyZaredKs;

namespace kelo::parsers::zared_ks {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/zared_ks/tests/";

// The factory the golden tests hand to GoldenCase; they run the parser object of the family, not
// just the assembly.
auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<ZaredKsFamily>>;

// One chain serves the whole string, because a printer sequence is recognised across several calls
// and a fresh chain for each byte would lose its beginning. Bytes still held back when the input
// stops are not fetched, so the callers end their text with a line end, which hands them on.
std::string Filtered(const std::string& bytes) {
  CManagedObjectPtr<CParseFilter> chain = MakeKsFilters();
  std::string out;
  for (char byte : bytes) {
    // One byte goes in, but up to four held bytes may come out in the same buffer, hence its size.
    char scratch[4] = {byte, 0, 0, 0};
    unsigned char kept = chain->Run(scratch);
    out.append(scratch, kept);
  }
  return out;
}

// What iconv makes of OEM bytes on this machine (empty when it refuses).
std::string Iconv850To1252(const std::string& oem) {
  // mkstemp writes the final name over the X's, so this must be a writable array and not a pointer
  // to a literal.
  char path[] = "/tmp/zared_ks_oemXXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return {};
  std::FILE* file = fdopen(fd, "wb");
  std::fwrite(oem.data(), 1, oem.size(), file);
  // Closing flushes the bytes to disk before iconv opens the file by its name.
  std::fclose(file);
  std::string command = std::string("iconv -f CP850 -t CP1252 ") + path;
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  if (pipe != nullptr) {
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    // iconv ends with an error when it meets a byte it cannot convert. What it wrote up to there
    // is dropped, so that a caller sees an empty result and not a shortened text.
    if (pclose(pipe) != 0) out.clear();
  }
  std::remove(path);
  return out;
}

TEST(ZaredKsFiltersTest, ControlSequencesGoWithTheirParameterBytes) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  const Case kCases[] = {
      {"ESC @", std::string("a\x1b@b\n"), "ab\n"},
      {"ESC t n", std::string("a\x1bt\x02" "b\n"), "ab\n"},
      {"ESC r n", std::string("a\x1br\x01" "b\n"), "ab\n"},
      {"DLE EOT n", std::string("a\x10\x04\x01" "b\n"), "ab\n"},
      {"DLE ENQ n", std::string("a\x10\x05\x02" "b\n"), "ab\n"},
      {"GS I n", std::string("a\x1dI\x41" "b\n"), "ab\n"},
      {"TAB dropped", std::string("a\tb\r\n"), "ab\r\n"},
      {"0x1F passes", std::string("a\x1f" "b\n"), std::string("a\x1f" "b\n")},
      {"DEL dropped", std::string("a\x7f" "b\n"), "ab\n"},
      {"OEM u umlaut", std::string("\x81\n"), std::string("\xfc\n")},
      {"marks pass", std::string("#$\n"), "#$\n"},
  };
  for (const Case& c : kCases) EXPECT_EQ(Filtered(c.in), c.out) << c.name;
}

// iconv is asked for code page 1252, so the comparison holds only while the installation's ANSI
// page is 1252 as well.
TEST(ZaredKsFiltersTest, OemTextBecomesWhatIconvMakesOfIt) {
  // Every OEM letter and sign the printouts use.
  const std::string oem = "Vorsp\x81len Tr\x84ger Stra\xe1" "e 93\xf8" "C "
                          "\x94\x99\x8e\x9a\x82\x8a\x85\x87\xa4\xa0\xa1\xa2\xa3\n";
  const std::string expected = Iconv850To1252(oem);
  // Without this stop a missing or failing iconv would show up as a wrong conversion.
  ASSERT_FALSE(expected.empty()) << "iconv -f CP850 -t CP1252 failed";
  EXPECT_EQ(Filtered(oem), expected);
  const std::string fixture = ReadFixture(kFolder + "fixtures/ks_printout.txt");
  // The high bytes of the fixture are also tried one at a time, each with a line end that releases
  // it from the chain, so a mismatch points at a single character. ASCII bytes are passed over.
  for (char byte : fixture) {
    if (static_cast<unsigned char>(byte) < 0x80) continue;
    EXPECT_EQ(Filtered(std::string(1, byte) + "\n"), Iconv850To1252(std::string(1, byte) + "\n"));
  }
}

TEST(ZaredKsTableTest, EveryRowOfTheTableCompiles) {
  CKsExpressionTable table;
  // Another test takes the labelled time row by its index, 10, so a row added or moved has to be
  // followed there too.
  EXPECT_EQ(table.Rows().size(), 12u);
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblyZaredKs>(table.Rows());
}

// Two blanks in "Nr  de" make a single "\s*", the point of "Parâmetr." gets its backslash, and the
// slash, which has no meaning in an expression, stays bare. The expected \xe2 is the "â" of page
// 1252.
TEST(ZaredKsTableTest, WordsBecomeLiteralAlternativesWithFlexibleBlanks) {
  const char16_t* const kWords[] = {u"Nr  de charge", u"Parâmetr. do", u"Guasto/Errore"};
  EXPECT_EQ(BuildWordAlternation(kWords), "Nr\\s*de\\s*charge|Par\xe2metr\\.\\s*do|Guasto/Errore");
}

// The id of the first row that matches, as the assembly searches them.
std::optional<int> RowOf(const std::string& line) {
  // The table needs a name here: its rows point into its own pattern strings, which must last
  // through the loop.
  const CKsExpressionTable table;
  for (const auto& row : table.Rows()) {
    // The order of the rows decides. "10:15:00 START Vario TD" also fits the plain time row and
    // the last one, but the start row stands before both.
    if (boost::regex_search(line, kelo::parsers::AnsiRegex(row.pattern))) return row.token_id;
  }
  // The last row, "^.*$", takes any line, even an empty one, so this is reached only if that row
  // is changed or removed.
  return std::nullopt;
}

// Several cases sit just beside a row's limit. "Chargennummer: 3456" has no hyphen, so the cycle
// row turns it down; 19 equals signs are one short of the closing rule's 20. In "Reinigen 55 C
// 10:21:05" the run of non-digits stops at 55, which no colon follows, so the labelled time row
// fails and the line falls to the last row.
TEST(ZaredKsTableTest, EachLineFindsItsRow) {
  struct Case {
    std::string line;
    int row;
  };
  const Case kCases[] = {
      {"#", kHashMark},
      {"  $ ", kDollarMark},
      {"12.03.2009  PG 8581  12345678", kDateLine},
      {"  1.3.09", kDateLine},
      // Points without digits are no date and open no cycle.
      {"..", kOtherLine},
      {"...........", kOtherLine},
      {"12..2009", kOtherLine},
      {"10:15:00 START Vario TD", kStartLine},
      {"10:15:00 DEPART Vario TD", kStartLine},
      {"10:15:00 AVVIO Vario TD", kStartLine},
      {"Chargennummer: 12-3456", kCycleLine},
      {"Nr de charge : 1-77", kCycleLine},
      {"N\xfamero de carga: 9-12", kCycleLine},
      {"Chargennummer: 3456", kOtherLine},
      {"10:16:30 Vorsp\xfclen", kTimeLine},
      {"Parameter erf\xfcllt", kAchievedLine},
      {"Param\xe8tres r\xe9unis", kAchievedLine},
      {"Processparameter uppfylld", kAchievedLine},
      {"Parameter nicht erf\xfcllt", kNotAchievedLine},
      {"Par\xe2metr. do programa n\xe3o cumpridos", kNotAchievedLine},
      {"Processparametrar ej uppfyllda", kNotAchievedLine},
      {"Fehler 12 Wasserdruck", kFaultLine},
      {"Guasto/Errore 3", kFaultLine},
      {"====================", kClosingRule},
      {"===================", kOtherLine},
      {"Reinigen      10:21:05", kLabelledTimeLine},
      {"Reinigen 55 C 10:21:05", kOtherLine},
      // A mark among the text leaves the line to the rows that read it.
      {"Wagen #4  Korb $2", kOtherLine},
      {"Chargennummer: #12-3456", kOtherLine},
      {"Fehler #12 $", kFaultLine},
      {"12.03.2009 #1", kDateLine},
      {"", kOtherLine},
  };
  for (const Case& c : kCases) EXPECT_EQ(RowOf(c.line), c.row) << c.line;
}

TEST(ZaredKsTableTest, TheLabelledTimeRowMatchesWhatItsBacktrackingFormDid) {
  // The form with nested blanks around any non-digits, searched as before.
  const kelo::parsers::AnsiRegex before("^\\s*\\D*\\s*(\\d+:\\d+:\\d+).*$");
  // Index 10, counted from 0, is the labelled time row. The temporary table lives to the end of
  // this declaration, long enough for the expression to be built from its pattern.
  const kelo::parsers::AnsiRegex after(CKsExpressionTable().Rows()[10].pattern);
  // Matching and failing lines are mixed on purpose of the comparison: "::1:2:3" gives 1:2:3
  // because colons count as non-digits, while "Temp 55 10:21:05" and "12:30" must fail in both
  // forms.
  const char* kLines[] = {
      "Reinigen 10:21:05", "  Reinigen   10:21:05  ", "10:21:05", "  \t 1:2:3 x", "Temp 55 10:21:05",
      "Dauer: 0:12:30 min", "a b c d", "   ", "", "12:30", "x 12:30:", "\xe9t\xe9 7:08:09", "::1:2:3",
  };
  for (const char* line : kLines) {
    boost::cmatch old_match;
    boost::cmatch new_match;
    const bool old_found = boost::regex_search(line, old_match, before);
    ASSERT_EQ(boost::regex_search(line, new_match, after), old_found) << line;
    if (old_found) {
      // Finding a match is not enough: both forms must also capture the same time, since group 1
      // is what becomes the token.
      EXPECT_EQ(new_match.str(1), old_match.str(1)) << line;
    }
  }
  // A line of blanks and letters as long as the cap is turned down at once.
  std::string long_line;
  while (long_line.size() < CTokenAssemblyZaredKs::kMaxLineBytes) long_line += " a\t";
  // The line holds no digit, so the search has to fail. With three adjoining runs that all accept
  // blanks, the engine could divide the line among them in very many ways before giving up.
  EXPECT_FALSE(boost::regex_search(long_line, after));
}

// Each step pairs a line with its tokens, written as id=value. The groups come from the last down
// to the first and the whole line, id 12, comes at the end: for the date line the tokens of group
// 2 (0, 0, 6, 1) stand before the date, 16. A time without a date shows 30.12.1899, day zero of
// the automation date. "Chargennummer: 12-" has no digits behind the hyphen and so gives its text
// but no counter.
TEST(ZaredKsAssemblyTest, EveryKindOfLine) {
  CManagedObjectPtr<CTokenAssemblyZaredKs> assembly(new CTokenAssemblyZaredKs);
  const std::vector<Step> kSteps = {
      {"12.03.2009  PG 8581  12345678",
       {"0=false", "0=true", "6=false", "1=12345678", "16=12.03.2009 00:00:00", "12=12.03.2009  PG 8581  12345678"}},
      {"12.03.2009 <Typenschild>",
       {"0=false", "0=true", "6=false", "16=12.03.2009 00:00:00", "12=12.03.2009 <Typenschild>"}},
      {"10:15:00 START  Vario TD  ", {"3=Vario TD", "11=30.12.1899 10:15:00", "12=10:15:00 START  Vario TD"}},
      {"10:15:00 DEPART Vario", {"3=Vario", "11=30.12.1899 10:15:00", "12=10:15:00 DEPART Vario"}},
      {"Chargennummer: 12-3456", {"2=3456", "12=Chargennummer: 12-3456"}},
      {"Chargennummer: 12-", {"12=Chargennummer: 12-"}},
      {"10:16:30 Vorsp\xfclen", {"11=30.12.1899 10:16:30", "12=10:16:30 Vorsp\xfclen"}},
      {"Reinigen   10:21:05", {"11=30.12.1899 10:21:05", "12=Reinigen   10:21:05"}},
      {"Param\xe8tres r\xe9unis", {"7=Param\xe8tres r\xe9unis", "6=true", "12=Param\xe8tres r\xe9unis"}},
      {"Parameter nicht erf\xfcllt", {"7=Parameter nicht erf\xfcllt", "12=Parameter nicht erf\xfcllt"}},
      {"Fehler  Wasserdruck ", {"24=Wasserdruck", "12=Fehler  Wasserdruck"}},
      {"Wagen #4  Korb $2", {"12=Wagen #4  Korb $2"}},
      {"#", {"25=false"}},
      {"=========================", {"12==========================", "0=false"}},
  };
  kelo::parsers::regex::testing::ExpectSteps(*assembly, kSteps);
}

// Restores the installation's ANSI page when it goes.
class AnsiPageGuard {
 public:
  // The old page is read in the initialiser list, before the body switches; read afterwards, it
  // would be the new page and nothing would be restored.
  explicit AnsiPageGuard(UINT page) : previous_(GetACP()) { ok_ = kelo::text::SetAnsiCodePage(page); }
  // Runs also when a failed ASSERT leaves the test early, so the tests that follow find the former
  // page.
  ~AnsiPageGuard() { kelo::text::SetAnsiCodePage(previous_); }
  bool Ok() const { return ok_; }

 private:
  UINT previous_;
  bool ok_ = false;
};

TEST(ZaredKsAssemblyTest, TheWordsFollowTheInstallationsPage) {
  // Central European: "\xe8" is no letter there, so the filters give "?"
  // for it and the table's word holds the same "?" as a literal.
  AnsiPageGuard page(1250);
  ASSERT_TRUE(page.Ok());
  // The page must be switched before this line, because the assembly's table turns its words into
  // the ANSI page once, at construction.
  CManagedObjectPtr<CTokenAssemblyZaredKs> assembly(new CTokenAssemblyZaredKs);
  // In page 850, 0x8A is "è" and 0x82 is "é". Page 1250 has only the second, so one becomes "?"
  // and the other 0xE9.
  const std::string line = Filtered("Param\x8atres r\x82unis\n");
  EXPECT_EQ(line, "Param?tres r\xe9unis\n");
  const std::vector<std::string> tokens =
      kelo::parsers::regex::testing::Feed(*assembly, line.substr(0, line.size() - 1));
  // Stops the test before the index below could run past a shorter list.
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[1], "6=true");
  // RowOf builds a table of its own, here under page 1250 as well.
  EXPECT_EQ(RowOf("Paramxtres r\xe9unis"), kOtherLine) << "the ? stands for itself";
}

// Every token the assembly gives for the bytes, handed over whole.
std::vector<std::string> TokensOf(CTokenAssemblyZaredKs& assembly, const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t at = 0;
  // There is no test for the end of the bytes; the loop ends when a call consumes nothing. That
  // also happens for a last line without its line end, which then gives no tokens, so the callers
  // terminate their text.
  for (;;) {
    unsigned consumed = 0;
    CTokenPtr token = assembly.NextToken(bytes.data() + at, static_cast<unsigned>(bytes.size() - at), consumed);
    at += consumed;
    // One line can give several tokens: NextToken returns the first and PopToken the rest, which
    // are fetched before the next line is begun.
    for (; token; token = assembly.PopToken()) out.push_back(kelo::parsers::regex::testing::Describe(token.Get()));
    if (consumed == 0) break;
    assembly.OnInputConsumed();
  }
  return out;
}

// Three uses of a mark: "$#" before a cycle line is skipped and the counter still read, "#" on its
// own line gives the mark's token, and "#" before a date leaves the date row to match. "<x>" in
// brackets gives no device id.
TEST(ZaredKsAssemblyTest, MarksAtTheStartOfALineArePassedOver) {
  CManagedObjectPtr<CTokenAssemblyZaredKs> assembly(new CTokenAssemblyZaredKs);
  EXPECT_EQ(TokensOf(*assembly, "$#Chargennummer: 1-2\n#\n#12.03.2009 <x>\n"),
            (std::vector<std::string>{"2=2", "12=Chargennummer: 1-2", "25=false", "0=false", "0=true", "6=false",
                                      "16=12.03.2009 00:00:00", "12=12.03.2009 <x>"}));
}

// Both long lines run over the cap, by two bytes and by one, and what is left over comes as a line
// of its own, "yz" and "x". The second must add no report, and the cycle line after them must
// still be read normally.
TEST(ZaredKsAssemblyTest, AnOverlongLineIsCutAtTheCapAndReportedOnce) {
  CManagedObjectPtr<CTokenAssemblyZaredKs> assembly(new CTokenAssemblyZaredKs);
  kelo::parsers::CParserLog log;
  std::vector<std::string> reports;
  log.SetSink([&reports](const std::string& text) { reports.push_back(text); });
  assembly->SetLog(&log);
  const std::string longest(CTokenAssemblyZaredKs::kMaxLineBytes, 'x');
  const std::vector<std::string> tokens =
      TokensOf(*assembly, longest + "yz\n" + longest + "x\n" + "Chargennummer: 1-2\n");
  EXPECT_EQ(tokens, (std::vector<std::string>{"12=" + longest, "12=yz", "12=" + longest, "12=x", "2=2",
                                              "12=Chargennummer: 1-2"}));
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_TRUE(log.WasReported(kelo::parsers::ParserLimit::kUnreadableLine));
}

// The comparison with the golden file covers the whole record; the searches below it name the
// values that matter, so that regenerating the file cannot quietly lose them.
TEST(ZaredKsTest, APrintoutGivesItsGoldenRecordHoweverItIsCut) {
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/ks_printout.txt"),
                      kFolder + "golden/ks_printout.dump"};
  const std::string record = ExpectGoldenHoweverCut(printout);
  // The printout writes the day first and the dump the month first, so this is 12 March. The
  // property carries the date line's day and the start line's time in one value.
  EXPECT_NE(record.find("property 4 vt 7 = 3/12/2009 10:15:00 AM\n"), std::string::npos) << record;
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find(DumpedText("Vario TD")), std::string::npos);
  // Property numbers are not token ids: the counter is token 2 but property 12, and the device id
  // token 1 but property 10.
  EXPECT_NE(record.find("property 12 vt 19 = 3456\n"), std::string::npos);
  EXPECT_NE(record.find("property 10 vt 8 = 12345678\n"), std::string::npos);
  EXPECT_NE(record.find(DumpedText("Parameter erf\xfcllt")), std::string::npos);
  // Marks inside a line reach the record unchanged; only those at its start are skipped.
  EXPECT_NE(record.find(DumpedText("Wagen #4  Korb $2")), std::string::npos);
  EXPECT_NE(record.find(DumpedText("Tr\xe4ger: Stra\xdf" "e 3")), std::string::npos);
  EXPECT_NE(record.find(DumpedText("Temperatur 93\xb0" "C")), std::string::npos);
}

// Uses the fixture and golden record of the test above, so a change to either file touches both
// tests.
TEST(ZaredKsTest, ACutOffPrintoutEndsCancelledByItsTimeOut) {
  GoldenCase printout{MakeParser, ReadFixture(kFolder + "fixtures/ks_printout.txt"),
                      kFolder + "golden/ks_printout.dump"};
  kelo::parsers::regex::testing::ExpectCutOffEndsCancelled(printout, 3600001);
}

}  // namespace
}  // namespace kelo::parsers::zared_ks

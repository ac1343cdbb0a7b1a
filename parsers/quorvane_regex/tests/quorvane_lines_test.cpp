// The lines of the maker's format, one at a time, against the tokens their
// handler queues; and the sample row against its plain form.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/atl/coledatetime.h"
#include "platform/text/code_page.h"
#include "parsers/framework/ansi_regex_traits.h"
#include "parsers/framework/line_regex.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/quorvane_regex/quorvane_expressions.h"
#include "parsers/quorvane_regex/quorvane_regex_family.h"
#include "parsers/quorvane_regex/token_assembly_quorvane.h"
#include "parsers/regex_module/testing/expression_table_check.h"

using kelo::parsers::quorvane::CTokenAssemblyQuorvane;

namespace kelo::parsers::quorvane {

using kelo::corelib::CManagedObjectPtr;

namespace {

using Tokens = std::vector<std::string>;

// Dates are shown by their time of day alone, so a pure date such as 21.03.2024 reads 00:00:00. A
// type without a case of its own comes out as "vt" and its number, which makes the comparison fail
// with a readable text.
std::string ValueText(const VARIANT& value) {
  switch (value.vt) {
    case VT_BOOL: return value.boolVal ? "true" : "false";
    case VT_UI4: return std::to_string(value.ulVal);
    case VT_BSTR: return kelo::text::FromUtf16(value.bstrVal);
    case VT_DATE: return COleDateTime(value.date).Format("%H:%M:%S").GetString();
    default: return "vt" + std::to_string(value.vt);
  }
}

// Each token as "kind=value ..." with its samples as "SensorNN=value"
// (sensors at 0 left out).
std::string Describe(CToken* token) {
  CTokenGeneric* generic = AsGeneric(token);
  if (generic == nullptr) return "?";
  std::string out;
  for (const auto& [kind, value] : generic->ByKind().Items()) {
    out += (out.empty() ? "" : " ") + std::to_string(kind) + "=" + ValueText(value);
  }
  // The samples are looked up in the order of kSensors, so the expected text follows the sensor
  // table and not the order of the identifiers. Because zeros are left out, a sensor at 0 and one
  // without a sample look the same here.
  const auto& samples = generic->ByName().Items();
  for (const auto& sensor : kSensors) {
    auto found = samples.find(sensor.identifier);
    if (found == samples.end() || found->second == 0) continue;
    out += std::string(out.empty() ? "" : " ") + sensor.name + "=" + std::to_string(found->second);
  }
  return out;
}

// MatchLine hands back the first token and PopToken the rest, until a null token. The queue has to
// be drained here, or tokens of one line would be counted to the next.
Tokens Feed(CTokenAssemblyQuorvane& assembly, const std::string& line) {
  Tokens out;
  for (CTokenPtr token = assembly.MatchLine(line.data(), static_cast<unsigned>(line.size())); token;
       token = assembly.PopToken()) {
    out.push_back(Describe(token.Get()));
  }
  return out;
}

struct Step {
  std::string line;
  Tokens tokens;
};

// The steps share one assembly, so their order matters: start time, first-sample flag and gathered
// samples carry over from one line to the next.
void ExpectSteps(CTokenAssemblyQuorvane& assembly, const std::vector<Step>& steps) {
  for (const Step& step : steps) EXPECT_EQ(Feed(assembly, step.line), step.tokens) << step.line;
}

TEST(QuorvaneLinesTest, EveryRowOfTheTableCompiles) {
  EXPECT_EQ(kelo::parsers::regex::testing::RowsThatDoNotCompile(Expressions()), std::vector<std::string>{});
  CManagedObjectPtr<CTokenAssemblyQuorvane> assembly(new CTokenAssemblyQuorvane);
  EXPECT_TRUE(assembly->GetRejectedRows().empty());
  EXPECT_EQ(assembly->GetExpressionCount(), Expressions().size());
}

// The D lines build on each other. "12,5 3" gives 12500 and 3; D02 stores 7.25 as 7250 but queues
// no sample, so 25=false is all that comes. The next D01 has one column: its empty second column
// sets Sensor02 back to 0, which Describe leaves out, while the D02 values go out with it.
TEST(QuorvaneLinesTest, EveryKindOfLine) {
  CManagedObjectPtr<CTokenAssemblyQuorvane> assembly(new CTokenAssemblyQuorvane);
  ExpectSteps(*assembly, {
      {"M01 Seriennummer: 4711", {"0=false", "0=true", "6=false", "1=4711"}},
      {"M06 Start: 10:00:00", {"17=10:00:00"}},
      {"M07 Datum: 21.03.2024", {"16=00:00:00"}},
      {"M09 Anderes: x", {"25=false"}},
      {"P01 Programm:  Universal ", {"3=Universal"}},
      {"P04 Zyklus: 0815", {"2=815"}},
      {"P04 Zyklus:   ", {"25=false"}},
      {"S05 10:00:00 Heating", {"12=10:00:00 Heating", "26=Heating"}},
      {"D01 10:00:05 12,5 3", {"11=10:00:05 Sensor01=12500 Sensor02=3"}},
      {"D02 10:00:06 7.25 1", {"25=false"}},
      {"D01 10:00:07 13", {"11=10:00:07 Sensor01=13 Sensor21=7250 Sensor22=1"}},
      {"D03 10:00:08 1", {"25=false"}},
      {"E01 10:01:00 Warnung", {"12=10:01:00 Warnung"}},
      {"T01 Notiz", {"12=Notiz"}},
      {"S02 10:30:00 Cycle OK", {"12=10:30:00 Cycle OK", "11=10:30:00", "7=Cycle OK", "6=true", "0=false"}},
      {"S03 10:31:00   ", {"12=10:31:00", "11=10:31:00", "0=false"}},
      {"X01 anything", {"25=false"}},
  });
}

// D02 fills the second group first and the following D01 carries both groups. 0.001 becomes 1, and
// 99.9999 becomes 99999, since 99999.9 is truncated and not rounded.
TEST(QuorvaneLinesTest, AllFourteenColumnsAndTheSecondGroup) {
  CManagedObjectPtr<CTokenAssemblyQuorvane> assembly(new CTokenAssemblyQuorvane);
  Feed(*assembly, "M01 Nr: 1");
  ExpectSteps(*assembly, {
      {"D02 10:00:00 1 2 3 4 5 6 7 8 9 10 11 12 13 14", {"25=false"}},
      {"D01 10:00:00 0.001 0 0 0 0 0 0 0 0 0 0 0 0 99.9999",
       {"11=10:00:00 Sensor01=1 Sensor14=99999 Sensor21=1 Sensor22=2 Sensor23=3 Sensor24=4 Sensor25=5 Sensor26=6 "
        "Sensor27=7 Sensor28=8 Sensor29=9 Sensor30=10 Sensor31=11 Sensor32=12 Sensor33=13 Sensor34=14"}},
      // Fifteen columns are no sample line.
      {"D01 10:00:00 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15", {"25=false"}},
  });
}

// 23:49:59 lies before the start at 23:50:00, so the first D01 line queues no sample. The second
// has the same time and is kept, because the check is spent after one D01 line.
TEST(QuorvaneLinesTest, AFirstSampleBeforeTheStartIsDroppedInItsOwnCycleOnly) {
  CManagedObjectPtr<CTokenAssemblyQuorvane> assembly(new CTokenAssemblyQuorvane);
  Feed(*assembly, "M01 Nr: 1");
  Feed(*assembly, "M06 Start: 23:50:00");
  ExpectSteps(*assembly, {
      {"D01 23:49:59 1", {"25=false"}},
      {"D01 23:49:59 2", {"11=23:49:59 Sensor01=2"}},
  });
  // The next cycle has no start time of its own: the last one's is gone.
  Feed(*assembly, "M01 Nr: 2");
  // Were 23:50:00 still the start time, 00:10:00 would count as earlier and this sample would be
  // dropped.
  ExpectSteps(*assembly, {{"D01 00:10:00 3", {"11=00:10:00 Sensor01=3"}}});
  // The samples of a cycle never travel into the next.
  Feed(*assembly, "M01 Nr: 3");
  ExpectSteps(*assembly, {{"D01 00:20:00 0", {"11=00:20:00"}}});
}

// The two bytes C3 BC become the single byte FC unless the subtype asks for raw UTF-8. The subtype
// is set before the line is fed because it is consulted as each capture arrives.
TEST(QuorvaneLinesTest, TheSubtypeDecidesHowUtf8UmlautsAreKept) {
  for (int subtype : {-1, kSubtypeDefault, kSubtypeRawUtf8}) {
    CManagedObjectPtr<CTokenAssemblyQuorvane> assembly(new CTokenAssemblyQuorvane);
    assembly->SetDeviceSubtype(subtype);
    std::string expected = subtype == kSubtypeRawUtf8 ? "3=Gr\xC3\xBCn" : "3=Gr\xFCn";
    EXPECT_EQ(Feed(*assembly, "P01 Programm: Gr\xC3\xBCn"), Tokens{expected}) << subtype;
  }
}

// The sample row as a device's line format states it, whose fourteen
// optional columns could share the digits of a line in every possible way.
constexpr const char* kPlainSampleRow =
    "^\\s*D(\\d{2})\\s*(\\d{2}\\:\\d{2}\\:\\d{2})\\s*(\\d+\\.\\d+|\\d+){1, 1}\\s*(\\d+\\.\\d+|\\d+){0, 1}"
    "\\s*(\\d+\\.\\d+|\\d+){0, 1}\\s*(\\d+\\.\\d+|\\d+){0, 1}\\s*(\\d+\\.\\d+|\\d+){0, 1}\\s*(\\d+\\.\\d+|\\d+){0, 1}"
    "\\s*(\\d+\\.\\d+|\\d+){0, 1}\\s*(\\d+\\.\\d+|\\d+){0, 1}\\s*(\\d+\\.\\d+|\\d+){0, 1}\\s*(\\d+\\.\\d+|\\d+){0, 1}"
    "\\s*(\\d+\\.\\d+|\\d+){0, 1}\\s*(\\d+\\.\\d+|\\d+){0, 1}\\s*(\\d+\\.\\d+|\\d+){0, 1}\\s*(\\d+\\.\\d+|\\d+){0, 1}"
    "\\s*$";

// A list of groups ends in "|", so neither of these two texts can be mistaken for one.
constexpr const char* kNoMatch = "no match";
constexpr const char* kTooComplex = "too complex";

// The groups of the first match as "text|" each ("-" when unmatched), "no
// match", or "too complex" when the engine gave up.
std::string GeneralGroups(const kelo::parsers::AnsiRegex& expression, const std::string& line) {
  boost::match_results<const char*> match;
  // Boost.Regex throws std::runtime_error when a search exceeds its complexity limit. Catching it
  // lets the caller count such lines instead of ending the test.
  try {
    if (!boost::regex_search(line.data(), line.data() + line.size(), match, expression)) return kNoMatch;
  } catch (const std::runtime_error&) {
    return kTooComplex;
  }
  std::string out;
  for (std::size_t group = 0; group < match.size(); ++group) out += (match[group].matched ? match[group].str() : "-") + "|";
  return out;
}

// The same text as GeneralGroups gives, so that both engines can be compared as strings. Slots 2n
// and 2n+1 hold the start and end offset of group n, and a negative start means the group took no
// part.
std::string QuickGroups(const kelo::parsers::LineRegex& expression, const std::string& line) {
  std::vector<int> slots;
  auto result = expression.Search(line.data(), static_cast<unsigned>(line.size()), slots);
  if (result == kelo::parsers::LineRegex::Result::kUndecided) return kTooComplex;
  if (result == kelo::parsers::LineRegex::Result::kNoMatch) return kNoMatch;
  std::string out;
  for (std::size_t group = 0; group < expression.GetGroupCount(); ++group) {
    int first = slots[2 * group];
    int last = slots[2 * group + 1];
    out += (first >= 0 ? line.substr(first, last - first) : "-") + "|";
  }
  return out;
}

// One character replaces another, so offsets in the line stay the same. It can therefore be
// applied to the line before the search and to the groups after it, with equal results expected.
std::string PointsToCommas(std::string text) {
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

// The fourteen optional columns could share the digits of a line in every
// possible way; the engine's own matcher never tries one way twice, so it
// decides every line, and gives what the general engine gives wherever that
// one decides.
TEST(QuorvaneLinesTest, TheSampleRowIsDecidedOnEveryLineAsThePlainRowIs) {
  // The row is taken by its position: the sample row has to stay third in the expression table, or
  // this test compares the wrong pattern.
  std::unique_ptr<kelo::parsers::LineRegex> row = kelo::parsers::LineRegex::Compile(Expressions()[2].pattern);
  ASSERT_TRUE(row);
  kelo::parsers::AnsiRegex plain(kPlainSampleRow);
  const char* pieces[] = {" ", " ", "1", "23", ".", "5", "x", "\t", "0"};
  // A fixed seed, and plain remainders instead of a library distribution, give the same lines on
  // every platform, so a failure can be repeated.
  std::mt19937 random(54);
  int matched = 0;
  int undecided_by_the_general_engine = 0;
  for (int i = 0; i < 1500; ++i) {
    std::string line = i % 2 == 0 ? "D01 10:00:05" : " D02 10:00:05 ";
    // Zero to ten pieces. With none, the line lacks the one column that is required and must not
    // match.
    int count = static_cast<int>(random() % 11);
    for (int k = 0; k < count; ++k) line += pieces[random() % std::size(pieces)];
    std::string quick = QuickGroups(*row, line);
    ASSERT_NE(quick, kTooComplex) << line;
    // A decimal comma is read where a point is.
    ASSERT_EQ(QuickGroups(*row, PointsToCommas(line)), PointsToCommas(quick)) << line;
    std::string general = GeneralGroups(plain, line);
    // Without a verdict from the general engine there is nothing to compare; the line is counted
    // so that the limit below can notice if this happens too often.
    if (general == kTooComplex) {
      ++undecided_by_the_general_engine;
      continue;
    }
    ASSERT_EQ(quick, general) << line;
    matched += general != kNoMatch;
  }
  // These limits keep the loop meaningful: were nearly all lines unmatched or undecided, the
  // comparisons above would prove little.
  EXPECT_GT(matched, 150);
  EXPECT_LT(undecided_by_the_general_engine, 150);

  // Tails that invite endless retries: digits that can be split in countless ways before a final
  // x, fifteen columns after a long run of blanks, and ".1.1", where the single digit between two
  // points would have to belong to two numbers.
  for (const std::string& tail : {std::string(2000, '1') + "x", std::string(2000, ' ') + "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
                                  "5.12312323.2323 " + std::string(1500, '7') + ".1.1"}) {
    EXPECT_EQ(QuickGroups(*row, "D01 10:00:05 " + tail), kNoMatch) << tail.size();
  }
  // Columns may touch. The first takes as many digits as it can, 5.1231232, and leaves just the 3
  // that the second point needs in front of it. Twelve columns remain unmatched.
  EXPECT_EQ(QuickGroups(*row, "D01 10:00:05 5.12312323.2323"), "D01 10:00:05 5.12312323.2323|01|10:00:05|5.1231232|3.2323|-|-|-|-|-|-|-|-|-|-|-|-|");
}

// The token alone would not show whether something was also logged, so the sink collects the
// reports and the test wants none.
TEST(QuorvaneLinesTest, ALongLineThatIsNoSampleIsNoSampleAndNoComplaint) {
  CManagedObjectPtr<CTokenAssemblyQuorvane> assembly(new CTokenAssemblyQuorvane);
  std::vector<std::string> reports;
  kelo::parsers::CParserLog log;
  log.SetSink([&](const std::string& text) { reports.push_back(text); });
  assembly->SetLog(&log);
  EXPECT_EQ(Feed(*assembly, "D01 10:00:05 " + std::string(2000, '1') + "x"), Tokens{"25=false"});
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace kelo::parsers::quorvane

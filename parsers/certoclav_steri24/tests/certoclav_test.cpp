// The CertoClav Steri24: its lines one at a time against the tokens they
// give, a report against its golden record however it is cut, a printout
// through the printer chain, and what it refuses before the device is
// described.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_property.h"
#include "record_format/device_information.h"
#include "record_format/section_table.h"
#include "parsers/certoclav_steri24/certoclav_expressions.h"
#include "parsers/certoclav_steri24/certoclav_steri24_family.h"
#include "parsers/certoclav_steri24/token_assembly_certoclav.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/expression_table_check.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/shell_parser_object.h"

using kelo::parsers::certoclav::CTokenAssemblyCertoClavSteri24;

namespace kelo::parsers::certoclav {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::Feed;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::Step;
using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/certoclav_steri24/tests/";
// Expected sample tokens name their sensors by these identifiers.
const std::string kSensor1 = kSensors[0].identifier;
const std::string kSensor2 = kSensors[1].identifier;

// The helper bound to the Steri24's family, so the tests run the parser through the shell's
// object.
auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<Steri24Family>>;

// Feeds all steps to one assembly in order, so state left by a line affects the ones after it; a
// failure names its line.
void ExpectSteps(CTokenAssemblyCertoClavSteri24& assembly, const std::vector<Step>& steps) {
  for (const Step& step : steps) EXPECT_EQ(Feed(assembly, step.line), step.tokens) << step.line;
}

// To the compiler a pattern is only text, so a mistyped one would first show when the expression
// is built.
TEST(CertoClavTest, EveryRowOfTheTableCompiles) {
  kelo::parsers::regex::testing::ExpectEveryRowCompiles<CTokenAssemblyCertoClavSteri24>(Expressions());
}

// The order of the steps is part of the test: the first report line switches the assembly to
// report mode for good, and the last three steps repeat earlier lines to show what changes. In the
// sample, 121.4 becomes 1214 in tenths and -85 becomes 115 with the offset of 200. A time without
// a date stands on 30.12.1899, day zero of an automation date.
TEST(CertoClavTest, PrintoutLinesThenReportLines) {
  CManagedObjectPtr<CTokenAssemblyCertoClavSteri24> assembly(new CTokenAssemblyCertoClavSteri24);
  ExpectSteps(*assembly, {
      {"Serial: 12345", {"0=false", "0=true", "1=12345", "12=Serial: 12345"}},
      {"Z\xE4hler: 17", {"2=17", "12=Z\xE4hler: 17"}},
      {"Z\xC3\xA4hler: 17", {"2=17", "12=Z\xC3\xA4hler: 17"}},
      {"Z\xDChler: 17", {"2=17", "12=Z\xE4hler: 17"}},
      {"Program Type: Universal    134", {"3=Universal 134", "12=Program Type: Universal    134"}},
      {"DATE: 2024-02-01", {"16=01.02.2024 00:00:00", "12=DATE: 2024-02-01"}},
      {"10:15:30 -85 121.4",
       {"11=30.12.1899 10:15:30 " + kSensor1 + "=1214 " + kSensor2 + "=115", "12=10:15:30 -85 121.4"}},
      {"10:40:00", {"21=30.12.1899 10:40:00", "12=10:40:00"}},
      {"VACUUM TEST", {"0=false", "0=true", "3=VACUUM TEST", "12=VACUUM TEST"}},
      {"USER CANCEL", {"29=10000", "6=false", "12=USER CANCEL"}},
      {"RESULT", {"29=10000", "6=true", "12=RESULT"}},
      // Six columns are no report line.
      {"a,b,c,d,e,f", {"12=a,b,c,d,e,f"}},
      // A row before any header gives nothing but the end of a cycle.
      {"1,2,3,4,5,6,7", {"0=false"}},
      {"Datum,Zeit,Seriennummer,Programmname,Zyklusnummer,Erfolgreich,Personal", {"0=false"}},
      {"01.02.2024,10:11:12,SN1,P1,55,1,MM",
       {"0=false", "0=true", "29=60000", "1=SN1 2=55 3=P1 6=true 16=01.02.2024 00:00:00 17=30.12.1899 10:11:12"}},
      // In report mode the serial number only names the device, the result
      // decides nothing.
      {"Serial: 12345", {"1=12345", "12=Serial: 12345"}},
      {"RESULT", {"29=10000", "12=RESULT"}},
      {"VACUUM TEST", {"12=VACUUM TEST"}},
  });
}

// Only a result line that says no more than a result word completes the
// cycle; anything after the word is a failure, and the line is kept.
TEST(CertoClavTest, OnlyTheSuccessTextsCompleteACycle) {
  // Each line fits the result row of the table, even "endet", so the cases differ only in how the
  // words compare with the success texts.
  struct Case {
    const char* line;
    const char* succeeded;
  } cases[] = {
      {"RESULT", "6=true"},
      {"  CYCLE   COMPLETE ", "6=true"},
      {"ende", "6=true"},
      {"ERGEBNIS", "6=true"},
      {"RESULT: FAILED", "6=false"},
      {"RESULT PASSED", "6=false"},
      {"ERGEBNIS: Fehler 12", "6=false"},
      {"CYCLE COMPLETE - ERROR", "6=false"},
      {"endet", "6=false"},
  };
  for (const Case& c : cases) {
    // A new assembly for each case keeps it out of report mode, where no success value would be
    // emitted.
    CManagedObjectPtr<CTokenAssemblyCertoClavSteri24> assembly(new CTokenAssemblyCertoClavSteri24);
    const std::vector<std::string> tokens = Feed(*assembly, c.line);
    // Stops here on a wrong count, since the lines below index the three tokens: timeout, success
    // and text.
    ASSERT_EQ(tokens.size(), 3u) << c.line;
    EXPECT_EQ(tokens[0], "29=10000") << c.line;
    EXPECT_EQ(tokens[1], c.succeeded) << c.line;
    EXPECT_EQ(tokens[2].rfind("12=", 0), 0u) << c.line << ": the line is kept";
  }
}

// The same report is fed in differing pieces and must give one record. The 60001 is one more than
// the 60000 ms timeout that a report row emits.
TEST(CertoClavTest, AReportGivesItsGoldenRecordHoweverItIsCut) {
  GoldenCase report{MakeParser, ReadFixture(kFolder + "fixtures/certoclav_report.txt"),
                    kFolder + "golden/certoclav_report.dump", 60001,
                    kelo::parsers::regex::testing::SensorsPreparer(kSensors)};
  std::string record = ExpectGoldenHoweverCut(report);
  // The dump writes the month first, so 2/1/2024 is the row's 01.02.2024; a mix-up of day and
  // month would show as 1/2/2024.
  EXPECT_NE(record.find("property 4 vt 7 = 2/1/2024 10:11:12 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find("property 9 vt 8 = P1\n"), std::string::npos);
}

// Returns void because ASSERT_TRUE needs it. A failed assertion leaves only this helper, and the
// calling test goes on.
void SetSubtype(CTestHost& host, LONG subtype) {
  namespace format = kelo::record_format;
  CKeloStorage information =
      host.Device().GetStorage(format::SectionClass(format::information::kSection));
  ASSERT_TRUE(information.IsValid());
  information.CreateProperty(format::information::kModelVariant.id).SetValueLong(subtype, false, true);
}

TEST(CertoClavTest, APrintoutPassesThePrinterChainWhenTheSubtypeSaysSo) {
  CTestHost host;
  host.SetRecordPreparer(kelo::parsers::regex::testing::SensorsPreparer(kSensors));
  // Must come before Attach, because the filter chain is chosen when the device is described.
  SetSubtype(host, kSubtypePrinter);
  CComPtr<IParser> parser = MakeParser();
  ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  EXPECT_EQ(host.Feed(ReadFixture(kFolder + "fixtures/certoclav_printout.txt")), S_OK);
  // One millisecond past the 10000 that the result line emits as timeout; the tick then lets the
  // parser act on the elapsed time.
  host.Clock().Advance(10001);
  host.Tick();
  // Exactly one record is asserted before the first is read below.
  ASSERT_EQ(host.Records().size(), 1u);
  std::string record = kelo::parsers::testing::DumpStorage(host.Records()[0]);
  EXPECT_NE(record.find("property 10 vt 8 = 12345\n"), std::string::npos);
  // The run of blanks in the printed program name is down to one.
  EXPECT_NE(record.find("property 9 vt 8 = Universal 134\n"), std::string::npos);
  EXPECT_NE(record.find("property 4 vt 7 = 2/1/2024 10:11:12 AM\n"), std::string::npos);
  // The end line prints only a time, so the date here comes from the printed date line.
  EXPECT_NE(record.find("property 5 vt 7 = 2/1/2024 10:40:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find("stream \"Sensor01\" 8 bytes"), std::string::npos);
  // The escape sequences are gone with their parameters.
  EXPECT_NE(record.find(DumpedText("SERIAL: 12345\n")), std::string::npos);
  // A sample line is also kept as text, with its printed numbers and not the scaled ones.
  EXPECT_NE(record.find(DumpedText("\n10:16:30 -80 121.9\n")), std::string::npos);
  host.Detach();
}

// The first half calls a parser that has no parse data yet; the second attaches the same object
// and shows that it then works.
TEST(CertoClavTest, BytesTicksAndRequestsBeforeTheDeviceIsDescribedAreRefused) {
  CComPtr<IParser> parser = MakeParser();
  ASSERT_TRUE(parser);
  CComVariant none;
  CComVariant one(1L);
  EXPECT_EQ(parser->PutData(none, none, nullptr), E_UNEXPECTED);
  EXPECT_EQ(parser->Request(nullptr, one, none, nullptr), E_UNEXPECTED);
  CTestHost host;
  // No subtype was set, so the parser gets the chain for report lines.
  ASSERT_EQ(host.Attach(parser.Get()), S_OK);
  EXPECT_EQ(host.Feed("Serial: 1\r\n"), S_OK);
  EXPECT_EQ(host.Tick(), S_OK);
  // A serial line starts a cycle even on that chain, because report mode begins with the first
  // report line and not with the subtype.
  EXPECT_EQ(host.GetLinkState(), kLinkRecording);
  host.Detach();
}

}  // namespace
}  // namespace kelo::parsers::certoclav

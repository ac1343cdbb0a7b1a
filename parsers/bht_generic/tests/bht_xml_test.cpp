// The BHT XML parser: a cycle document against its golden record however it
// is cut, with the sensor factors and the values read directly, and the
// elements whose text gives nothing.
#include <gtest/gtest.h>

#include <string>

#include "parsers/bht_generic/bht_families.h"
#include "parsers/bht_generic/parse_data_bht_xml.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/shell/shell_parser_object.h"

using kelo::parsers::bht::CParseDataBhtXml;

namespace kelo::parsers::bht {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::FeedData;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::SensorsPreparer;
using kelo::parsers::regex::testing::Tokens;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/bht_generic/tests/";

auto MakeXml = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<BhtXmlFamily>>;

TEST(BhtXmlTest, ACycleDocumentGivesItsGoldenRecordHoweverItIsCut) {
  GoldenCase document{MakeXml, ReadFixture(kFolder + "fixtures/bht_cycle.xml"), kFolder + "golden/bht_cycle.dump"};
  // The sensors are the ones the family's settings declare, so the sample values find their
  // identifiers.
  document.prepare = SensorsPreparer(kXmlRecordSensors);
  std::string record = ExpectGoldenHoweverCut(document);
  // The start comes from the "time" element, the end from the "key" named "Datum". The dump prints
  // the month first: 3/2/2015 is 2 March.
  EXPECT_NE(record.find("property 4 vt 7 = 3/2/2015 10:15:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 5 vt 7 = 3/2/2015 10:45:00 AM\n"), std::string::npos);
  EXPECT_NE(record.find("property 10 vt 8 = BHT-INNOVA-E3\n"), std::string::npos);
  EXPECT_NE(record.find("property 12 vt 19 = 815\n"), std::string::npos);
  EXPECT_NE(record.find("property 9 vt 8 = Instrumente\n"), std::string::npos);
  EXPECT_NE(record.find("property 7 vt 19 = 1\n"), std::string::npos);
  EXPECT_NE(record.find(DumpedText("Charge freigegeben")), std::string::npos);
}

// 85.46 is 854 tenths for sensor 1 and 85 for sensor 4; the sixth "a" and
// one outside a sample set give nothing.
TEST(BhtXmlTest, SampleSetsTakeTheirSensorsFactors) {
  CManagedObjectPtr<CParseDataBhtXml> data(new CParseDataBhtXml);
  // The first "a" stands before the "s", when no set is open, and is dropped for that reason; id 6
  // is dropped because kXmlSensors has no row for it.
  const Tokens tokens = FeedData(*data,
                                 "<process><a id=\"1\">1</a><s><t>02.03.2015 10:16:00</t><a id=\"1\">85.46</a>"
                                 "<a id=\"4\">85.46</a><a id=\"6\">99</a></s></process>");
  // Three tokens: running and not yet good as one, the whole set as one with its time and both
  // sensors, and the end of the cycle. With no "result" of "true", no success token appears.
  EXPECT_EQ(tokens, (Tokens{"0=true 6=false",
                            "11=02.03.2015 10:16:00 {6ADBAC40-4689-46D2-8245-3C3429511209}=854 "
                            "{6ADBAC43-4689-46D2-8245-3C3429511209}=85",
                            "0=false"}));
}

TEST(BhtXmlTest, ElementsGiveTheirValuesOrNothing) {
  // An empty list means that no token at all may come out. "True" fails the exact comparison, a
  // key without a name reads as an empty name, and "t" has no set to go to. With two period words
  // the earlier one in the table wins: 5, not 7.
  struct Case {
    const char* xml;
    Tokens tokens;
  } cases[] = {
      {"<result>True</result>", {}},
      {"<result> true </result>", {"6=true"}},
      {"<key>x</key>", {}},
      {"<key name=\"Other\">x</key>", {}},
      {"<key name=\"Result\">Fehler 3</key>", {"7=Fehler 3"}},
      {"<error>E12</error>", {"7=E12"}},
      {"<timeperiod>REINIGEN VORWASCHEN</timeperiod>", {"5=5"}},
      {"<timeperiod>ZWISCHENSPUEL.VE</timeperiod>", {"5=10"}},
      {"<timeperiod>TROCKNEN</timeperiod>", {}},
      {"<batch> </batch>", {}},
      {"<t>02.03.2015 10:16:00</t>", {}},
  };
  for (const Case& c : cases) {
    // A fresh object for each case keeps the open elements and kept attributes of one document out
    // of the next.
    CManagedObjectPtr<CParseDataBhtXml> data(new CParseDataBhtXml);
    // The document is printed on failure, since the cases share this one check.
    EXPECT_EQ(FeedData(*data, c.xml), c.tokens) << c.xml;
  }
}

}  // namespace
}  // namespace kelo::parsers::bht

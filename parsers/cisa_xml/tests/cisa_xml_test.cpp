// The Cisa XML parser on the test host: the golden cycle however the
// document is cut, the values it must give, the stage codes of whole names,
// the dates it reads and the document that breaks off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "parsers/cisa_xml/cisa_xml_family.h"
#include "parsers/cisa_xml/parse_data_cisa.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/framework/token_value.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/golden_stream.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"

namespace kelo::parsers::cisa_xml {

using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::stream::testing::CParserOnHost;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/cisa_xml/tests/";
const kelo::parsers::testing::RecordPreparer AddSensors = regex::testing::SensorsPreparer(kSensors);

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<CisaXmlFamily>>(); }

std::string Cycle() { return ReadFixture(kFolder + "fixtures/cisa_cycle.xml"); }

TEST(CisaXml, TheCycleGivesTheGoldenRecordHoweverItIsCut) {
  EXPECT_EQ(std::system(("xmllint --noout '" + kFolder + "fixtures/cisa_cycle.xml'").c_str()), 0);
  const std::vector<std::string> records =
      stream::testing::ExpectGoldenHoweverCut(Make, Cycle(), kFolder + "golden/cisa_cycle.dump", AddSensors);
  EXPECT_EQ(records.size(), 1u);
}

TEST(CisaXml, TheCycleCarriesItsJobMachineSamplesAndResult) {
  ::testing::internal::CaptureStderr();
  CParserOnHost device(Make(), AddSensors);
  device.Feed(Cycle());
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(device.Records(), 1u);
  const CKeloStorage information = device.Section(format::Section::Information);
  EXPECT_EQ(format::Read(information, format::information::kCycleCounter), 4711u);
  EXPECT_EQ(device.Text(format::information::kDeviceId, format::Section::Information), "3270-0815")
      << "the nr of cycle and result are not the machine's";
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "134 Universal");
  EXPECT_EQ(device.Text(format::process_data::kResult), "OK");
  // 134.5 keeps its whole part; -1 is a reading like any other; "abc" and
  // an empty reading give none, so their sample adds no row.
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{215, 1210, 1300, 134, 1346}));
  EXPECT_EQ(device.Samples("Sensor02"), (std::vector<LONG>{1013, 2100, 2800, 3050, -1}));
  EXPECT_NE(log.find("the sample \"abc\" is not a number"), std::string::npos) << log;
  const std::string dump = device.Dump();
  EXPECT_NE(dump.find("property 4 vt 7 = 3/14/2024 10:22:05 AM"), std::string::npos);
  EXPECT_NE(dump.find("property 5 vt 7 = 3/14/2024 10:58:40 AM"), std::string::npos);
}

TEST(CisaXml, StageNamesMatchWholeAndInCase) {
  struct Case {
    const char* name;
    ULONG code;
  } cases[] = {
      {"Konditionierung", 4}, {"Aufheizen", 4},  {" Aufheizen\n", 4}, {"Sterilisation", 5},
      {"Trocknung", 6},       {"Druckausgleich", 6}, {"Vakuum", 3},   {"sterilisation", 3},
      {";", 3},               {"Aufheizen;", 3}, {"heizen", 3},       {"", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(StageCode(c.name), c.code) << "\"" << c.name << "\"";
}

// The device writes its dates in the German layout; the table pins what the
// conversion with the language's locale takes and what it refuses.
TEST(CisaXml, DatesReadInTheGermanLayout) {
  struct Case {
    const char* text;
    bool read;
  } cases[] = {
      {"14.03.2024 10:22:05", true},
      {"14.03.2024", true},
      {"31.12.2023 23:59:59", true},
      {"32.03.2024 10:22:05", false},
      {"14.13.2024 10:22:05", false},
      {"yesterday", false},
  };
  for (const auto& c : cases) {
    const CTokenValueDate value(c.text, 7, tvkDateTimeStart);
    EXPECT_EQ(value.GetValue().vt == VT_DATE, c.read) << c.text;
  }
}

// A document cut off inside its process, then the next file: the broken
// one gives no record and a log line, the next its own whole record.
TEST(CisaXml, ABrokenDocumentGivesNoHalfRecordAndTheNextIsRead) {
  const std::string cycle = Cycle();
  const std::string broken = cycle.substr(0, cycle.find("<name>Sterilisation</name>"));
  std::string next = cycle;
  next.replace(next.find("<nr>4711</nr>"), 13, "<nr>4712</nr>");
  ::testing::internal::CaptureStderr();
  CParserOnHost device(Make(), AddSensors);
  device.Feed(broken);
  device.Feed(next);
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(format::Read(device.Section(format::Section::Information), format::information::kCycleCounter), 4712u);
  EXPECT_EQ(device.Samples("Sensor01").size(), 5u);
  EXPECT_NE(log.find("an unfinished process gives no record"), std::string::npos) << log;
}

// An elapsed time past what an int holds was cut to its low bits (100 s for
// 4294967396); past what the time line holds it now places no sample.
TEST(CisaXml, AnElapsedTimeTheTimeLineCannotHoldPlacesNoSample) {
  CParserOnHost device(Make(), AddSensors);
  std::string cycle = Cycle();
  cycle.replace(cycle.find("<e>240</e>"), 10, "<e>4294967396</e>");
  device.Feed(cycle);
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{215, 1210, 1300, 1346}));
  EXPECT_EQ(device.SampleSeconds(), (std::vector<ULONG>{0, 60, 120, 300}));
}

TEST(CisaXml, ASecondProcessInTheStreamIsACycleOfItsOwn) {
  CParserOnHost device(Make(), AddSensors);
  std::string second = Cycle();
  second.replace(second.find("<nr>4711</nr>"), 13, "<nr>4712</nr>");
  second.replace(second.find("<status>OK</status>"), 19, "<status>NOK</status>");
  device.Feed(Cycle() + second);
  ASSERT_EQ(device.Records(), 2u);
  EXPECT_EQ(device.Text(format::process_data::kResult), "NOK");
  const std::string first = kelo::parsers::testing::DumpStorage(device.Host().Records().front());
  const std::string last = kelo::parsers::testing::DumpStorage(device.Host().Records().back());
  EXPECT_NE(first.find("property 12 vt 19 = 4711"), std::string::npos);
  EXPECT_NE(last.find("property 12 vt 19 = 4712"), std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::cisa_xml

// The Hamo washer lines on the test host: the parser class as the plug-in
// registers it, the golden record of a job however the lines are cut, the
// status lines that start a cycle or not, the samples at most once a
// second, the error list, and the end of a cycle by ENDO or by silence.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/com/class_factory.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/hamo_modbus/hamo_modbus_family.h"
#include "parsers/stream/testing/parser_on_host.h"

namespace kelo::parsers::hamo {
namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::TextOf;

// What a sample without a value of the sensor holds.
constexpr LONG kNoSample = std::numeric_limits<LONG>::min();
const std::string kTests = KELO_SOURCE_DIR "/parsers/hamo_modbus/tests/";
constexpr auto kPrepare = kelo::parsers::testing::AddFourSensors;

CComPtr<IParser> CreateRegistered() {
  CComPtr<IParser> parser;
  EXPECT_EQ(kelo::com::CreateInstance(*HamoFamily::kRow.identity.clsid, parser), S_OK);
  return parser;
}

class Washer : public kelo::parsers::stream::testing::CParserOnHost {
 public:
  Washer() : CParserOnHost(CreateRegistered(), kPrepare) {}
  std::string DeviceId() const { return Text(format::information::kDeviceId, Section::Information); }
};

const std::string kStart = "ID|IC2000 W1}UPTIME 1}\r\nSTATUS|ACTY WASH}LJE WCPLT}PGMNAM1 A}UPTIME 2}\r\n";
const std::string kDone = "STATUS|ACTY IDLE}LJE WCPLT}UPTIME 3}\r\n";
const std::string kEnd = "GETERR|}UPTIME 4}\r\nENDO|}UPTIME 5}\r\n";

TEST(HamoModBus, ThePlugInRegistersTheClassAsItsRowSays) {
  CLSID by_prog_id{};
  ASSERT_EQ(CLSIDFromProgID(u"Quorvane.Kelo.Parser.Hamo.ModBus.1", &by_prog_id), S_OK);
  EXPECT_EQ(by_prog_id, CLSID_ComParserHamoModBus);
  CComPtr<IParser> parser = CreateRegistered();
  ASSERT_TRUE(parser);
  CComPtr<IUnknown> own;
  EXPECT_EQ(parser->QueryInterface(IID_IParserHamoModBus, reinterpret_cast<void**>(&own)), S_OK);
  LONG options = 0;
  EXPECT_EQ(parser->get_Options(&options), S_OK);
  EXPECT_EQ(options, 1024);
}

// The lines of one job as the protocol module passes them on. No clock
// time passes between them, so the second temperature line falls within
// the second of the first and adds no sample.
TEST(HamoModBus, AJobGivesTheGoldenRecordHoweverItIsCut) {
  GoldenCase c{.factory = CreateRegistered,
               .fixture = kelo::parsers::testing::ReadFixture(kTests + "fixtures/job.txt"),
               .golden_path = kTests + "golden/job.dump",
               .prepare = kPrepare,
               .tick_ms = 0};
  kelo::parsers::regex::testing::ExpectGoldenHoweverCut(c);

  Washer washer;
  washer.Feed(c.fixture);
  ASSERT_EQ(washer.Records(), 1u);
  EXPECT_EQ(washer.Stage(), 1u) << "completed";
  EXPECT_EQ(washer.Text(format::process_data::kProgramName), "Instruments, Intensiv");
  EXPECT_EQ(washer.Samples("Sensor01"), (std::vector<LONG>{420}));
  EXPECT_EQ(washer.Samples("Sensor02"), (std::vector<LONG>{300}));
  EXPECT_EQ(format::Read(washer.Section(Section::Information), format::information::kCycleCounter), 1234u);
  EXPECT_EQ(washer.DeviceId(), "HAMO-T21");
  EXPECT_EQ(washer.LinkState(), kLinkConnected);
}

TEST(HamoModBus, OnlyAStatusOfAnActivityStartsACycleAndItsFirstNamesIt) {
  struct Case {
    const char* what;
    std::string lines;
    std::size_t records;
    const char* program;
  } cases[] = {
      {"idle", "STATUS|ACTY IDLE}LJE WCPLT}\r\n", 0, nullptr},
      {"field names keep their case", "STATUS|acty WASH}\r\n", 0, nullptr},
      {"tags do not", "status|ACTY WASH}PGMNAM1 A}\r\n", 1, "A"},
      {"either order", "STATUS|PGMNAM2 B}ACTY RINSE}PGMNAM1 A}\r\n", 1, "A, B"},
      {"the first status names",
       "STATUS|ACTY WASH}PGMNAM1 A}JOBN x7}\r\nSTATUS|ACTY DRY}PGMNAM1 Z}JOBN 8}\r\n", 1, "A"},
  };
  for (const Case& c : cases) {
    Washer washer;
    washer.Feed("ID|IC2000 W1}\r\n" + c.lines + kDone + kEnd);
    ASSERT_EQ(washer.Records(), c.records) << c.what;
    if (c.program == nullptr) continue;
    EXPECT_EQ(washer.Text(format::process_data::kProgramName), c.program) << c.what;
    EXPECT_EQ(washer.Stage(), 1u) << c.what;
    EXPECT_EQ(format::Read(washer.Section(Section::Information), format::information::kCycleCounter),
              format::kAllOnes)
        << c.what << ": the job number of a later status, or none";
  }
}

TEST(HamoModBus, TemperaturesAreSampledAtMostOnceASecond) {
  Washer washer;
  washer.Feed(kStart + "TEMP|TANK 42}AIR 30}\r\n");
  washer.Wait(500);
  washer.Feed("TEMP|TANK 43}AIR 31}\r\n");
  washer.Wait(500);
  washer.Feed("TEMP|TANK 42.5}AIR -2}\r\n");
  washer.Wait(1000);
  washer.Feed("TEMP|TANK 60}AIR 33}\r\n" + kDone + kEnd);
  ASSERT_EQ(washer.Records(), 1u);
  EXPECT_EQ(washer.Samples("Sensor01"), (std::vector<LONG>{420, kNoSample, 600})) << "42.5 is no integer";
  EXPECT_EQ(washer.Samples("Sensor02"), (std::vector<LONG>{300, -20, 330}));
}

TEST(HamoModBus, AnErrorListGoesIntoTheTextAndTheCycleIsNotComplete) {
  Washer washer;
  washer.Feed(kStart + kDone + "GETERR|ERR 12}ERR 34}UPTIME 9}\r\nENDO|}\r\n");
  ASSERT_EQ(washer.Records(), 1u);
  EXPECT_EQ(washer.Stage(), 2u);
  EXPECT_NE(washer.Dump().find(DumpedText("Erreur connue :\nNum\xE9ro - 12Num\xE9ro - 34")), std::string::npos)
      << washer.Dump();
}

// The completion is only what the status of the finished job says: the
// LJE of an active washer tells how the previous job ended.
TEST(HamoModBus, ACycleEndsByEndoOrBySilenceWithWhatTheFinishedJobSaid) {
  struct Case {
    const char* what;
    std::string lines;
    ULONGLONG silence_ms;
    ULONG stage;
  } cases[] = {
      {"finished, then silence", kStart + kDone, kHamoRecordingTimeoutMs + 1, 1},
      {"cut off while washing", kStart, kHamoRecordingTimeoutMs + 1, 2},
      {"finished without WCPLT", kStart + "STATUS|ACTY IDLE}LJE ABORT}\r\n" + kEnd, 0, 2},
      {"finished without LJE", kStart + "STATUS|ACTY IDLE}\r\n" + kEnd, 0, 2},
  };
  for (const Case& c : cases) {
    Washer washer;
    washer.Feed(c.lines);
    if (c.silence_ms != 0) {
      washer.Wait(kHamoRecordingTimeoutMs);
      EXPECT_EQ(washer.LinkState(), kLinkRecording) << c.what;
      washer.Wait(1);
    }
    ASSERT_EQ(washer.Records(), 1u) << c.what;
    EXPECT_EQ(washer.LinkState(), kLinkConnected) << c.what;
    EXPECT_EQ(washer.Stage(), c.stage) << c.what;
  }
  Washer washer;
  washer.Feed("ID|IC2000 W1}\r\nENDO|}\r\nnoise\r\n");
  EXPECT_EQ(washer.Records(), 0u);
  EXPECT_EQ(washer.LinkState(), kLinkConnected);
  EXPECT_EQ(TextOf(washer.Host().Information(), format::information::kDeviceId), "W1");
}

}  // namespace
}  // namespace kelo::parsers::hamo

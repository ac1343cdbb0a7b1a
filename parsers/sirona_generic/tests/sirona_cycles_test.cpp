// The Sirona parser on the test host: when cycles of each device kind start
// and how they end, the pending end of kinds 2 and 3 and its 45 s, the
// messages between and in cycles, and the golden cycles of the three kinds
// however the stream is cut.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "parsers/binary_data/feed_head.h"
#include "parsers/framework/testing/record_statistics.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/sirona_generic/sirona_generic_family.h"
#include "parsers/sirona_generic/states_sirona.h"
#include "parsers/sirona_generic/tests/sirona_records.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"

namespace kelo::parsers::sirona {
namespace {

namespace format = kelo::record_format;
using format::Section;
using kelo::parsers::stream::testing::CParserOnHost;
using namespace kelo::parsers::sirona::testing;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/sirona_generic/tests/";

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<SironaGenericFamily>>(); }

class Device : public CParserOnHost {
 public:
  explicit Device(LONG model = -1) : CParserOnHost(Make(), kelo::parsers::testing::AddFourSensors) {
    if (model < 0) return;
    Host().Information().CreateProperty(format::information::kModelVariant.id).SetValueLong(model, false, true);
  }
  std::string Result() { return Text(format::process_data::kResult); }
  bool HasText(const std::string& text) {
    return Dump().find(kelo::parsers::testing::DumpedText(text)) != std::string::npos;
  }
};

std::string Statuses(unsigned kind, std::initializer_list<unsigned> statuses, unsigned error = 0) {
  std::string stream;
  std::uint64_t time = 0;
  for (unsigned status : statuses) {
    stream += StatusRecord({.kind = kind, .status = status, .error = error, .time = time});
    time += 600;
  }
  return stream;
}

TEST(SironaCycles, TheClassAnswersOptionsAndRefusesMissingStorages) {
  CComPtr<IParser> parser = Make();
  ASSERT_TRUE(parser);
  LONG options = 0;
  EXPECT_EQ(parser->get_Options(&options), S_OK);
  EXPECT_EQ(options, 1024) << "before any put_Options";
  EXPECT_EQ(parser->WriteParserInfo(nullptr), E_INVALIDARG);
  EXPECT_EQ(parser->DescribeDevice(nullptr), E_FAIL);
}

TEST(SironaCycles, KindOneStartsOnlyAfterAnIdleOrDoneStatus) {
  struct Case {
    const char* name;
    std::string stream;
    std::size_t records;
    ULONG state;
    const char* result;
  } cases[] = {
      {"0 3 4 6 9 11", Statuses(1, {0, 3, 4, 6, 9, 11}), 1, 1, "OK"},
      {"first record 5 after connecting", Statuses(1, {5, 6, 11}), 0, 0, ""},
      {"5, then 0 and 5", Statuses(1, {5, 11, 0, 5, 2}), 1, 1, "OK"},
      {"13 aborts", Statuses(1, {0, 3, 13}), 1, 2, "Cycle avort\xE9"},
      {"17 is an error", Statuses(1, {2, 8, 17}), 1, 2, "Erreur: 17"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Device device;
    device.Feed(c.stream);
    ASSERT_EQ(device.Records(), c.records);
    if (c.records == 0) continue;
    EXPECT_EQ(device.Stage(), c.state);
    EXPECT_EQ(device.Result(), c.result);
    EXPECT_EQ(device.LinkState(), kLinkConnected);
  }
}

// An error makes the end of a kind 2 or 3 cycle pending: a second failing
// record ends it with the error, a record without one that is not running
// with its own result; a pending end no record settles closes after 45 s.
TEST(SironaCycles, APendingEndSettlesOnTheNextRecordOrAfterFortyFiveSeconds) {
  const std::string start = Statuses(3, {'A', 'B'});
  const std::string failing = StatusRecord({.kind = 3, .status = 'B', .error = 7, .time = 2000});
  const std::string done = StatusRecord({.kind = 3, .status = '>', .time = 3000});
  const std::string running = StatusRecord({.kind = 3, .status = 'B', .time = 3000});
  struct Case {
    const char* name;
    std::string before;
    ULONGLONG wait;
    std::string after;
    ULONG state;  // 0: still recording
    const char* result;
  } cases[] = {
      {"second error", start + failing, 1000, failing, 2, "Erreur: 7"},
      {"done within 45 s", start + failing, kPendingEndMs, done, 1, "OK"},
      {"running without error within 45 s", start + failing, 1000, running, 0, ""},
      // The error stands once the end was pending for 45 s.
      {"done after 45 s", start + failing, kPendingEndMs + 1, done, 2, "Erreur: 7"},
      {"silence past 45 s", start + failing, kPendingEndMs + 1, "", 2, "Erreur: 7"},
      {"silence up to 45 s", start + failing, kPendingEndMs, "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Device device;
    device.Feed(c.before);
    ASSERT_EQ(device.LinkState(), kLinkRecording);
    device.Wait(c.wait);
    if (!c.after.empty()) device.Feed(c.after);
    if (c.state == 0) {
      EXPECT_EQ(device.LinkState(), kLinkRecording);
      continue;
    }
    ASSERT_EQ(device.Records(), 1u);
    EXPECT_EQ(device.LinkState(), kLinkConnected);
    EXPECT_EQ(device.Stage(), c.state);
    EXPECT_EQ(device.Result(), c.result);
    EXPECT_EQ(device.Samples("Sensor01").size(), 3u) << "none once the end is pending";
  }
}

TEST(SironaCycles, KindTwoStopsOnTheCharacterOfItsModelType) {
  for (LONG model : {1, 2}) {
    SCOPED_TRACE(model);
    Device device(model);
    device.Feed(Statuses(2, {'A', 'C', '>'}));
    ASSERT_EQ(device.Records(), 1u);
    EXPECT_EQ(device.Samples("Sensor01").size(), model == 2 ? 2u : 3u);
    EXPECT_EQ(device.Stage(), 1u);
  }
}

// Line messages before a cycle go into it only when the cycle starts
// within 45 s, and only up to the cap.
TEST(SironaCycles, LineMessagesBetweenCyclesAreKeptFortyFiveSecondsAndCapped) {
  const std::string hello = MessageRecord(kLineMessage, "HELLO.");
  const std::string cycle = Statuses(2, {'A', '>'});
  {
    Device device;
    device.Feed(hello + hello);
    device.Wait(kConnectedTimeoutMs - 1);
    device.Feed(cycle);
    ASSERT_EQ(device.Records(), 1u);
    EXPECT_TRUE(device.HasText("HELLOHELLO"));
  }
  {
    // The connection stays up on the messages; the first is too old.
    Device device;
    device.Feed(hello);
    device.Wait(kConnectedTimeoutMs - 1);
    device.Feed(MessageRecord(kLineMessage, "LATER."));
    device.Wait(kPendingEndMs - kConnectedTimeoutMs + 2);
    device.Feed(cycle);
    ASSERT_EQ(device.Records(), 1u);
    EXPECT_FALSE(device.HasText("HELLO"));
    EXPECT_TRUE(device.HasText("LATER"));
  }
  {
    Device device;
    const std::string long_message = MessageRecord(kLineMessage, std::string(3000, 'x') + ".");
    device.Feed(long_message + long_message + cycle);
    ASSERT_EQ(device.Records(), 1u);
    const std::string dump = device.Dump();
    EXPECT_NE(dump.find(kelo::parsers::testing::DumpedText(std::string(kMaxPendingText, 'x'))), std::string::npos);
    EXPECT_EQ(dump.find(kelo::parsers::testing::DumpedText(std::string(kMaxPendingText + 1, 'x'))), std::string::npos);
  }
}

// The three kinds, one cycle each, composed from the records the protocol
// modules write:
// - kind 1, serial 123456, counter 4711, program code 3 with variant 0x25
//   ("S3"): statuses 0, 3, 4, 6, 9, 11 every 6 s, readings 400..540 and
//   1000..3000; a type-3 message before the start.
// - kind 2, serial 0x012345, counter 120: 'A', 'B' with a type-4 printout
//   "A", LF, "B" in between, then ';' (done, "OK").
// - kind 3, serial 20001, counter 99: 'A', then error 7 (pending), then
//   error 0 while not running: "OK".
std::string KindOneCycle() {
  const unsigned statuses[] = {0, 3, 4, 6, 9, 11};
  std::string stream = MessageRecord(kLineMessage, "DOOR CLOSED.");
  for (unsigned i = 0; i < std::size(statuses); ++i) {
    stream += StatusRecord({.kind = 1, .status = statuses[i], .reading1 = 400 + 28 * i, .reading2 = 1000 + 400 * i,
                            .program = 3, .variant = 0x25, .counter = 4711, .serial = 123456, .time = 100 + 600 * i});
  }
  return stream;
}

std::string ComposedCycles() {
  std::string stream = KindOneCycle();
  stream += "\x01\x02garbage";
  const Status two = {.kind = 2, .reading1 = 1210, .reading2 = 2050, .counter = 120, .serial = 0x012345};
  Status s = two;
  for (unsigned status : {unsigned{'A'}, unsigned{'B'}}) {
    s.status = status;
    stream += StatusRecord(s);
    s.time += 500;
    s.reading1 += 100;
  }
  stream += MessageRecord(kTextMessage, "A\nB");
  s.status = ';';
  stream += StatusRecord(s);
  Status three = {.kind = 3, .status = 'A', .reading1 = 1340, .reading2 = 2160, .counter = 99, .serial = 20001};
  stream += StatusRecord(three);
  three.error = 7;
  three.time = 1000;
  stream += StatusRecord(three);
  three.error = 0;
  three.status = '>';
  three.time = 1500;
  stream += StatusRecord(three);
  return stream;
}

TEST(SironaCycles, TheComposedCyclesGiveTheGoldenRecordsHoweverTheStreamIsCut) {
  const std::string fixture = kFolder + "fixtures/sirona_cycles.bin";
  const std::string stream = ComposedCycles();
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(fixture, std::ios::binary) << stream;
  ASSERT_EQ(kelo::parsers::testing::ReadFixture(fixture), stream) << "the fixture is the composed stream";
  // No clock time passes between pieces: the records take their times from
  // the clock, and every cut must stamp alike.
  const std::string whole = kelo::parsers::regex::testing::ExpectGoldenHoweverCut(
      {.factory = Make, .fixture = stream, .golden_path = kFolder + "golden/sirona_cycles.dump",
       .prepare = kelo::parsers::testing::AddFourSensors, .records = 3, .tick_ms = 0,
       .frame_bytes = std::string(kelo::parsers::kFeedHeadBytes)});
  ASSERT_FALSE(whole.empty());

  kelo::parsers::testing::CTestFolder folder("kelo-sirona-cycles");
  Device device;
  device.Host().SetRecordFolder(folder.Path().string());
  device.Feed(KindOneCycle());
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "S3");
  EXPECT_EQ(device.Result(), "OK");
  EXPECT_EQ(device.Stage(), 1u);
  EXPECT_EQ(device.Text(format::information::kDeviceId, Section::Information), "123456");
  EXPECT_EQ(format::Read(device.Section(Section::Information), format::information::kCycleCounter), 4711u);
  // The cycle starts with status 3: the record of status 0 is none of it.
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{428, 456, 484, 512, 540}));
  EXPECT_EQ(device.Samples("Sensor02"), (std::vector<LONG>{1400, 1800, 2200, 2600, 3000}));
  EXPECT_TRUE(device.HasText("DOOR CLOSED"));
  ASSERT_EQ(device.Host().RecordFiles().size(), 1u);
  const std::string file = device.Host().RecordFiles()[0];
  device.Host().ReleaseRecords();
  // Statuses 3 and 4 pre-vacuum, 6 sterilisation, 9 and 11 drying.
  using Row = kelo::parsers::testing::StageStatistic;
  const std::vector<Row> expected = {
      {4, "Sensor01", 428, 456}, {4, "Sensor02", 1400, 1800}, {5, "Sensor01", 484, 484},
      {5, "Sensor02", 2200, 2200}, {7, "Sensor01", 512, 540}, {7, "Sensor02", 2600, 3000},
  };
  EXPECT_EQ(kelo::parsers::testing::StatisticsOfRecordFile(file), expected);

  Device others;
  others.Feed(stream);
  ASSERT_EQ(others.Records(), 3u);
  EXPECT_EQ(others.Text(format::information::kDeviceId, Section::Information), "20001");
  EXPECT_EQ(others.Result(), "OK");
  EXPECT_EQ(others.Stage(), 1u);
  EXPECT_EQ(others.Samples("Sensor01"), (std::vector<LONG>{1340, 1340})) << "none once the end was pending";
}

}  // namespace
}  // namespace kelo::parsers::sirona
